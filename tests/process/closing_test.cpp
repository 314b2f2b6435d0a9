// The closing sequence as a player reaches it: a saved game whose sweetheart's affection stands at
// 100 and whose present slot holds the winning present is loaded, her office entered by the room
// list switch, the present taken from the slot and given to her. The closing picture with its
// animation shows over the whole screen, and the process ends by itself with status 0. The script
// counts from the office's entry; screenshots are taken from there on and judged by what they
// show.
#include "process/saved_game.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int SWEETHEART_OFFICE = 14;
constexpr char WINNING_PRESENT = 10;
constexpr int PRESENT_SLOTS = 0x74C6;  // i8 at + player: the present kept for the sweetheart

// The picture's animated middle (128x142 at (96, 35)) differs from the sweetheart's office there
// and the status panel below row 120 has given way to the picture: a screenshot that is neither
// the office nor black.
bool closing_shown(const std::vector<uint8_t> &shot, const std::vector<uint8_t> &office)
{
    if (shot.size() != 320u * 200u || office.size() != shot.size())
        return false;
    int differ = 0, lit = 0;
    for (int y = 35; y < 35 + 142; ++y)
        for (int x = 96; x < 96 + 128; ++x) {
            differ += shot[(size_t)(320 * y + x)] != office[(size_t)(320 * y + x)];
            lit += shot[(size_t)(320 * y + x)] != 0;
        }
    int panel = 0;
    for (size_t i = 320 * 120; i < shot.size(); ++i)
        panel += shot[i] != office[i];
    return differ > 128 * 142 / 2 && lit > 128 * 142 / 2 && panel > 320 * 80 / 2;
}

}  // namespace

TEST(Closing, the_winning_present_given_at_affection_100_plays_the_closing_and_ends_with_status_0)
{
    fs::path dir = game_stage("closing");
    std::string state = game_new_game_state();
    ASSERT_EQ(state.size(), SAVE_STREAM_SIZE);
    int human = saved_human(state);
    ASSERT_NE(human, 0);
    // Her affection at 100 and the human's image at 100, the rivals' at 0 (the shares stay 100,
    // so no rating caps her affection below 100 before the present is given).
    for (int p = 1; p <= 3; ++p)
        saved_put(state, saved_player_at(p, offsetof(PlayerRecord, image)), p == human ? 100 : 0, 2);
    saved_put(state, saved_player_at(human, offsetof(PlayerRecord, affection)), 100, 2);
    int slot_at = saved_at((u32)(PRESENT_SLOTS + human));
    ASSERT_GE(slot_at, 0);
    state[(size_t)slot_at] = WINNING_PRESENT;
    saved_write_slot1(dir, state);

    // From the office's entry: the slot clicked (the present on the pointer), then her; while the
    // present rides on the pointer its grab corner, 16 and 12 px up and left, is the hit point.
    // Screenshots of the office and then every half second through the closing; keys that
    // nothing answers end the closing's wait for the player, should it wait.
    std::vector<fs::path> files;
    std::vector<std::string> shots, keys;
    files.push_back(dir / "office.bmp");
    shots.push_back(files.back().string() + ":1500");
    for (int k = 0; k < 30; ++k) {
        files.push_back(dir / ("closing" + std::to_string(k) + ".bmp"));
        shots.push_back(files.back().string() + ":" + std::to_string(3000 + 500 * k));
    }
    for (int k = 0; k < 30; ++k)
        keys.push_back(std::to_string(12000 + 1000 * k) + ":-");
    Game g = game_launch(dir, {"QUENBO_LOAD=1", "QUENBO_ROOM=" + std::to_string(SWEETHEART_OFFICE),
                               "QUENBO_SCRIPT_ROOM=" + std::to_string(SWEETHEART_OFFICE),
                               "QUENBO_ABSMOVES=1000:30:80,2000:156:72", "QUENBO_CLICKS=1100,2100",
                               "QUENBO_KEYS=" + game_script_list(keys),
                               "QUENBO_SCREENSHOT=" + game_script_list(shots)});
    // The game ends only by itself here: the closing's exit, or nothing (then it is killed).
    int st = game_wait_exit(g, 180);
    std::string log = read_all(g.log);
    std::string entered = "QUENBO_ROOM: Raum " + std::to_string(SWEETHEART_OFFICE) + " betreten";
    ASSERT_NE(log.find(entered), std::string::npos) << log;
    ASSERT_NE(st, -1) << "the game did not end after the present\n" << log;
    ASSERT_TRUE(WIFEXITED(st)) << "ended by signal " << (WIFSIGNALED(st) ? WTERMSIG(st) : 0) << "\n" << log;
    EXPECT_EQ(WEXITSTATUS(st), 0) << log;
    EXPECT_EQ(log.find("not loaded"), std::string::npos) << log;

    std::vector<uint8_t> office = game_screenshot(files[0]);
    ASSERT_EQ(office.size(), 320u * 200u) << "no screenshot of the office\n" << log;
    int shown = 0;
    for (size_t i = 1; i < files.size(); ++i)
        shown += closing_shown(game_screenshot(files[i]), office);
    EXPECT_GE(shown, 3) << "the closing picture stands several seconds before the end";
    fs::remove_all(dir);
}

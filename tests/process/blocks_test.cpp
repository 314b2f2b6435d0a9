// The falling-blocks game as a process: a saved game whose office computer is enabled is loaded
// and the computer clicked; the countdown shows, and pieces land against the left wall by the
// screen's buttons and against the right wall by the keys. The script repeats its round, so it
// works whenever the game reaches the office; the screenshots are judged by what they show.
#include "art_palette.h"
#include "process/game_process.h"
#include "sim/save_walk.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int GAME_VARS_REGION = 1;      // the first numbered region of a saved game
constexpr int BLOCKS_ENABLED_WORD = 108;  // the computer opens the game while it is set

}  // namespace

TEST(Blocks, a_loaded_game_opens_the_computer_and_buttons_and_keys_move_the_pieces)
{
    fs::path dir = game_stage("blocks");
    std::string state = game_new_game_state();
    ASSERT_EQ(state.size(), SAVE_STREAM_SIZE);
    state[(size_t)(save_walk_region_offset(GAME_VARS_REGION) + 2 * BLOCKS_ENABLED_WORD)] = 1;
    std::ofstream(dir / "save" / "210.HES", std::ios::binary) << state;

    // One round: click the computer (which opens the game, or does nothing once it is open),
    // five clicks on the left button, one into the well (the drop) and one on a turn button;
    // then, with the pointer out of the way, '.' (the turn back), six presses of 'C' (right)
    // and Enter (the drop). A ',' cannot be named in the key script.
    std::vector<std::string> moves, clicks, keys, shots;
    const int round = 4600, rounds = 6;
    for (int r = 0; r < rounds; ++r) {
        int t = 500 + r * round;
        auto at = [&](int dt) { return std::to_string(t + dt); };
        moves.push_back(at(0) + ":130:76");
        moves.push_back(at(400) + ":195:105");
        moves.push_back(at(1900) + ":160:60");
        moves.push_back(at(2200) + ":195:94");
        moves.push_back(at(2500) + ":100:112");
        clicks.push_back(at(100));
        for (int k = 0; k < 5; ++k)
            clicks.push_back(at(500 + 300 * k));
        clicks.push_back(at(2000));
        clicks.push_back(at(2300));
        keys.push_back(at(2400) + ":.");
        for (int k = 0; k < 6; ++k)
            keys.push_back(at(2700 + 300 * k) + ":C");
        keys.push_back(at(4400) + ":ENTER");
    }
    std::vector<fs::path> files;
    for (int k = 0; k < 32; ++k) {
        files.push_back(dir / ("shot" + std::to_string(k) + ".bmp"));
        shots.push_back(files.back().string() + ":" + std::to_string(1000 + 850 * k));
    }
    Game g = game_launch(dir, {"QUENBO_SPEED=2", "QUENBO_LOAD=1", "QUENBO_ROOM=1",
                               "QUENBO_ABSMOVES=" + game_script_list(moves),
                               "QUENBO_CLICKS=" + game_script_list(clicks),
                               "QUENBO_KEYS=" + game_script_list(keys),
                               "QUENBO_SCREENSHOT=" + game_script_list(shots)});
    std::string log = game_wait_for(g, {"QUENBO_ROOM: Raum 1 betreten"}, 60);
    ASSERT_NE(log.find("QUENBO_ROOM: Raum 1 betreten"), std::string::npos) << log;
    log = game_wait_for(g, {}, 90, {files.back()});
    int status = game_stop(g);
    EXPECT_EQ(status, 0) << log;
    EXPECT_EQ(log.find("not loaded"), std::string::npos) << log;

    // The countdown's digits cross the well's middle in gold; the first one shows the new well,
    // whose empty cells have a dot at their centre. A cell of the outer columns whose centre
    // shows anything else holds a block: nothing else is drawn there.
    int countdown = -1, left = -1, right = -1;
    u8 dot = 0;
    for (int k = 0; k < (int)files.size(); ++k) {
        std::vector<u8> px = game_screenshot(files[(size_t)k]);
        ASSERT_FALSE(px.empty()) << files[(size_t)k];
        auto at = [&](int x, int y) { return px[(size_t)(y * 320 + x)]; };
        if (countdown < 0) {
            if (at(161, 33) == C_GOLD) {
                countdown = k;
                dot = at(139, 10 + 5 * 19);
            }
            continue;
        }
        for (int r = 0; r < 20; ++r) {
            if (left < 0 && at(139, 10 + 5 * r) != dot)
                left = k;
            if (right < 0 && at(139 + 45, 10 + 5 * r) != dot)
                right = k;
        }
    }
    EXPECT_GE(countdown, 0) << "no screenshot shows the countdown\n" << log;
    EXPECT_GE(left, 0) << "no piece reached the left wall by the buttons";
    EXPECT_GE(right, 0) << "no piece reached the right wall by the keys";
    fs::remove_all(dir);
}

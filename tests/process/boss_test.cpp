// The boss's room as a process: a new game's first review stays on the screen until the player
// clicks through it, the clicks bring him out into the building, and a later visit that day
// opens the answer menu.
#include "process/game_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Pixels of the left part of the room view (which no box of the boss covers) that differ.
int differing_left(const std::vector<uint8_t> &a, const std::vector<uint8_t> &b)
{
    int n = 0;
    for (int y = 4; y < 113; ++y)
        for (int x = 4; x < 150; ++x)
            n += a[(size_t)y * 320 + x] != b[(size_t)y * 320 + x];
    return n;
}

// Pixels of the boxes' place (x 152..311, y 8..111) that differ.
int differing_boxes(const std::vector<uint8_t> &a, const std::vector<uint8_t> &b)
{
    int n = 0;
    for (int y = 8; y < 112; ++y)
        for (int x = 152; x < 312; ++x)
            n += a[(size_t)y * 320 + x] != b[(size_t)y * 320 + x];
    return n;
}

// Screenshots every 700 ms of a new game that enters the boss's room by the room switch once
// the review is over; the first one taken well after the entry shows the answer menu.
std::vector<uint8_t> answer_menu(const fs::path &dir)
{
    std::vector<std::string> shots;
    for (int k = 0; k < 32; ++k)
        shots.push_back((dir / ("menu" + std::to_string(k) + ".bmp")).string() + ":" +
                        std::to_string(700 * (k + 1)));
    const std::string entered = "QUENBO_ROOM: Raum 3 betreten bei ";
    Game g = game_launch(dir, {"QUENBO_NEWGAME=1", "QUENBO_SPEED=8", "QUENBO_ROOM=3",
                               "QUENBO_SCREENSHOT=" + game_script_list(shots)});
    std::string log = game_wait_for(g, {entered}, 90);
    size_t at = log.find(entered);
    int k = at == std::string::npos ? 99 : std::stoi(log.substr(at + entered.size())) / 700 + 2;
    if (k >= 32) {
        game_stop(g);
        ADD_FAILURE() << "the boss's room was not entered in time\n" << log;
        return {};
    }
    fs::path shot = dir / ("menu" + std::to_string(k) + ".bmp");
    game_wait_for(g, {}, 60, {shot});
    EXPECT_EQ(game_stop(g), 0) << log;
    return game_screenshot(shot);
}

}  // namespace

// The clicks come now and then at a place where the building takes none, so they step the
// review whenever the game has reached it; the screenshots are judged by what they show.
TEST(Boss, a_new_games_review_is_clicked_through_into_the_building_and_the_menu_follows)
{
    fs::path dir = game_stage("boss");
    std::vector<uint8_t> menu = answer_menu(dir);
    ASSERT_EQ(menu.size(), 320u * 200u);

    std::vector<std::string> clicks, shots;
    for (int t = 1500; t <= 15000; t += 1500)
        clicks.push_back(std::to_string(t));
    std::vector<fs::path> files;
    for (int k = 0; k < 32; ++k) {
        files.push_back(dir / ("walk" + std::to_string(k) + ".bmp"));
        shots.push_back(files.back().string() + ":" + std::to_string(1000 + 500 * k));
    }
    // The game clock at its own pace keeps the first day running while the script works.
    Game g = game_launch(dir, {"QUENBO_NEWGAME=1", "QUENBO_SPEED=8", "QUENBO_ABSMOVES=500:300:115",
                               "QUENBO_CLICKS=" + game_script_list(clicks),
                               "QUENBO_SCREENSHOT=" + game_script_list(shots)});
    std::string log = game_wait_for(g, {}, 90, {files.back()});
    EXPECT_EQ(game_stop(g), 0) << log;

    int review = -1, out = -1;
    for (int k = 0; k < (int)files.size(); ++k) {
        std::vector<uint8_t> px = game_screenshot(files[(size_t)k]);
        ASSERT_EQ(px.size(), 320u * 200u) << files[(size_t)k];
        bool in_boss_room = differing_left(px, menu) < 300;
        if (review < 0 && in_boss_room) {
            review = k;
            EXPECT_GT(differing_boxes(px, menu), 2000) << "the review and the answer menu look alike";
        }
        if (review >= 0 && out < 0 && !in_boss_room)
            out = k;
    }
    ASSERT_GE(review, 0) << "the boss's review never showed\n" << log;
    ASSERT_GT(out, review) << "the clicks did not bring the human out of the review\n" << log;
    EXPECT_EQ(log.find("CRASH"), std::string::npos) << log;
    fs::remove_all(dir);
}

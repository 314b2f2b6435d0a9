// The lift panel as a process: in a new game the human's figure is clicked to the lift shaft,
// the lift panel opens while it rides, and the porter's sign on the panel sends it down to the
// porter's desk, where it enters the porter's room. The script repeats its round, and every
// click of it does nothing where it is not meant (the sign's point is outside the building's
// click areas, the shaft's point between two columns of the panel), so it works whenever the
// game reaches each screen; the screenshots are judged by what they show.
#include "art_palette.h"
#include "process/game_process.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The board's divider runs down the middle of the view on the lift panel (and the notice
// board); the pointer may hide a few of its rows.
bool shows_board(const std::vector<u8> &px)
{
    int rows = 0;
    for (int y = 5; y < 110; ++y)
        rows += px[(size_t)y * 320 + 157] == C_LIGHT;
    return rows > 90;
}

// Pixels of the left part of the room view (which no speech box covers) that differ.
int differing(const std::vector<u8> &a, const std::vector<u8> &b)
{
    int n = 0;
    for (int y = 4; y < 113; ++y)
        for (int x = 4; x < 200; ++x)
            n += a[(size_t)y * 320 + x] != b[(size_t)y * 320 + x];
    return n;
}

// Screenshots every 700 ms; the first one taken well after the scripted entry of room r.
std::vector<u8> scripted_room(const fs::path &dir, int r)
{
    std::vector<std::string> shots;
    for (int k = 0; k < 32; ++k)
        shots.push_back((dir / ("room" + std::to_string(k) + ".bmp")).string() + ":" +
                        std::to_string(700 * (k + 1)));
    std::string entered = "QUENBO_ROOM: Raum " + std::to_string(r) + " betreten bei ";
    Game g = game_launch(dir, {"QUENBO_SPEED=4", "QUENBO_NEWGAME=1", "QUENBO_ROOM=" + std::to_string(r),
                               "QUENBO_SCREENSHOT=" + game_script_list(shots)});
    std::string log = game_wait_for(g, {entered}, 90);
    size_t at = log.find(entered);
    int k = at == std::string::npos ? 99 : std::stoi(log.substr(at + entered.size())) / 700 + 2;
    if (k >= 32) {
        game_stop(g);
        ADD_FAILURE() << "room " << r << " not entered in time\n" << log;
        return {};
    }
    fs::path shot = dir / ("room" + std::to_string(k) + ".bmp");
    game_wait_for(g, {}, 60, {shot});
    game_stop(g);
    return game_screenshot(shot);
}

}  // namespace

TEST(LiftPanel, a_new_game_rides_from_the_lift_panel_to_the_porter)
{
    fs::path dir = game_stage("lift_panel");

    // The porter's room as a scripted entry shows it, for comparison.
    std::vector<u8> porter = scripted_room(dir, 64);
    ASSERT_EQ(porter.size(), 320u * 200u);

    // One round: to the shaft of the floor the figure stands on (row 65 with the view on it),
    // click; later to the porter's sign (row 1, column 0 of the panel), click.
    std::vector<std::string> moves, clicks, shots;
    // The first clicks take the human through the boss's day-1 review: ten rounds. The shots
    // stay 1.3 s apart, so one falls into the ride while the panel shows.
    const int round = 6000, rounds = 10;
    for (int r = 0; r < rounds; ++r) {
        int t = 1000 + r * round;
        moves.push_back(std::to_string(t) + ":160:65");
        clicks.push_back(std::to_string(t + 200));
        moves.push_back(std::to_string(t + 3300) + ":40:105");
        clicks.push_back(std::to_string(t + 3500));
    }
    std::vector<fs::path> files;
    for (int k = 0; k < 32; ++k) {
        files.push_back(dir / ("walk" + std::to_string(k) + ".bmp"));
        shots.push_back(files.back().string() + ":" + std::to_string(6000 + 1300 * k));
    }
    Game g = game_launch(dir, {"QUENBO_SPEED=4", "QUENBO_NEWGAME=1",
                               "QUENBO_ABSMOVES=" + game_script_list(moves),
                               "QUENBO_CLICKS=" + game_script_list(clicks),
                               "QUENBO_SCREENSHOT=" + game_script_list(shots)});
    std::string log = game_wait_for(g, {}, 150, {files.back()});
    int status = game_stop(g);
    EXPECT_EQ(status, 0) << log;

    // From the first shot of the porter's room on, the figure stays there.
    int panel = -1, arrived = -1;
    for (int k = 0; k < (int)files.size(); ++k) {
        std::vector<u8> px = game_screenshot(files[(size_t)k]);
        ASSERT_EQ(px.size(), 320u * 200u) << files[(size_t)k];
        if (panel < 0 && shows_board(px))
            panel = k;
        bool in_porter = differing(px, porter) < 300;
        if (arrived < 0 && in_porter)
            arrived = k;
        if (arrived >= 0) {
            EXPECT_TRUE(in_porter) << "left the porter's room by shot " << k;
        }
    }
    // Only the panel's sign leads to the porter from the sign's point, so arriving proves the
    // ride; a shot of the panel itself depends on one falling into the ride (the rivals use the
    // lift too), and when there is one it comes first.
    ASSERT_GE(arrived, 0) << "the porter's room was not reached\n" << log;
    if (panel >= 0) {
        EXPECT_LT(panel, arrived) << log;
    }
}

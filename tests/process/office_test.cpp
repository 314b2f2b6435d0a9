// The office and the programme planner as a process: a new game enters both screens by the
// room list switch, logs the entries, and the screenshots of the two screens differ.
#include "process/game_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

TEST(Office, the_office_and_the_planner_are_entered_and_show_different_screens)
{
    fs::path dir = game_stage("office");
    fs::path office = dir / "office.bmp", planner = dir / "planner.bmp";
    Game g = game_launch(dir, {"QUENBO_SPEED=8", "QUENBO_CLOCK=8", "QUENBO_NEWGAME=1",
                               "QUENBO_ROOM=1@8000,31@11000",
                               "QUENBO_SCREENSHOT=" + office.string() + ":10000," +
                                   planner.string() + ":13500"});
    game_wait_for(g, {"QUENBO_ROOM: Raum 31 betreten"}, 60, {planner});
    std::this_thread::sleep_for(std::chrono::seconds(1));
    int status = game_stop(g);
    std::string text = read_all(g.log);
    size_t a = text.find("QUENBO_ROOM: Raum 1 betreten");
    size_t b = text.find("QUENBO_ROOM: Raum 31 betreten");
    ASSERT_NE(a, std::string::npos) << text;
    ASSERT_NE(b, std::string::npos) << text;
    EXPECT_LT(a, b);
    ASSERT_TRUE(fs::exists(office) && fs::exists(planner)) << text;
    EXPECT_NE(read_all(office), read_all(planner));
    EXPECT_EQ(status, 0) << text;
}

}  // namespace

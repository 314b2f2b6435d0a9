// The building's in-between frames and the panel shutter as a process: with QUENBO_FRAMELOG a new
// game logs its interpolated positions ("R") and the shutter's stages ("SHUTTER") in their forms.
#include "process/game_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

TEST(FrameLog, the_in_between_and_shutter_lines_come_in_their_formats)
{
    fs::path dir = game_stage("framelog");
    Game g = game_launch(dir, {"QUENBO_SPEED=8", "QUENBO_CLOCK=8", "QUENBO_NEWGAME=1",
                               "QUENBO_FRAMELOG=1"});
    std::string text = game_wait_for(g, {"\nR ", "SHUTTER 0 bei "}, 90);
    int status = game_stop(g);
    const std::regex r_line("R [0-9]+ -?[0-9]+ -?[0-9]+ [0-9]+");
    const std::regex shutter_line("SHUTTER [0-9] bei [0-9]+ ms");
    int r_lines = 0, shutter_lines = 0;
    std::istringstream in(read_all(g.log));
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("R ", 0) == 0) {
            EXPECT_TRUE(std::regex_match(line, r_line)) << line;
            ++r_lines;
        } else if (line.rfind("SHUTTER ", 0) == 0) {
            EXPECT_TRUE(std::regex_match(line, shutter_line)) << line;
            ++shutter_lines;
        }
    }
    EXPECT_GT(r_lines, 0) << text;
    // The day's first opening rolls through every stage down to open.
    EXPECT_GE(shutter_lines, 6) << text;
    EXPECT_EQ(status, 0) << text;
}

}  // namespace

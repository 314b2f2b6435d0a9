// The game as a process: it starts headless on its embedded data, reaches the title with the
// view frame and the status panel on the screen, and ends with status 0 on SIGTERM.
#include "process/game_process.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The 320x200 palette indices of an 8-bit BMP, top row first; empty when it is not one.
std::vector<unsigned char> read_screenshot(const fs::path &p)
{
    std::ifstream in(p, std::ios::binary);
    std::vector<unsigned char> f((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u32 = [&](size_t at) {
        return (unsigned)f[at] | (unsigned)f[at + 1] << 8 | (unsigned)f[at + 2] << 16 | (unsigned)f[at + 3] << 24;
    };
    if (f.size() < 54 || f[0] != 'B' || f[1] != 'M' || f[28] != 8)
        return {};
    unsigned offset = u32(10);
    int width = (int)u32(18), height = (int)u32(22);
    bool top_down = height < 0;
    height = top_down ? -height : height;
    if (width != 320 || height != 200 || offset + 320u * 200u > f.size())
        return {};
    std::vector<unsigned char> px(320 * 200);
    for (int y = 0; y < 200; ++y) {
        int src = top_down ? y : 199 - y;
        std::memcpy(&px[320 * y], &f[offset + 320u * (unsigned)src], 320);
    }
    return px;
}

int lit_in_rows(const std::vector<unsigned char> &px, int y0, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < 320; ++x)
            n += px[320 * y + x] != 0;
    return n;
}

}  // namespace

TEST(GameStart, reaches_the_title_on_its_embedded_data_and_ends_on_sigterm)
{
    fs::path dir = game_stage("game_start");
    fs::path shot = dir / "title.bmp";
    // The language on the command line, so no choice screen stands before the title. The
    // launcher's key ends the intro within a second of its pause; the shot leaves seconds for a
    // slow start.
    Game g = game_launch(dir, {"QUENBO_SCREENSHOT=" + shot.string() + ":10000"}, {"E"});
    game_wait_for(g, {}, 30, {shot});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int status = game_stop(g);
    std::string text = read_all(g.log);
    ASSERT_EQ(status, 0) << "SIGTERM did not end the game with status 0\n" << text;
    EXPECT_EQ(text.find("crash"), std::string::npos) << text;
    EXPECT_EQ(text.find("not built yet: game_main"), std::string::npos) << text;

    std::vector<unsigned char> px = read_screenshot(shot);
    ASSERT_EQ(px.size(), 320u * 200u) << "no screenshot of the title\n" << text;
    // The view frame runs round the room view's edge; the status panel fills the rows below.
    int frame_top = lit_in_rows(px, 0, 4), frame_bottom = lit_in_rows(px, 113, 120);
    EXPECT_GT(frame_top, 320) << "no view frame at the top";
    EXPECT_GT(frame_bottom, 320) << "no view frame at the bottom";
    int left_edge = 0;
    for (int y = 4; y < 113; ++y)
        left_edge += px[320 * y + 1] != 0;
    EXPECT_GT(left_edge, 100) << "no view frame at the left";
    EXPECT_GT(lit_in_rows(px, 120, 200), 320 * 80 / 2) << "no status panel";
}

// The game as a process: it starts headless on its embedded data, reaches the title with the
// view frame and the status panel on the screen, and ends with status 0 on SIGTERM.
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

std::string read_all(const fs::path &p)
{
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(GameStart, reaches_the_title_on_its_embedded_data_and_ends_on_sigterm)
{
    fs::path dir = fs::temp_directory_path() / "quenbo_game_start";
    fs::remove_all(dir);
    fs::create_directories(dir / "save");
    fs::path shot = dir / "title.bmp", log = dir / "stderr.txt";
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        unsetenv("DISPLAY");
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("QUENBO_NOSOUND", "1", 1);
        setenv("QUENBO_SAVEDIR", (dir / "save").c_str(), 1);
        setenv("QUENBO_SCREENSHOT", (shot.string() + ":2500").c_str(), 1);
        int err = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(err, 2);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        // The language on the command line, so no choice screen stands before the title.
        execl(QUENBO_EXE, QUENBO_EXE, "E", (char *)nullptr);
        _exit(99);
    }
    for (int i = 0; i < 100 && !fs::exists(shot); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(pid, SIGTERM);
    int st = 0;
    for (int i = 0; i < 500 && waitpid(pid, &st, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (waitpid(pid, &st, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &st, 0);
        FAIL() << "SIGTERM did not end the game\n" << read_all(log);
    }
    std::string text = read_all(log);
    ASSERT_TRUE(WIFEXITED(st)) << "signalled " << WTERMSIG(st) << "\n" << text;
    EXPECT_EQ(WEXITSTATUS(st), 0) << text;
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

// The presenter, pacing, scripts and signals as a process: a probe game keeps the window alive
// while the scripted-input and screenshot variables drive it.
#include "process/process_run.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

RunResult run(const std::string &cmd) { return run_process(cmd); }

// A fresh folder with the looping probe and the loose data files.
fs::path stage(const char *tag)
{
    // The tag keeps each test in its own folder, so the save files and screenshots of one test
    // never mix with another's. The callers run the staged program as "quenbo" inside it.
    fs::path dir = stage_program(QUENBO_PROBE_LOOP, std::string("presenter_") + tag);
    // Made before any launch because the commands point QUENBO_SAVEDIR here.
    fs::create_directories(dir / "save");
    stage_data_files(dir);
    return dir;
}

// The start of a command line that needs no display, sound device or GPU. It ends in a space after
// its last NAME=value pair, so a caller can append further variables and then the program's path,
// which env takes as the command to run.
std::string headless(const fs::path &dir)
{
    return "env -u DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software "
           "QUENBO_SAVEDIR=" + (dir / "save").string() + " ";
}

struct BmpInfo {
    bool ok;
    int32_t width, height;
    uint16_t bits;
    uint32_t colours;
    std::vector<uint8_t> bytes;
};

// Reads the whole file and picks the header fields by their fixed offsets. A missing, short or
// non-BMP file comes back with ok false and zero fields, so callers assert ok before they index
// into bytes.
BmpInfo read_bmp(const fs::path &path)
{
    BmpInfo b{false, 0, 0, 0, 0, {}};
    std::ifstream f(path, std::ios::binary);
    b.bytes.assign(std::istreambuf_iterator<char>(f), {});
    // 54 bytes are the 14-byte file header plus a 40-byte info header; every offset read below
    // lies inside them.
    if (b.bytes.size() < 54 || b.bytes[0] != 'B' || b.bytes[1] != 'M')
        return b;
    std::memcpy(&b.width, &b.bytes[18], 4);
    // The height is signed: a negative one means the rows are stored from the top down, which is
    // why the tests compare its absolute value.
    std::memcpy(&b.height, &b.bytes[22], 4);
    std::memcpy(&b.bits, &b.bytes[28], 2);
    std::memcpy(&b.colours, &b.bytes[46], 4);
    b.ok = true;
    return b;
}

}  // namespace

TEST(Presenter, timed_screenshot_is_an_8_bit_bmp_with_a_256_colour_palette)
{
    fs::path dir = stage("shot");
    fs::path a = dir / "a.bmp", b = dir / "b.bmp";
    // Both shots are due at the same 100 ms, so the loop below also proves that one due shot does
    // not swallow the other.
    RunResult r = run(headless(dir) + "PROBE_RUN_MS=300 QUENBO_SCREENSHOT=" + a.string() +
                      ":100," + b.string() + ":100 " + (dir / "quenbo").string());
    EXPECT_EQ(r.status, 0) << r.out;
    for (const fs::path &p : {a, b}) {
        BmpInfo bmp = read_bmp(p);
        ASSERT_TRUE(bmp.ok) << p;
        EXPECT_EQ(bmp.width, 320);
        EXPECT_EQ(std::abs(bmp.height), 200);
        EXPECT_EQ(bmp.bits, 8);
        // In an 8-bit BMP a colour count of 0 stands for the full palette of 256.
        EXPECT_TRUE(bmp.colours == 256 || bmp.colours == 0) << bmp.colours;
        // The probe's colour 1 is (1, 254, 7); BMP palettes store blue, green, red, 0.
        uint32_t header = 14, info;
        std::memcpy(&info, &bmp.bytes[14], 4);
        // The palette follows the info header, whose own size is its first field, and each entry
        // takes 4 bytes. With a 40-byte info header, colour 1 starts at 14 + 40 + 4 = 58.
        const uint8_t *colour1 = &bmp.bytes[header + info + 4];
        EXPECT_EQ(colour1[0], 7);
        EXPECT_EQ(colour1[1], 254);
        EXPECT_EQ(colour1[2], 1);
    }
}

TEST(Presenter, output_screenshot_is_a_32_bit_bmp_of_the_output_size)
{
    fs::path dir = stage("outshot");
    fs::path o = dir / "o.bmp";
    RunResult r = run(headless(dir) + "PROBE_RUN_MS=300 QUENBO_OUTSHOT=" + o.string() + ":100 " +
                      (dir / "quenbo").string());
    EXPECT_EQ(r.status, 0) << r.out;
    BmpInfo bmp = read_bmp(o);
    ASSERT_TRUE(bmp.ok);
    EXPECT_EQ(bmp.width, 960);
    // Without the menu bar the output is the picture alone, 720 rows; the real window test below
    // expects 20 more.
    EXPECT_EQ(std::abs(bmp.height), 720);
    EXPECT_EQ(bmp.bits, 32);
}

TEST(Presenter, frame_log_shows_presents_at_least_half_a_period_apart)
{
    fs::path dir = stage("framelog");
    RunResult r = run(headless(dir) + "PROBE_RUN_MS=2000 QUENBO_FRAMELOG=1 " + (dir / "quenbo").string());
    EXPECT_EQ(r.status, 0) << r.out;
    std::istringstream in(r.out);
    std::string line;
    std::vector<std::pair<unsigned long long, unsigned long long>> presents;
    while (std::getline(in, line)) {
        unsigned long long t0, t1;
        char tail;
        // The extra %c must fail to match: a result of 2 means the line ended right after the
        // second number, so lines with anything behind it are not counted.
        if (std::sscanf(line.c_str(), "P %llu %llu%c", &t0, &t1, &tail) == 2)
            presents.push_back({t0, t1});
    }
    // Guards the loop below, which would pass without checking anything on an empty log.
    ASSERT_GE(presents.size(), 5u) << r.out;
    for (size_t i = 0; i < presents.size(); ++i) {
        EXPECT_LE(presents[i].first, presents[i].second);
        // The dummy display reports no rate: 60 Hz, half a period is 8333 us.
        if (i > 0) {
            // The gap runs from the end of one present to the start of the next: 1000000 / 60 / 2
            // = 8333 us.
            EXPECT_GE(presents[i].first - presents[i - 1].second, 8333u) << i;
        }
    }
}

TEST(Presenter, scripted_keys_clicks_and_sdl_events_reach_the_game)
{
    fs::path dir = stage("input");
    RunResult r = run(headless(dir) +
                      "PROBE_RUN_MS=4000 QUENBO_KEYS=200:ENTER*2,300:F10 "
                      "QUENBO_SDLKEYS=1500:A,1700:F10 QUENBO_SDLCLICKS=2500:640:480 " +
                      (dir / "quenbo").string());
    EXPECT_EQ(r.status, 0) << r.out;
    std::string keys;
    std::istringstream in(r.out);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("key ", 0) == 0)
            keys += line.substr(4) + " ";
    // One string checks codes, count and order together: ENTER*2 gives 1c0d twice, the scripted
    // F10 gives 4400, then the SDL events add A as 1e61 and F10 as 4400 again.
    EXPECT_EQ(keys, "1c0d 1c0d 4400 1e61 4400 ") << r.out;
    EXPECT_NE(r.out.find("pointer 160 100"), std::string::npos) << r.out;
    size_t down = r.out.find("buttons 1\n");
    EXPECT_NE(down, std::string::npos) << r.out;
    // Searched from the press onwards, so an earlier "buttons 0" cannot pass for the release.
    EXPECT_NE(r.out.find("buttons 0\n", down), std::string::npos) << r.out;
}

TEST(Presenter, sigterm_ends_the_process_with_status_zero)
{
    fs::path dir = stage("sigterm");
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        unsetenv("DISPLAY");
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("QUENBO_SAVEDIR", (dir / "save").c_str(), 1);
        // Far longer than the roughly 3.4 seconds this test waits, so an exit in that time is not
        // the probe's run simply ending.
        setenv("PROBE_RUN_MS", "20000", 1);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        execl((dir / "quenbo").c_str(), "quenbo", (char *)nullptr);
        // Reached only if execl fails. _exit leaves the forked copy of the test runner without its
        // exit handlers or buffer flushes, and 99 fails the status check below.
        _exit(99);
    }
    // Gives the child time to start up before the signal is sent.
    usleep(400 * 1000);
    kill(pid, SIGTERM);
    int st = 0;
    for (int i = 0; i < 300 && waitpid(pid, &st, WNOHANG) == 0; ++i)
        usleep(10 * 1000);
    // If the loop already reaped the child, this call returns -1 rather than 0 and leaves st as it
    // was. Only a child still running after 300 polls of 10 ms gets here, and it is killed and
    // reaped so that it does not outlive the test.
    if (waitpid(pid, &st, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &st, 0);
        FAIL() << "SIGTERM did not end the process";
    }
    ASSERT_TRUE(WIFEXITED(st)) << "signalled " << WTERMSIG(st);
    EXPECT_EQ(WEXITSTATUS(st), 0);
}

TEST(Presenter, a_video_driver_that_cannot_start_is_fatal)
{
    fs::path dir = stage("novideo");
    // Spelled out instead of using headless(), which would select the working dummy driver.
    RunResult r = run("env -u DISPLAY SDL_VIDEODRIVER=no_such_driver QUENBO_SAVEDIR=" +
                      (dir / "save").string() + " " + (dir / "quenbo").string());
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_EQ(r.out.find("probe started"), std::string::npos) << r.out;
}

// Runs only under xvfb-run (its CTest entry sets QUENBO_REAL_WINDOW).
TEST(RealWindow, f11_twice_switches_full_screen_and_back_to_the_same_client_size)
{
    if (!std::getenv("QUENBO_REAL_WINDOW") || !std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs the X server of xvfb-run";
    fs::path dir = stage("realwindow");
    fs::path a = dir / "a.bmp", b = dir / "b.bmp", c = dir / "c.bmp";
    // Each shot falls 1.5 seconds away from the nearest switch: 500 before F11 at 2000, 3500
    // between the two, 6500 after the one at 5000.
    RunResult r = run("env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy QUENBO_SAVEDIR=" +
                      (dir / "save").string() + " PROBE_RUN_MS=9000 QUENBO_SDLKEYS=2000:F11,5000:F11"
                      " QUENBO_OUTSHOT=" + a.string() + ":500," + b.string() + ":3500," +
                      c.string() + ":6500 " + (dir / "quenbo").string());
    EXPECT_EQ(r.status, 0) << r.out;
    size_t on = r.out.find("fullscreen 1 setting 1");
    size_t off = r.out.find("fullscreen 0 setting 0");
    EXPECT_NE(on, std::string::npos) << r.out;
    EXPECT_NE(off, std::string::npos) << r.out;
    EXPECT_LT(on, off) << r.out;
    BmpInfo before = read_bmp(a), full = read_bmp(b), after = read_bmp(c);
    ASSERT_TRUE(before.ok && full.ok && after.ok) << r.out;
    // The window carries the menu bar above the 960x720 picture.
    EXPECT_EQ(before.width, 960);
    EXPECT_EQ(std::abs(before.height), 720 + 20);
    EXPECT_EQ(full.width, 1600);
    EXPECT_EQ(std::abs(full.height), 1200);
    EXPECT_EQ(after.width, before.width);
    // Compared with its sign, so the row order must match as well as the size.
    EXPECT_EQ(after.height, before.height);
    std::ifstream ini(dir / "save" / "settings.ini");
    std::string text((std::istreambuf_iterator<char>(ini)), {});
    // The whole file is compared: the second switch must have replaced the stored value, not added
    // a line.
    EXPECT_EQ(text, "fullscreen=0\n");
}

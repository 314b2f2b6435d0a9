// The program against an X server of its own: a quick click through the window system is seen,
// then the server goes away and the program ends promptly with status 1. Both run only under
// xvfb-run (their CTest entry sets QUENBO_REAL_WINDOW), in this order: the second kills it.
#include "process/process_run.h"
#include "process/x11_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Probe = X11Proc;

Probe start_probe(const fs::path &dir, const char *run_ms)
{
    return x11_start(dir, {std::string("PROBE_RUN_MS=") + run_ms});
}

std::string read_text(const fs::path &p) { return x11_read(p); }

// Waits for the text in the output; false when the time runs out or the probe ended.
bool wait_for_text(const Probe &p, const std::string &text, int seconds)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (read_text(p.out).find(text) != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// The exit status within the time, else -1 (the probe is then killed); -2 when signalled.
int wait_for_exit(const Probe &p, int seconds)
{
    int st = 0;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (waitpid(p.pid, &st, WNOHANG) == p.pid)
            return WIFEXITED(st) ? WEXITSTATUS(st) : -2;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(p.pid, SIGKILL);
    waitpid(p.pid, &st, 0);
    return -1;
}

// The process number of the X server of DISPLAY, from its lock file; -1 when unknown.
pid_t x_server_pid()
{
    const char *display = std::getenv("DISPLAY");
    if (!display || display[0] != ':')
        return -1;
    std::string number = std::string(display + 1).substr(0, std::string(display + 1).find('.'));
    std::ifstream lock("/tmp/.X" + number + "-lock");
    long pid = -1;
    lock >> pid;
    return pid > 0 ? (pid_t)pid : -1;
}

bool under_xvfb_run() { return std::getenv("QUENBO_REAL_WINDOW") && std::getenv("DISPLAY"); }

fs::path stage(const char *tag)
{
    fs::path dir = stage_program(QUENBO_PROBE_LOOP, tag);
    fs::create_directories(dir / "save");
    stage_data_files(dir);
    return dir;
}

}  // namespace

TEST(OwnDisplay, a_click_whose_release_follows_at_once_is_seen)
{
    if (!under_xvfb_run())
        GTEST_SKIP() << "needs an X server of its own under xvfb-run";
    if (run_process("command -v xdotool").status != 0)
        GTEST_SKIP() << "needs xdotool (tools/setup.sh installs it)";
    fs::path dir = stage("display_click");
    Probe p = start_probe(dir, "20000");
    ASSERT_TRUE(wait_for_text(p, "probe started", 10)) << read_text(p.out);
    // The window sits in the middle of the 1600x1200 screen; xdotool presses and releases at once.
    RunResult click = run_process("xdotool mousemove 800 600 click 1 sleep 0.3 click 3");
    EXPECT_EQ(click.status, 0) << click.out;
    bool left = wait_for_text(p, "buttons 1\n", 5), right = wait_for_text(p, "buttons 2\n", 5);
    kill(p.pid, SIGTERM);
    EXPECT_EQ(wait_for_exit(p, 5), 0);
    EXPECT_TRUE(left && right) << read_text(p.out);
    fs::remove_all(dir);
}

TEST(OwnDisplay, the_x_server_going_away_ends_the_program_with_status_1)
{
    if (!under_xvfb_run())
        GTEST_SKIP() << "needs an X server of its own under xvfb-run";
    pid_t server = x_server_pid();
    ASSERT_GT(server, 0) << "no lock file for DISPLAY " << std::getenv("DISPLAY");
    fs::path dir = stage("display_loss");
    Probe p = start_probe(dir, "60000");
    ASSERT_TRUE(wait_for_text(p, "probe started", 10)) << read_text(p.out);
    ASSERT_EQ(kill(server, SIGKILL), 0);
    EXPECT_EQ(wait_for_exit(p, 5), 1) << read_text(p.out);
    EXPECT_NE(read_text(p.out).find("Lost the connection to the display"), std::string::npos)
        << read_text(p.out);
    fs::remove_all(dir);
}

// The office and the programme planner as a process: a new game enters both screens by the
// room list switch, logs the entries, and the screenshots of the two screens differ.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string read_all(const fs::path &p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Office, the_office_and_the_planner_are_entered_and_show_different_screens)
{
    fs::path dir = fs::temp_directory_path() / "quenbo_office";
    fs::remove_all(dir);
    fs::create_directories(dir / "save");
    fs::path office = dir / "office.bmp", planner = dir / "planner.bmp", log = dir / "stderr.txt";
    pid_t pid = fork();
    if (pid == 0) {
        unsetenv("DISPLAY");
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("QUENBO_NOSOUND", "1", 1);
        setenv("QUENBO_SAVEDIR", (dir / "save").c_str(), 1);
        setenv("QUENBO_SPEED", "8", 1);
        setenv("QUENBO_CLOCK", "8", 1);
        setenv("QUENBO_NEWGAME", "1", 1);
        setenv("QUENBO_ROOM", "1@8000,31@11000", 1);
        setenv("QUENBO_SCREENSHOT", (office.string() + ":10000," + planner.string() + ":13500").c_str(), 1);
        int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 2);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        char *argv[] = {const_cast<char *>(QUENBO_EXE), nullptr};
        execv(QUENBO_EXE, argv);
        _exit(99);
    }
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::string text;
    while (std::chrono::steady_clock::now() < until) {
        text = read_all(log);
        if (text.find("QUENBO_ROOM: Raum 31 betreten") != std::string::npos && fs::exists(planner))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    kill(pid, SIGTERM);
    int st = 0;
    waitpid(pid, &st, 0);
    text = read_all(log);
    size_t a = text.find("QUENBO_ROOM: Raum 1 betreten");
    size_t b = text.find("QUENBO_ROOM: Raum 31 betreten");
    ASSERT_NE(a, std::string::npos) << text;
    ASSERT_NE(b, std::string::npos) << text;
    EXPECT_LT(a, b);
    ASSERT_TRUE(fs::exists(office) && fs::exists(planner)) << text;
    EXPECT_NE(read_all(office), read_all(planner));
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << text;
}

}  // namespace

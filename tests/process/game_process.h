// Running the real game headless in the background: start it with variables and arguments,
// read its standard error as it grows, wait for lines, stop it with SIGTERM.
#pragma once
#include "process/process_run.h"

#include <chrono>
#include <cstdint>
#include <cstring>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

struct Game {
    pid_t pid = -1;
    std::filesystem::path log;  // the game's standard error
};

// A fresh staging folder with an empty save folder inside, removed when the test program ends.
inline std::filesystem::path game_stage(const std::string &tag) { return stage_folder(tag); }

// The game opens with its intro, which only a key or a button ends. The launcher ends it as a
// player would: a key that nothing after the intro answers ('-'), pressed every second from the
// first second on for a minute, so that however late the intro's pause ends (a slow sanitizer
// start on a busy machine) a press follows within a second; presses during the pause are drained
// by the intro. They come through QUENBO_STARTKEYS, timed from the start even when the test times
// its own script from a room's entry (QUENBO_SCRIPT_ROOM), and before the test's own keys.
constexpr int GAME_INTRO_KEY_FIRST_MS = 1000, GAME_INTRO_KEY_STEP_MS = 1000, GAME_INTRO_KEY_LAST_MS = 60000;

inline std::string game_intro_presses()
{
    std::string list;
    for (int ms = GAME_INTRO_KEY_FIRST_MS; ms <= GAME_INTRO_KEY_LAST_MS; ms += GAME_INTRO_KEY_STEP_MS)
        list += (list.empty() ? "" : ",") + std::to_string(ms) + ":-";
    return list;
}

enum class GameIntro { ended, watched };

// Starts the game (or another build of the entry point) headless with the variables
// (NAME=value) and arguments; its save folder is dir/save, its standard error goes to a file in
// dir. The real game's intro is ended by scripted presses unless a test watches it.
inline Game game_launch(const std::filesystem::path &dir, const std::vector<std::string> &vars,
                        const std::vector<std::string> &args = {},
                        const std::string &exe = QUENBO_EXE, GameIntro intro = GameIntro::ended)
{
    static int launches = 0;
    std::vector<std::string> env = vars;
    if (exe == QUENBO_EXE && intro == GameIntro::ended)
        env.insert(env.begin(), "QUENBO_STARTKEYS=" + game_intro_presses());
    Game g;
    g.log = dir / ("stderr_" + std::to_string(++launches) + ".txt");
    g.pid = fork();
    if (g.pid == 0) {
        unsetenv("DISPLAY");
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("QUENBO_NOSOUND", "1", 1);
        setenv("QUENBO_SAVEDIR", (dir / "save").c_str(), 1);
        for (const std::string &v : env) {
            size_t eq = v.find('=');
            setenv(v.substr(0, eq).c_str(), v.substr(eq + 1).c_str(), 1);
        }
        int out = open(g.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 2);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        std::vector<char *> argv{const_cast<char *>(exe.c_str())};
        for (const std::string &a : args)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        execv(exe.c_str(), argv.data());
        _exit(99);
    }
    return g;
}

inline std::string read_all(const std::filesystem::path &p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The new-game state (resource 43 of the generated data files), as a saved game's bytes; empty
// when neither file holds it.
inline std::string game_new_game_state()
{
    for (const char *name : {"/SOURCE1.RSC", "/SOURCE2.RSC"}) {
        std::string file = read_all(std::string(QUENBO_DATA_OUT) + name);
        if (file.size() < 6 * 44)
            continue;
        const unsigned char *e = (const unsigned char *)file.data() + 6 * 43;
        uint32_t offset = (uint32_t)e[0] | (uint32_t)e[1] << 8 | (uint32_t)e[2] << 16 | (uint32_t)e[3] << 24;
        uint32_t length = (uint32_t)e[4] | (uint32_t)e[5] << 8;
        if (length != 0 && (uint64_t)offset + length <= file.size())
            return file.substr(offset, length);
    }
    return "";
}

// Waits until the log holds every pattern (in any order) and every file exists, or the time runs
// out; returns the log so far.
inline std::string game_wait_for(const Game &g, const std::vector<std::string> &patterns, int seconds,
                                 const std::vector<std::filesystem::path> &files = {})
{
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::string text;
    for (;;) {
        text = read_all(g.log);
        bool all = true;
        for (const std::string &p : patterns)
            all = all && text.find(p) != std::string::npos;
        for (const std::filesystem::path &f : files)
            all = all && std::filesystem::exists(f);
        if (all || std::chrono::steady_clock::now() > until)
            return text;
        int st;
        if (waitpid(g.pid, &st, WNOHANG) == g.pid)
            return read_all(g.log) + "\n[process ended early]";
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// Waits for the process to end by itself; its wait status, or -1 when it still runs after the
// time (it is then killed).
inline int game_wait_exit(const Game &g, int seconds)
{
    int st = 0;
    for (int i = 0; i < seconds * 100; ++i) {
        if (waitpid(g.pid, &st, WNOHANG) == g.pid)
            return st;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(g.pid, SIGKILL);
    waitpid(g.pid, &st, 0);
    return -1;
}

// SIGTERM; the exit status, or -1 when it did not end normally within 5 s (it is then killed).
inline int game_stop(const Game &g)
{
    kill(g.pid, SIGTERM);
    int st = 0;
    for (int i = 0; i < 500; ++i) {
        if (waitpid(g.pid, &st, WNOHANG) == g.pid)
            return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(g.pid, SIGKILL);
    waitpid(g.pid, &st, 0);
    return -1;
}

// The 320x200 palette indices of an 8-bit screenshot, top row first; empty when unreadable.
inline std::vector<uint8_t> game_screenshot(const std::filesystem::path &p)
{
    std::string b = read_all(p);
    if (b.size() < 54)
        return {};
    uint32_t bits;
    int32_t width, height;
    std::memcpy(&bits, b.data() + 10, 4);
    std::memcpy(&width, b.data() + 18, 4);
    std::memcpy(&height, b.data() + 22, 4);
    if (width != 320 || (height != 200 && height != -200) || bits + 320u * 200u > b.size())
        return {};
    std::vector<uint8_t> px(320 * 200);
    for (int y = 0; y < 200; ++y) {
        int row = height > 0 ? 199 - y : y;
        std::memcpy(&px[(size_t)y * 320], b.data() + bits + (size_t)row * 320, 320);
    }
    return px;
}

// The entries of a scripted-input or screenshot list joined with ','.
inline std::string game_script_list(const std::vector<std::string> &entries)
{
    std::string s;
    for (const std::string &e : entries)
        s += (s.empty() ? "" : ",") + e;
    return s;
}

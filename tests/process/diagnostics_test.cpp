// The diagnostics as processes: the crash report of a probe that crashes on purpose, timed stack
// samples of its busy main thread, and the write watch on a word that a new game writes.
#include "process/game_process.h"
#include "process/process_run.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sstream>
#include <thread>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> lines_of(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    return lines;
}

bool starts_with(const std::string &s, const std::string &prefix) { return s.rfind(prefix, 0) == 0; }

// The address after `key` in the line ("key 0x..."); 0 when there is none.
unsigned long address_after(const std::string &line, const std::string &key)
{
    size_t at = line.find(key);
    if (at == std::string::npos)
        return 0;
    return std::strtoul(line.c_str() + at + key.size(), nullptr, 16);
}

// The "  frame 0x..." lines that follow line `from`.
int frames_after(const std::vector<std::string> &lines, size_t from)
{
    int n = 0;
    for (size_t i = from + 1; i < lines.size() && starts_with(lines[i], "  frame 0x"); ++i)
        ++n;
    return n;
}

size_t find_line(const std::vector<std::string> &lines, const std::string &prefix)
{
    for (size_t i = 0; i < lines.size(); ++i)
        if (starts_with(lines[i], prefix))
            return i;
    return std::string::npos;
}

fs::path stage_probe(const std::string &tag)
{
    fs::path dir = stage_program(QUENBO_PROBE_CRASH, "diag_" + tag);
    fs::create_directories(dir / "save");
    stage_data_files(dir);
    return dir;
}

}  // namespace

TEST(Diagnostics, a_crash_reports_where_and_the_chain_then_dies_by_its_signal)
{
    struct Case {
        const char *mode;
        bool sent;  // the signal comes from outside (kill -SEGV), not from a fault
        int min_frames, max_frames;
    } cases[] = {
        {"spin", true, 1, 24},
        {"deep", false, 24, 24},      // 40 calls deep: the chain is cut at 24 lines
        {"overflow", false, 24, 24},  // the handler runs on its own stack
    };
    for (const Case &c : cases) {
        fs::path dir = stage_probe(c.mode);
        Game g = game_launch(dir, {std::string("PROBE_CRASH=") + c.mode}, {}, (dir / "quenbo").string());
        if (c.sent) {
            game_wait_for(g, {"probe spin"}, 30);
            kill(g.pid, SIGSEGV);
        }
        int status = game_wait_exit(g, 30);
        std::string text = read_all(g.log);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV) << c.mode << "\n" << text;
        std::vector<std::string> lines = lines_of(text);
        size_t crash = find_line(lines, "CRASH code=0000000b at 0x");
        ASSERT_NE(crash, std::string::npos) << c.mode << "\n" << text;
        ASSERT_LT(crash + 1, lines.size()) << text;
        ASSERT_TRUE(starts_with(lines[crash + 1], "  base 0x")) << text;
        unsigned long base = address_after(lines[crash + 1], "base ");
        // The interrupted instruction lies in the probe's own code, above its load address.
        EXPECT_GT(address_after(lines[crash], " at "), base) << text;
        int frames = frames_after(lines, crash + 1);
        EXPECT_GE(frames, c.min_frames) << c.mode << "\n" << text;
        EXPECT_LE(frames, c.max_frames) << c.mode << "\n" << text;
        fs::remove_all(dir);
    }
}

TEST(Diagnostics, stack_samples_come_at_once_and_after_half_a_second)
{
    fs::path dir = stage_probe("samples");
    Game g = game_launch(dir, {"PROBE_CRASH=spin", "QUENBO_STACKDUMP=0,,500"}, {},
                         (dir / "quenbo").string());
    std::string text = game_wait_for(g, {"probe spin", "STACK at 500 ms"}, 30);
    // One more moment for the frame lines after the last sample.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(g.pid, SIGKILL);
    game_wait_exit(g, 10);
    text = read_all(g.log);
    std::vector<std::string> lines = lines_of(text);
    size_t first = find_line(lines, "STACK at 0 ms: eip 0x");
    size_t second = find_line(lines, "STACK at 500 ms: eip 0x");
    ASSERT_NE(first, std::string::npos) << text;
    ASSERT_NE(second, std::string::npos) << text;
    EXPECT_LT(first, second) << text;
    EXPECT_NE(lines[second].find(" base 0x"), std::string::npos) << text;
    // By then the main thread spins in the probe's own code, so its chain is there to walk.
    EXPECT_GE(frames_after(lines, second), 1) << text;
    int samples = 0;
    for (const std::string &l : lines)
        samples += starts_with(l, "STACK at ");
    EXPECT_EQ(samples, 2) << text;
    fs::remove_all(dir);
}

TEST(Diagnostics, the_watch_reports_only_values_above_its_limit)
{
    // The game phase word: a new game writes 1, 2 and 3 into it.
    struct Case {
        const char *watch;
        bool reported;
    } cases[] = {{"7C58:0", true}, {"7C59", false}};
    for (const Case &c : cases) {
        fs::path dir = game_stage(std::string("watch_") + (c.reported ? "low" : "default"));
        Game g = game_launch(dir, {"QUENBO_NEWGAME=1", "QUENBO_SPEED=8", "QUENBO_CLOCK=8",
                                   "QUENBO_ROOM=1@3000", std::string("QUENBO_WATCH=") + c.watch});
        std::string text = game_wait_for(g, {"QUENBO_ROOM: Raum 1 betreten"}, 60);
        EXPECT_EQ(game_stop(g), 0) << text;
        text = read_all(g.log);
        std::vector<std::string> lines = lines_of(text);
        EXPECT_NE(find_line(lines, "WATCH armed at 0x"), std::string::npos) << text;
        EXPECT_NE(text.find("QUENBO_ROOM: Raum 1 betreten"), std::string::npos) << text;
        size_t hit = find_line(lines, "WATCH Wert 1: eip 0x");
        if (!c.reported) {
            EXPECT_EQ(text.find("WATCH Wert"), std::string::npos) << c.watch << "\n" << text;
            fs::remove_all(dir);
            continue;
        }
        ASSERT_NE(hit, std::string::npos) << text;
        EXPECT_NE(lines[hit].find(" base 0x"), std::string::npos) << text;
        EXPECT_GE(frames_after(lines, hit), 1) << text;
        EXPECT_NE(find_line(lines, "WATCH Wert 3: eip 0x"), std::string::npos) << text;
        EXPECT_EQ(text.find("CRASH"), std::string::npos) << text;
        fs::remove_all(dir);
    }
}

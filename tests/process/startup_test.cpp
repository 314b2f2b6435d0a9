// Start-up as a process: arguments, the windowed switch and the data-missing path.
#include "process/process_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

RunResult run(const std::string &cmd) { return run_process(cmd); }

// The "startup_" prefix keeps these folders apart from those of other tests. Staging the same tag
// again in one process empties the earlier folder, so tests that need separate folders need
// distinct tags.
fs::path stage(const char *exe, const char *tag) { return stage_program(exe, std::string("startup_") + tag); }

void copy_data(const fs::path &dir) { stage_data_files(dir); }

// Headless, with the staging folder's own save folder: a test never touches the user's files.
std::string env_in(const fs::path &dir)
{
    // The result is the front of a shell command and ends in a space, so a caller can append more
    // NAME=value pairs for env before the program path.
    return "env -u DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy QUENBO_SAVEDIR=" +
           (dir / "save").string() + " ";
}

}  // namespace

TEST(Startup, game_gets_program_and_arguments_without_dashes)
{
    // Arguments that start with a dash are dropped and the count shrinks with them: "D -window"
    // leaves the program and D, hence 2. The quotes around ** stop the shell from expanding it to
    // file names.
    struct Case {
        const char *args;
        const char *expect;
    } cases[] = {
        {"", "game_main 1 [PROG] end"},
        {"D -window", "game_main 2 [PROG] [D] end"},
        {"-window E '**'", "game_main 3 [PROG] [E] [**] end"},
        {"-Window -window2 D", "game_main 2 [PROG] [D] end"},
    };
    fs::path dir = stage(QUENBO_PROBE_NONE, "args");
    copy_data(dir);
    std::string prog = (dir / "quenbo").string();
    for (const Case &c : cases) {
        RunResult r = run(env_in(dir) + prog + " " + c.args);
        std::string expect = c.expect;
        // The staged path contains the process number, so it is filled in at run time. Each
        // expectation must contain PROG, because replace throws when find returns npos.
        expect.replace(expect.find("PROG"), 4, prog);
        EXPECT_EQ(r.status, 0) << c.args;
        EXPECT_NE(r.out.find(expect), std::string::npos) << c.args << "\n" << r.out;
    }
}

TEST(Startup, loose_data_files_are_used_and_named)
{
    fs::path dir = stage(QUENBO_PROBE_NONE, "loose");
    copy_data(dir);
    RunResult r = run(env_in(dir) + (dir / "quenbo").string());
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("Spieldaten aus " + (dir / "SOURCE1.RSC").string()), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Spieldaten aus " + (dir / "SOURCE2.RSC").string()), std::string::npos) << r.out;
}

TEST(Startup, lower_case_loose_files_are_found)
{
    fs::path dir = stage(QUENBO_PROBE_NONE, "lower");
    // Copied by hand, as copy_data would add the upper-case name too. With one name in each case,
    // the lookup has to work file by file.
    fs::copy_file(fs::path(QUENBO_DATA_OUT) / "SOURCE1.RSC", dir / "source1.rsc");
    fs::copy_file(fs::path(QUENBO_DATA_OUT) / "SOURCE2.RSC", dir / "SOURCE2.RSC");
    RunResult r = run(env_in(dir) + (dir / "quenbo").string());
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("source1.rsc"), std::string::npos) << r.out;
}

TEST(Startup, missing_or_short_data_stops_with_the_bilingual_message)
{
    const char *kinds[] = {"missing", "short", "unreadable"};
    for (const char *kind : kinds) {
        fs::path dir = stage(QUENBO_PROBE_NONE, kind);
        copy_data(dir);
        std::string k = kind;
        if (k == "missing") {
            fs::remove(dir / "SOURCE2.RSC");
        } else if (k == "short") {
            // The file still exists and opens, so only its length can reveal the problem.
            fs::resize_file(dir / "SOURCE2.RSC", 3599);
        } else {
            // A folder of that name cannot be read as a file.
            fs::remove(dir / "SOURCE1.RSC");
            fs::create_directory(dir / "SOURCE1.RSC");
        }
        RunResult r = run(env_in(dir) + (dir / "quenbo").string());
        EXPECT_EQ(r.status, 1) << kind;
        EXPECT_NE(r.out.find("Die Spieldaten fehlen. Kopiere SOURCE1.RSC und SOURCE2.RSC aus Quenbo "
                             "in diesen Ordner.\nGame data missing. Copy SOURCE1.RSC and SOURCE2.RSC "
                             "from Quenbo into this folder.\n\n" + dir.string()),
                  std::string::npos)
            << kind << "\n" << r.out;
        // The probe prints "game_main" as soon as it is entered, so its absence shows that
        // start-up stopped before the game.
        EXPECT_EQ(r.out.find("game_main"), std::string::npos) << kind;
    }
}

TEST(Startup, corrupt_embedded_stream_falls_back_to_loose_files)
{
    fs::path dir = stage(QUENBO_PROBE_CORRUPT, "corrupt");
    // Run before any loose file exists: status 1 shows that the corrupt container was not
    // accepted, so the later success must come from the copied files.
    RunResult r = run(env_in(dir) + (dir / "quenbo").string());
    EXPECT_EQ(r.status, 1) << r.out;
    copy_data(dir);
    r = run(env_in(dir) + (dir / "quenbo").string());
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("Spieldaten aus"), std::string::npos) << r.out;
}

TEST(Startup, embedded_data_needs_no_files_and_says_nothing)
{
    // The real game runs until it is told to stop: SIGTERM ends it with status 0 once SDL has
    // taken the signal over (a sanitizer build on a busy machine needs seconds to get there).
    fs::path dir = stage(QUENBO_EXE, "embedded");
    // No data files are copied, leaving only the embedded ones. With --preserve-status, timeout
    // returns the game's own status instead of 124; a game killed before SDL handles the signal
    // would give 143 (128 + 15).
    RunResult r = run(env_in(dir) + "QUENBO_NOSOUND=1 timeout --preserve-status -s TERM 8 " + (dir / "quenbo").string());
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("Spieldaten aus"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Die Spieldaten fehlen"), std::string::npos) << r.out;
}

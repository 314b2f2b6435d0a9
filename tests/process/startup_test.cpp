// Start-up as a process: arguments, the windowed switch and the data-missing path.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

struct RunResult {
    int status;
    std::string out;
};

// Runs a shell command line, capturing stdout and stderr together.
RunResult run(const std::string &cmd)
{
    RunResult r{-1, ""};
    FILE *p = popen((cmd + " 2>&1").c_str(), "r");
    if (!p)
        return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        r.out.append(buf, n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// A fresh folder holding a copy of the probe, so the loose data files beside it are under test.
fs::path stage(const char *exe, const char *tag)
{
    fs::path dir = fs::temp_directory_path() / (std::string("quenbo_startup_") + tag);
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(exe, dir / "quenbo", fs::copy_options::overwrite_existing);
    return dir;
}

void copy_data(const fs::path &dir)
{
    fs::copy_file(fs::path(QUENBO_DATA_OUT) / "SOURCE1.RSC", dir / "SOURCE1.RSC");
    fs::copy_file(fs::path(QUENBO_DATA_OUT) / "SOURCE2.RSC", dir / "SOURCE2.RSC");
}

const char *ENV = "env -u DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ";

}  // namespace

TEST(Startup, game_gets_program_and_arguments_without_dashes)
{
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
        RunResult r = run(ENV + prog + " " + c.args);
        std::string expect = c.expect;
        expect.replace(expect.find("PROG"), 4, prog);
        EXPECT_EQ(r.status, 0) << c.args;
        EXPECT_NE(r.out.find(expect), std::string::npos) << c.args << "\n" << r.out;
    }
}

TEST(Startup, loose_data_files_are_used_and_named)
{
    fs::path dir = stage(QUENBO_PROBE_NONE, "loose");
    copy_data(dir);
    RunResult r = run(ENV + (dir / "quenbo").string());
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("Spieldaten aus " + (dir / "SOURCE1.RSC").string()), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Spieldaten aus " + (dir / "SOURCE2.RSC").string()), std::string::npos) << r.out;
}

TEST(Startup, lower_case_loose_files_are_found)
{
    fs::path dir = stage(QUENBO_PROBE_NONE, "lower");
    fs::copy_file(fs::path(QUENBO_DATA_OUT) / "SOURCE1.RSC", dir / "source1.rsc");
    fs::copy_file(fs::path(QUENBO_DATA_OUT) / "SOURCE2.RSC", dir / "SOURCE2.RSC");
    RunResult r = run(ENV + (dir / "quenbo").string());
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
            fs::resize_file(dir / "SOURCE2.RSC", 3599);
        } else {
            // A folder of that name cannot be read as a file.
            fs::remove(dir / "SOURCE1.RSC");
            fs::create_directory(dir / "SOURCE1.RSC");
        }
        RunResult r = run(ENV + (dir / "quenbo").string());
        EXPECT_EQ(r.status, 1) << kind;
        EXPECT_NE(r.out.find("Die Spieldaten fehlen. Kopiere SOURCE1.RSC und SOURCE2.RSC aus Quenbo "
                             "in diesen Ordner.\nGame data missing. Copy SOURCE1.RSC and SOURCE2.RSC "
                             "from Quenbo into this folder.\n\n" + dir.string()),
                  std::string::npos)
            << kind << "\n" << r.out;
        EXPECT_EQ(r.out.find("game_main"), std::string::npos) << kind;
    }
}

TEST(Startup, corrupt_embedded_stream_falls_back_to_loose_files)
{
    fs::path dir = stage(QUENBO_PROBE_CORRUPT, "corrupt");
    RunResult r = run(ENV + (dir / "quenbo").string());
    EXPECT_EQ(r.status, 1) << r.out;
    copy_data(dir);
    r = run(ENV + (dir / "quenbo").string());
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("Spieldaten aus"), std::string::npos) << r.out;
}

TEST(Startup, embedded_data_needs_no_files_and_says_nothing)
{
    fs::path dir = stage(QUENBO_EXE, "embedded");
    RunResult r = run(ENV + (dir / "quenbo").string());
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("Spieldaten aus"), std::string::npos) << r.out;
}

// The windowed switch against a stored full-screen setting: a windowed start neither goes full
// screen nor changes the setting.
#include "process/process_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

// Starts the staged program once per case with SDL's dummy drivers, then checks its exit status,
// the start line in its output and the settings file left behind. The environment variable counts
// by being set, even when empty or 0, while the argument must match -window in exact case. The
// cases share one staging folder, so the setting is written afresh before each run.
TEST(Windowed, presence_of_the_switch_or_the_argument_keeps_the_window_and_the_setting)
{
    struct Case {
        const char *env;
        const char *args;
        const char *expect;
    } cases[] = {
        {"", "", "start fullscreen 1 setting 1"},
        {"QUENBO_WINDOWED= ", "", "start fullscreen 0 setting 1"},
        {"QUENBO_WINDOWED=0 ", "", "start fullscreen 0 setting 1"},
        {"", "-window", "start fullscreen 0 setting 1"},
        {"", "-Window", "start fullscreen 1 setting 1"},
    };
    fs::path dir = stage_program(QUENBO_PROBE_LOOP, "windowed");
    stage_data_files(dir);
    fs::create_directories(dir / "save");
    for (const Case &c : cases) {
        std::ofstream(dir / "save" / "settings.ini") << "fullscreen=1\n";
        // An inherited QUENBO_WINDOWED is removed before the case's own assignment is added, so
        // the variable is truly unset in the cases that leave it out.
        std::string cmd = "env -u DISPLAY -u QUENBO_WINDOWED SDL_VIDEODRIVER=dummy "
                          "SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software PROBE_RUN_MS=50 "
                          "QUENBO_SAVEDIR=" + (dir / "save").string() + " " + c.env +
                          (dir / "quenbo").string() + " " + c.args;
        RunResult r = run_process(cmd);
        EXPECT_EQ(r.status, 0) << cmd << "\n" << r.out;
        EXPECT_NE(r.out.find(c.expect), std::string::npos) << cmd << "\n" << r.out;
        std::ifstream f(dir / "save" / "settings.ini");
        std::string text((std::istreambuf_iterator<char>(f)), {});
        EXPECT_NE(text.find("fullscreen=1"), std::string::npos) << cmd;
    }
}

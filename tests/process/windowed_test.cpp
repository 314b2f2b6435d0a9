// The windowed switch against a stored full-screen setting: a windowed start neither goes full
// screen nor changes the setting.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

std::string run(const std::string &cmd, int *status)
{
    std::string out;
    FILE *p = popen((cmd + " 2>&1").c_str(), "r");
    if (!p)
        return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    int st = pclose(p);
    *status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return out;
}

}  // namespace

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
    fs::path dir = fs::temp_directory_path() / "quenbo_windowed";
    fs::remove_all(dir);
    fs::create_directories(dir / "save");
    fs::copy_file(QUENBO_PROBE_LOOP, dir / "quenbo");
    fs::copy_file(fs::path(QUENBO_DATA_OUT) / "SOURCE1.RSC", dir / "SOURCE1.RSC");
    fs::copy_file(fs::path(QUENBO_DATA_OUT) / "SOURCE2.RSC", dir / "SOURCE2.RSC");
    for (const Case &c : cases) {
        std::ofstream(dir / "save" / "settings.ini") << "fullscreen=1\n";
        std::string cmd = "env -u DISPLAY -u QUENBO_WINDOWED SDL_VIDEODRIVER=dummy "
                          "SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software PROBE_RUN_MS=50 "
                          "QUENBO_SAVEDIR=" + (dir / "save").string() + " " + c.env +
                          (dir / "quenbo").string() + " " + c.args;
        int status = -1;
        std::string out = run(cmd, &status);
        EXPECT_EQ(status, 0) << cmd << "\n" << out;
        EXPECT_NE(out.find(c.expect), std::string::npos) << cmd << "\n" << out;
        std::ifstream f(dir / "save" / "settings.ini");
        std::string text((std::istreambuf_iterator<char>(f)), {});
        EXPECT_NE(text.find("fullscreen=1"), std::string::npos) << cmd;
    }
}

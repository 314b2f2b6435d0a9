// The drawn menu bar against a real X server (xvfb-run) with real input from xdotool: the window's
// size and hints, clicks on the bar and in the picture, the dropdowns, F10, Alt over the full
// screen and the New-game question. Each step waits for what the program reported (its output
// and the menu's log lines), never for a fixed time.
#include "process/process_run.h"
#include "process/x11_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int BAR = 20;  // the bar's height in window points

using Proc = X11Proc;

bool usable()
{
    return std::getenv("QUENBO_REAL_WINDOW") && std::getenv("DISPLAY") &&
           run_process("command -v xdotool && command -v xwininfo && command -v xprop").status == 0;
}

fs::path stage(const char *exe, const char *tag)
{
    fs::path dir = stage_program(exe, std::string("menubar_") + tag);
    stage_data_files(dir);
    return dir;
}

// Starts the staged program on the X server with the variables (NAME=value), English texts and
// the menu's log lines.
Proc start(const fs::path &dir, const std::vector<std::string> &vars)
{
    std::vector<std::string> all = {"QUENBO_NOSOUND=1", "QUENBO_MENULOG=1", "LANGUAGE=en"};
    all.insert(all.end(), vars.begin(), vars.end());
    return x11_start(dir, all);
}

std::string read_text(const fs::path &p) { return x11_read(p); }

// Waits until the output holds text at or after position from; its position, or npos.
size_t wait_for(const Proc &p, const std::string &text, size_t from = 0, int seconds = 60)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < until) {
        std::string out = read_text(p.out);
        size_t at = out.size() > from ? out.find(text, from) : std::string::npos;
        if (at != std::string::npos)
            return at;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::string::npos;
}

bool wait_for_file(const fs::path &f, int seconds = 30)
{
    for (int i = 0; i < seconds * 50; ++i) {
        if (fs::exists(f) && fs::file_size(f) > 54)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

int stop(const Proc &p)
{
    kill(p.pid, SIGTERM);
    int st = 0;
    for (int i = 0; i < 1000; ++i) {
        if (waitpid(p.pid, &st, WNOHANG) == p.pid)
            return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(p.pid, SIGKILL);
    waitpid(p.pid, &st, 0);
    return -1;
}

void xdo(const std::string &args)
{
    RunResult r = run_process("xdotool " + args);
    EXPECT_EQ(r.status, 0) << args << "\n" << r.out;
}

struct Geometry {
    int x = -1, y = -1, width = 0, height = 0;
};

struct Window {
    std::string id;
    Geometry g;
};

// The top-level window whose name ends in `name` as the X server lists it; width 0 while there
// is none.
Window window_named(const std::string &name)
{
    RunResult r = run_process("xwininfo -root -tree");
    Window w;
    size_t at = r.out.find(name + "\": (");
    if (r.status != 0 || at == std::string::npos)
        return w;
    size_t line = r.out.rfind('\n', at) + 1;
    size_t id = r.out.find("0x", line);
    w.id = r.out.substr(id, r.out.find(' ', id) - id);
    size_t geo = r.out.find(")  ", at) + 3;
    std::sscanf(r.out.c_str() + geo, "%dx%d+%d+%d", &w.g.width, &w.g.height, &w.g.x, &w.g.y);
    return w;
}

Geometry wait_for_window(const std::string &name, bool present = true, int seconds = 20)
{
    Window w;
    for (int i = 0; i < seconds * 20; ++i) {
        w = window_named(name);
        if ((w.g.width > 0) == present)
            return w.g;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return w.g;
}

// Presses a key in the named window (the X server of xvfb-run has no window manager to give a
// new box the focus).
void key_in(const std::string &name, const std::string &key)
{
    Window w = window_named(name);
    ASSERT_FALSE(w.id.empty()) << name;
    xdo("windowfocus --sync " + w.id);
    xdo("key " + key);
}

// Window point (x, y) of the game's window as a screen position for xdotool.
std::string at(const Geometry &w, int x, int y)
{
    return std::to_string(w.x + x) + " " + std::to_string(w.y + y);
}

// The left edges of the bar's titles for labels of these lengths (6-point characters).
int title_x(const std::vector<int> &lengths, int index)
{
    int x = 4;
    for (int i = 0; i < index; ++i)
        x += lengths[i] * 6 + 16;
    return x;
}

struct Shot {
    int width = 0, height = 0;
    std::vector<uint8_t> bytes;
    uint32_t offset = 0;
    // Red, green and blue of the pixel (x, y) from the top of a 32-bit BMP.
    uint32_t rgb(int x, int y) const
    {
        int row = height > 0 ? height - 1 - y : y;
        size_t at = offset + ((size_t)row * (size_t)width + (size_t)x) * 4;
        return at + 3 < bytes.size() ? (uint32_t)bytes[at + 2] << 16 | (uint32_t)bytes[at + 1] << 8 | bytes[at] : 0;
    }
};

Shot read_shot(const fs::path &p)
{
    Shot s;
    std::string b = read_text(p);
    if (b.size() < 54)
        return s;
    s.bytes.assign(b.begin(), b.end());
    std::memcpy(&s.offset, &b[10], 4);
    std::memcpy(&s.width, &b[18], 4);
    std::memcpy(&s.height, &b[22], 4);
    return s;
}

// Output screenshots every 250 ms; the first one due after a log line's "at N ms".
std::string shot_list(const fs::path &dir)
{
    std::string list;
    for (int k = 0; k < 32; ++k)
        list += (k ? "," : "") + (dir / ("shot" + std::to_string(k) + ".bmp")).string() + ":" +
                std::to_string(250 * (k + 1));
    return list;
}

fs::path shot_after(const fs::path &dir, const std::string &out, size_t line)
{
    size_t ms_at = out.find(" at ", line);
    int ms = ms_at == std::string::npos ? 1 << 20 : std::atoi(out.c_str() + ms_at + 4);
    int k = ms / 250 + 1;
    return dir / ("shot" + std::to_string(k < 32 ? k : 31) + ".bmp");
}

constexpr uint32_t BAR_BACK = 0xE8E8E8, POPUP_BACK = 0xF6F6F6, HOT_BACK = 0x3060C0;

size_t count(const std::string &text, const std::string &what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

}  // namespace

// The probe game (no language set: German titles "Spiel", "Einstellungen", "Hilfe").
TEST(MenuBar, the_window_grows_by_the_bar_which_takes_clicks_the_picture_below_gets_the_rest)
{
    if (!usable())
        GTEST_SKIP() << "needs xvfb-run, xdotool, xwininfo and xprop";
    fs::path dir = stage(QUENBO_PROBE_LOOP, "window");
    Proc p = start(dir, {"PROBE_RUN_MS=60000", "QUENBO_OUTSHOT=" + shot_list(dir)});
    ASSERT_NE(wait_for(p, "probe started"), std::string::npos) << read_text(p.out);
    Geometry w = wait_for_window("\"Quenbo Vorlanth");
    EXPECT_EQ(w.width, 960);
    EXPECT_EQ(w.height, 720 + BAR);
    RunResult hints = run_process("xprop -name 'Quenbo Vorlanth' WM_NORMAL_HINTS");
    EXPECT_NE(hints.out.find("minimum aspect ratio: 4/3"), std::string::npos) << hints.out;
    EXPECT_NE(hints.out.find("maximum aspect ratio: 4/3"), std::string::npos) << hints.out;
    EXPECT_NE(hints.out.find("base size: 0 by 20"), std::string::npos) << hints.out;

    // The picture's middle is the screen's middle; a click on the bar's empty end goes nowhere.
    xdo("mousemove " + at(w, 480, BAR + 360));
    EXPECT_NE(wait_for(p, "pointer 160 100"), std::string::npos) << read_text(p.out);
    xdo("mousemove " + at(w, 900, 10) + " click 1");
    xdo("mousemove " + at(w, 480, BAR + 360) + " click 3");
    size_t right = wait_for(p, "buttons 2\n");
    EXPECT_NE(right, std::string::npos) << read_text(p.out);
    EXPECT_EQ(read_text(p.out).find("buttons 1\n"), std::string::npos) << read_text(p.out);

    fs::path shot = dir / "shot2.bmp";
    ASSERT_TRUE(wait_for_file(shot));
    Shot s = read_shot(shot);
    EXPECT_EQ(s.width, 960);
    EXPECT_EQ(std::abs(s.height), 720 + BAR);
    EXPECT_EQ(s.rgb(900, 5), BAR_BACK);
    EXPECT_NE(s.rgb(900, BAR + 5), BAR_BACK);
    EXPECT_EQ(stop(p), 0) << read_text(p.out);
}

TEST(MenuBar, a_click_on_settings_opens_its_dropdown_over_the_last_frame_until_escape)
{
    if (!usable())
        GTEST_SKIP() << "needs xvfb-run, xdotool, xwininfo and xprop";
    fs::path dir = stage(QUENBO_PROBE_LOOP, "dropdown");
    Proc p = start(dir, {"PROBE_RUN_MS=60000", "QUENBO_OUTSHOT=" + shot_list(dir)});
    ASSERT_NE(wait_for(p, "probe started"), std::string::npos) << read_text(p.out);
    Geometry w = wait_for_window("\"Quenbo Vorlanth");
    int settings = title_x({5, 13, 5}, 1);
    xdo("mousemove " + at(w, settings + 10, 10) + " click 1");
    size_t open = wait_for(p, "menu open Settings at ");
    ASSERT_NE(open, std::string::npos) << read_text(p.out);
    fs::path shot = shot_after(dir, read_text(p.out), open);
    ASSERT_TRUE(wait_for_file(shot)) << shot;
    xdo("key Escape");
    ASSERT_NE(wait_for(p, "menu closed", open), std::string::npos) << read_text(p.out);
    // The game never saw the click.
    EXPECT_EQ(read_text(p.out).find("buttons"), std::string::npos) << read_text(p.out);
    Shot s = read_shot(shot);
    EXPECT_EQ(s.rgb(settings + 3, 10), HOT_BACK);
    EXPECT_EQ(s.rgb(settings + 4, BAR + 3), POPUP_BACK);
    EXPECT_NE(s.rgb(settings + 4, BAR + 60), POPUP_BACK);
    EXPECT_EQ(stop(p), 0) << read_text(p.out);
}

// A real F10 is the menu's and never reaches the game; a scripted one reaches it as key F10.
TEST(MenuBar, a_real_f10_stays_with_the_menu_a_scripted_one_reaches_the_game)
{
    if (!usable())
        GTEST_SKIP() << "needs xvfb-run, xdotool, xwininfo and xprop";
    fs::path dir = stage(QUENBO_PROBE_LOOP, "f10");
    Proc p = start(dir, {"PROBE_RUN_MS=60000", "QUENBO_SDLKEYS=1:F10"});
    ASSERT_NE(wait_for(p, "key 4400"), std::string::npos) << read_text(p.out);
    Geometry w = wait_for_window("\"Quenbo Vorlanth");
    xdo("mousemove " + at(w, 480, 400) + " key F10 key a");
    ASSERT_NE(wait_for(p, "key 1e61"), std::string::npos) << read_text(p.out);
    EXPECT_EQ(count(read_text(p.out), "key 4400"), 1u) << read_text(p.out);
    EXPECT_EQ(stop(p), 0) << read_text(p.out);
}

// Full screen by a scripted F11; Alt+Tab leaves the bar hidden, Alt alone shows it over the
// picture, and a click into the picture hides it without reaching the game.
TEST(MenuBar, alt_alone_shows_the_bar_over_the_full_screen_a_click_into_the_picture_hides_it)
{
    if (!usable())
        GTEST_SKIP() << "needs xvfb-run, xdotool, xwininfo and xprop";
    fs::path dir = stage(QUENBO_PROBE_LOOP, "alt");
    // Without a window manager the X window keeps its size in "full screen", and an OpenGL
    // drawable with it: the software renderer's output holds the whole full-screen picture.
    Proc p = start(dir, {"PROBE_RUN_MS=60000", "QUENBO_SDLKEYS=1:F11", "SDL_RENDER_DRIVER=software",
                         "QUENBO_OUTSHOT=" + shot_list(dir)});
    ASSERT_NE(wait_for(p, "fullscreen 1 setting 1"), std::string::npos) << read_text(p.out);
    xdo("mousemove 800 600 key alt+Tab key alt");
    size_t shown = wait_for(p, "menu bar shown at ");
    ASSERT_NE(shown, std::string::npos) << read_text(p.out);
    fs::path shot = shot_after(dir, read_text(p.out), shown);
    ASSERT_TRUE(wait_for_file(shot)) << shot;
    // Only a left or right click hides the bar: after a middle click the left one still does,
    // so neither reaches the game.
    xdo("click 2 click 1");
    size_t hidden = wait_for(p, "menu bar hidden", shown);
    ASSERT_NE(hidden, std::string::npos) << read_text(p.out);
    xdo("click 3");
    ASSERT_NE(wait_for(p, "buttons 2\n", hidden), std::string::npos) << read_text(p.out);
    std::string out = read_text(p.out);
    EXPECT_EQ(count(out, "menu bar shown"), 1u) << out;
    EXPECT_EQ(count(out, "menu bar hidden"), 1u) << out;
    EXPECT_EQ(out.find("buttons 1\n"), std::string::npos) << out;
    Shot s = read_shot(shot);
    EXPECT_EQ(s.width, 1600);
    EXPECT_EQ(s.rgb(1500, 5), BAR_BACK);
    EXPECT_NE(s.rgb(1500, BAR + 5), BAR_BACK);
    EXPECT_EQ(stop(p), 0) << out;
}

// The real game at its title: Game -> Speed -> Fast reaches it as speed 60, and a real F10 flips
// the stored language once although a scripted F10 came first.
TEST(MenuBar, speed_fast_and_f10_from_the_bar_reach_the_game)
{
    if (!usable())
        GTEST_SKIP() << "needs xvfb-run, xdotool, xwininfo and xprop";
    fs::path dir = stage(QUENBO_EXE, "speed");
    // A key every second ends the intro before the title, as a player would.
    std::string presses;
    for (int ms = 1000; ms <= 60000; ms += 1000)
        presses += (presses.empty() ? "" : ",") + std::to_string(ms) + ":-";
    Proc p = start(dir, {"QUENBO_SDLKEYS=1:F10", "QUENBO_STARTKEYS=" + presses});
    size_t title = wait_for(p, "menu state game 1 speed 30", 0, 120);
    ASSERT_NE(title, std::string::npos) << read_text(p.out);
    std::string ini = read_text(dir / "save" / "settings.ini");
    ASSERT_NE(ini.find("language=1"), std::string::npos) << ini;
    Geometry w = wait_for_window("\"Quenbo Vorlanth");
    int game = title_x({4, 8, 4}, 0);
    xdo("mousemove " + at(w, game + 10, 10) + " click 1");
    ASSERT_NE(wait_for(p, "menu open Game", title), std::string::npos) << read_text(p.out);
    // Speed is the third entry; its submenu opens beside it, Fast the third entry there.
    xdo("mousemove " + at(w, game + 20, BAR + 50));
    xdo("mousemove " + at(w, game + 100, BAR + 50));
    xdo("mousemove " + at(w, game + 190, BAR + 50));
    xdo("mousemove " + at(w, game + 190, BAR + 90) + " click 1");
    size_t fast = wait_for(p, "menu state game 1 speed 60", title);
    ASSERT_NE(fast, std::string::npos) << read_text(p.out);
    xdo("mousemove " + at(w, 480, 400) + " key F10");
    ASSERT_NE(wait_for(p, "language 0", fast), std::string::npos) << read_text(p.out);
    EXPECT_EQ(stop(p), 0) << read_text(p.out);
    ini = read_text(dir / "save" / "settings.ini");
    EXPECT_NE(ini.find("language=0"), std::string::npos) << ini;
}

// A running game (the first review clicked through by the game-level clicks): the question
// answered with Escape keeps the game, with Return it goes back to the title.
TEST(MenuBar, new_game_asks_first_escape_keeps_the_game_return_starts_again)
{
    if (!usable())
        GTEST_SKIP() << "needs xvfb-run, xdotool, xwininfo and xprop";
    fs::path dir = stage(QUENBO_EXE, "newgame");
    std::string clicks;
    for (int t = 1500; t <= 15000; t += 1500)
        clicks += (clicks.empty() ? "" : ",") + std::to_string(t);
    Proc p = start(dir, {"QUENBO_NEWGAME=1", "QUENBO_SPEED=8", "QUENBO_ABSMOVES=500:300:115",
                         "QUENBO_CLICKS=" + clicks});
    size_t running = wait_for(p, "menu state game 2", 0, 120);
    ASSERT_NE(running, std::string::npos) << read_text(p.out);
    Geometry w = wait_for_window("\"Quenbo Vorlanth");
    int game = title_x({4, 8, 4}, 0);
    for (const char *answer : {"Escape", "Return"}) {
        xdo("mousemove " + at(w, game + 10, 10) + " click 1");
        xdo("mousemove " + at(w, game + 20, BAR + 10) + " click 1");
        Geometry box = wait_for_window("New Game");
        ASSERT_GT(box.width, 0) << answer << "\n" << read_text(p.out);
        key_in("New Game", answer);
        EXPECT_EQ(wait_for_window("New Game", false).width, 0) << answer;
    }
    EXPECT_NE(wait_for(p, "menu state game 1", running), std::string::npos) << read_text(p.out);
    EXPECT_EQ(stop(p), 0) << read_text(p.out);
}

// Help -> About opens the box; Return closes it and the game goes on.
TEST(MenuBar, about_opens_and_closes)
{
    if (!usable())
        GTEST_SKIP() << "needs xvfb-run, xdotool, xwininfo and xprop";
    fs::path dir = stage(QUENBO_PROBE_LOOP, "about");
    Proc p = start(dir, {"PROBE_RUN_MS=60000"});
    ASSERT_NE(wait_for(p, "probe started"), std::string::npos) << read_text(p.out);
    Geometry w = wait_for_window("\"Quenbo Vorlanth");
    int help = title_x({5, 13, 5}, 2);
    xdo("mousemove " + at(w, help + 10, 10) + " click 1");
    xdo("mousemove " + at(w, help + 20, BAR + 10) + " click 1");
    ASSERT_GT(wait_for_window("ber Quenbo Vorlanth").width, 0) << read_text(p.out);
    key_in("ber Quenbo Vorlanth", "Return");
    EXPECT_EQ(wait_for_window("ber Quenbo Vorlanth", false).width, 0);
    xdo("mousemove " + at(w, 480, 400) + " click 3");
    EXPECT_NE(wait_for(p, "buttons 2\n"), std::string::npos) << read_text(p.out);
    EXPECT_EQ(stop(p), 0) << read_text(p.out);
}

// The keys in an open menu: Down, Down, Enter on Settings chooses Fullscreen (switched and saved
// as F11 does); over the full screen Alt shows the bar, and Up from the top of Game reaches Quit,
// which ends the program as a quit event does.
TEST(MenuBar, arrows_and_enter_choose_fullscreen_then_quit_ends_the_program)
{
    if (!usable())
        GTEST_SKIP() << "needs xvfb-run, xdotool, xwininfo and xprop";
    fs::path dir = stage(QUENBO_PROBE_LOOP, "keys");
    Proc p = start(dir, {"PROBE_RUN_MS=60000", "SDL_RENDER_DRIVER=software"});
    ASSERT_NE(wait_for(p, "probe started"), std::string::npos) << read_text(p.out);
    Geometry w = wait_for_window("\"Quenbo Vorlanth");
    xdo("mousemove " + at(w, title_x({5, 13, 5}, 1) + 10, 10) + " click 1");
    ASSERT_NE(wait_for(p, "menu open Settings"), std::string::npos) << read_text(p.out);
    xdo("key Down key Down key Return");
    size_t full = wait_for(p, "fullscreen 1 setting 1");
    ASSERT_NE(full, std::string::npos) << read_text(p.out);
    xdo("key alt");
    ASSERT_NE(wait_for(p, "menu bar shown", full), std::string::npos) << read_text(p.out);
    // Where the window is now (without a window manager it may keep its place and size).
    w = wait_for_window("\"Quenbo Vorlanth");
    xdo("mousemove " + at(w, title_x({5, 13, 5}, 0) + 10, 10) + " click 1");
    ASSERT_NE(wait_for(p, "menu open Game", full), std::string::npos) << read_text(p.out);
    xdo("key Up key Return");
    int st = 0;
    for (int i = 0; i < 1000 && waitpid(p.pid, &st, WNOHANG) != p.pid; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << read_text(p.out);
    EXPECT_NE(read_text(p.out).find("menu closed, chosen 1"), std::string::npos) << read_text(p.out);
    EXPECT_NE(read_text(dir / "save" / "settings.ini").find("fullscreen=1"), std::string::npos);
}

// The intro as a process: without input the title picture stays round the scenes' window while
// the window changes; the launcher's scripted key after the pause leads to the title screen.
#include "process/game_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool in_window(int x, int y) { return x >= 32 && x < 32 + 208 && y >= 16 && y < 17 + 144; }

// Pixels that differ between two shots, inside or outside the scenes' window.
int differing(const std::vector<uint8_t> &a, const std::vector<uint8_t> &b, bool inside)
{
    int n = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (in_window(x, y) == inside && a[(size_t)(320 * y + x)] != b[(size_t)(320 * y + x)])
                ++n;
    return n;
}

bool black(const std::vector<uint8_t> &px)
{
    for (uint8_t p : px)
        if (p != 0)
            return false;
    return true;
}

struct Shots {
    std::vector<fs::path> files;
    std::string list;
    void add(const fs::path &dir, const std::string &name, int ms)
    {
        files.push_back(dir / (name + ".bmp"));
        list += (list.empty() ? "" : ",") + files.back().string() + ":" + std::to_string(ms);
    }
};

}  // namespace

TEST(Intro, without_input_the_scenes_change_inside_the_title_picture)
{
    fs::path dir = game_stage("intro_watched");
    // Title candidates through the pause (a slow start may still show black early on), then
    // moments of the first scenes, a frame time apart and seconds apart.
    Shots shots;
    for (int ms = 500; ms <= 3000; ms += 500)
        shots.add(dir, "title" + std::to_string(ms), ms);
    const int scene_ms[] = {6000, 6400, 6800, 9000, 12000};
    for (int ms : scene_ms)
        shots.add(dir, "scene" + std::to_string(ms), ms);
    Game g = game_launch(dir, {"QUENBO_SCREENSHOT=" + shots.list}, {"E"}, QUENBO_EXE, GameIntro::watched);
    std::string log = game_wait_for(g, {}, 60, {shots.files.back()});
    EXPECT_EQ(game_stop(g), 0) << log;

    std::vector<uint8_t> title;
    for (size_t i = 0; i < 6 && title.empty(); ++i) {
        std::vector<uint8_t> px = game_screenshot(shots.files[i]);
        if (!px.empty() && !black(px))
            title = px;
    }
    ASSERT_FALSE(title.empty()) << "nothing shown in the first three seconds\n" << log;
    for (int x = 0; x < 320; ++x)
        ASSERT_EQ(title[(size_t)x], 0) << "the title starts at row 1; x " << x;

    std::vector<std::vector<uint8_t>> scenes;
    for (size_t i = 6; i < shots.files.size(); ++i) {
        scenes.push_back(game_screenshot(shots.files[i]));
        ASSERT_EQ(scenes.back().size(), 320u * 200u) << shots.files[i];
        EXPECT_EQ(differing(scenes.back(), title, false), 0) << "the title stays round the window: "
                                                              << shots.files[i];
    }
    int changes = 0;
    for (size_t i = 1; i < scenes.size(); ++i)
        changes += differing(scenes[i], scenes[i - 1], true) > 0;
    EXPECT_GE(changes, 3) << "the window changes from moment to moment";
    EXPECT_EQ(log.find("not built yet: intro_play"), std::string::npos);
}

TEST(Intro, a_scripted_key_after_the_pause_leads_to_the_title_screen)
{
    fs::path dir = game_stage("intro_ended");
    Shots shots;
    shots.add(dir, "pause", 1500);
    shots.add(dir, "title", 12000);
    Game g = game_launch(dir, {"QUENBO_SCREENSHOT=" + shots.list}, {"E"});
    std::string log = game_wait_for(g, {}, 60, {shots.files.back()});
    EXPECT_EQ(game_stop(g), 0) << log;
    std::vector<uint8_t> pause = game_screenshot(shots.files[0]);
    std::vector<uint8_t> screen = game_screenshot(shots.files[1]);
    ASSERT_EQ(screen.size(), 320u * 200u) << log;
    ASSERT_EQ(pause.size(), 320u * 200u) << log;
    // The title screen's view and status panel replace the intro's picture round the window.
    EXPECT_GT(differing(screen, pause, false), 320 * 80 / 2);
    int panel = 0;
    for (size_t i = 320 * 120; i < screen.size(); ++i)
        panel += screen[i] != 0;
    EXPECT_GT(panel, 320 * 80 / 2) << "the status panel";
}

// The title screen as a process: a new game by the automation or by a click on the start button
// runs its first days, the '*' argument raises the rivals' money, scripted room entries, and a
// game saved to a slot that a new process loads.
#include "process/game_process.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path stage(const char *tag) { return game_stage(std::string("title_") + tag); }

Game launch(const fs::path &dir, const std::vector<std::string> &vars,
            const std::vector<std::string> &args = {})
{
    return game_launch(dir, vars, args);
}

std::string wait_for(const Game &g, const std::vector<std::string> &patterns, int seconds)
{
    return game_wait_for(g, patterns, seconds);
}

int stop(const Game &g) { return game_stop(g); }

// Scripted steps are due at fixed times from the start, so a test leaves seconds between the
// room a step needs and the step: a busy machine may reach a room seconds late. After the last
// step it waits until `ms` since the launch (taken at `start`) have passed.
void wait_until(std::chrono::steady_clock::time_point start, int ms)
{
    std::this_thread::sleep_until(start + std::chrono::milliseconds(ms));
}

// The field of the DAY line of day d and player p, e.g. "money=" -> its number; -1 when absent.
long day_field(const std::string &log, int d, int p, const std::string &field)
{
    std::string head = "DAY " + std::to_string(d) + " p" + std::to_string(p) + " ";
    size_t at = log.find(head);
    if (at == std::string::npos)
        return -1;
    size_t end = log.find('\n', at);
    std::string line = log.substr(at, end - at);
    size_t f = line.find(field);
    return f == std::string::npos ? -1 : std::atol(line.c_str() + f + field.size());
}

const std::vector<std::string> FAST = {"QUENBO_DAYLOG=1", "QUENBO_SPEED=8", "QUENBO_CLOCK=8"};

std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

bool differ(const fs::path &a, const fs::path &b)
{
    return fs::exists(a) && fs::exists(b) && read_all(a) != read_all(b);
}

}  // namespace

TEST(Title, a_new_game_by_the_automation_runs_its_first_days)
{
    fs::path dir = stage("newgame");
    fs::path walk = dir / "walk.bmp", boss = dir / "boss.bmp";
    Game g = launch(dir, with(FAST, {"QUENBO_NEWGAME=1", "QUENBO_SCREENSHOT=" + walk.string() +
                                     ":1500," + boss.string() + ":6000"}));
    std::string log = wait_for(g, {"DAY 2 p3 "}, 90);
    EXPECT_EQ(stop(g), 0) << log;
    EXPECT_EQ(day_field(log, 1, 1, "img="), 34) << log;
    EXPECT_EQ(day_field(log, 1, 1, "money="), 200000) << log;
    EXPECT_NE(day_field(log, 2, 3, "money="), -1) << log;
    EXPECT_TRUE(differ(walk, boss)) << "the walk and the boss's room look alike";
    EXPECT_EQ(log.find("crash"), std::string::npos) << log;
}

TEST(Title, a_click_on_the_start_button_starts_the_game)
{
    fs::path dir = stage("click");
    // The pointer on the start button, clicked now and then until the title takes it.
    std::string moves, clicks;
    for (int t = 500; t <= 12000; t += 500) {
        moves += (moves.empty() ? "" : ",") + std::to_string(t - 100) + ":60:100";
        clicks += (clicks.empty() ? "" : ",") + std::to_string(t);
    }
    Game g = launch(dir, with(FAST, {"QUENBO_ABSMOVES=" + moves, "QUENBO_CLICKS=" + clicks}));
    std::string log = wait_for(g, {"DAY 2 p3 "}, 90);
    EXPECT_EQ(stop(g), 0) << log;
    EXPECT_EQ(day_field(log, 1, 1, "img="), 34) << log;
    EXPECT_NE(day_field(log, 2, 1, "money="), -1) << log;
}

TEST(Title, stars_multiply_the_rivals_starting_money)
{
    struct Case {
        int stars;
        long money;
    } cases[] = {{3, 1200000}, {11, 3300000}};
    for (const Case &c : cases) {
        fs::path dir = stage(("stars" + std::to_string(c.stars)).c_str());
        Game g = launch(dir, with(FAST, {"QUENBO_NEWGAME=1"}), {"E", std::string(c.stars, '*')});
        std::string log = wait_for(g, {"DAY 1 p3 "}, 60);
        EXPECT_EQ(stop(g), 0) << log;
        EXPECT_EQ(day_field(log, 1, 2, "money="), c.money) << c.stars << "\n" << log;
        EXPECT_EQ(day_field(log, 1, 3, "money="), c.money) << c.stars << "\n" << log;
        EXPECT_EQ(day_field(log, 1, 1, "money="), 200000) << c.stars << "\n" << log;
    }
}

TEST(Title, scripted_rooms_are_entered_in_order)
{
    fs::path dir = stage("rooms");
    std::vector<fs::path> shots = {dir / "r1.bmp", dir / "r8.bmp", dir / "r58.bmp"};
    auto start = std::chrono::steady_clock::now();
    Game g = launch(dir, with(FAST, {"QUENBO_NEWGAME=1", "QUENBO_ROOM=1@8000,8@16000,58@24000",
                                     "QUENBO_SCREENSHOT=" + shots[0].string() + ":12000," +
                                         shots[1].string() + ":20000," + shots[2].string() +
                                         ":28000"}));
    std::string log = wait_for(g, {"QUENBO_ROOM: Raum 58 betreten"}, 90);
    wait_until(start, 31000);
    EXPECT_EQ(stop(g), 0) << log;
    size_t a = log.find("QUENBO_ROOM: Raum 1 betreten");
    size_t b = log.find("QUENBO_ROOM: Raum 8 betreten");
    size_t c = log.find("QUENBO_ROOM: Raum 58 betreten");
    ASSERT_NE(a, std::string::npos) << log;
    EXPECT_LT(a, b) << log;
    EXPECT_LT(b, c) << log;
    EXPECT_TRUE(differ(shots[0], shots[1]));
    EXPECT_TRUE(differ(shots[1], shots[2]));
}

TEST(Title, a_saved_slot_loads_in_a_new_process_and_bad_slots_are_refused_once)
{
    fs::path dir = stage("saveload");
    // Into the save room of the own office: "yes" to a new name file, "save", the first slot,
    // the name "a" and Enter.
    Game g = launch(dir, with(FAST, {"QUENBO_NEWGAME=1", "QUENBO_ROOM=58@8000",
                                     "QUENBO_ABSMOVES=19000:135:80,21000:130:75,23000:100:30",
                                     "QUENBO_CLICKS=19100,21100,23100", "QUENBO_KEYS=25000:a,25200:ENTER"}));
    std::string log = wait_for(g, {"QUENBO_ROOM: Raum 58 betreten"}, 90);
    log = game_wait_for(g, {}, 90, {dir / "save" / "210.HES"});
    std::this_thread::sleep_for(std::chrono::seconds(2));  // the name file follows the slot
    EXPECT_EQ(stop(g), 0) << log;
    ASSERT_TRUE(fs::exists(dir / "save" / "210.HES")) << log;
    ASSERT_TRUE(fs::exists(dir / "save" / "209.HES")) << log;

    Game l = launch(dir, with(FAST, {"QUENBO_LOAD=1"}));
    std::string loaded = wait_for(l, {"DAY 2 p1 "}, 60);
    EXPECT_EQ(stop(l), 0) << loaded;
    EXPECT_EQ(loaded.find("not loaded"), std::string::npos) << loaded;
    EXPECT_EQ(loaded.find("DAY 1 "), std::string::npos) << "a loaded game does not start anew";
    EXPECT_NE(day_field(loaded, 2, 1, "money="), -1) << loaded;

    for (const char *bad : {"QUENBO_LOAD=11", "QUENBO_LOAD=5"}) {
        Game r = launch(dir, {bad});
        std::string refused = wait_for(r, {"not loaded"}, 30);
        std::this_thread::sleep_for(std::chrono::seconds(2));
        EXPECT_EQ(stop(r), 0) << refused;
        size_t first = refused.find("not loaded");
        EXPECT_NE(first, std::string::npos) << bad << "\n" << refused;
        EXPECT_EQ(refused.find("not loaded", first + 1), std::string::npos) << "refused once";
    }
}

TEST(Title, a_save_into_an_unwritable_folder_keeps_the_old_slot)
{
    fs::path dir = stage("diskfull");
    std::string names(400, '\0');
    names.replace(0, 3, "Old");
    std::ofstream(dir / "save" / "209.HES", std::ios::binary) << names;
    std::ofstream(dir / "save" / "210.HES", std::ios::binary) << "old game";
    // Into the save room: "save", the first slot (its name is edited), "b" and Enter.
    std::vector<std::string> script = with(FAST, {"QUENBO_NEWGAME=1", "QUENBO_ROOM=58@8000",
                                                  "QUENBO_ABSMOVES=19000:130:75,21000:100:30",
                                                  "QUENBO_CLICKS=19100,21100",
                                                  "QUENBO_KEYS=23000:b,23200:ENTER"});
    for (bool blocked : {true, false}) {
        // The slot's temporary file cannot be made while its place is taken by a folder.
        if (blocked)
            fs::create_directories(dir / "save" / "210.HES.tmp" / "x");
        else
            fs::remove_all(dir / "save" / "210.HES.tmp");
        auto start = std::chrono::steady_clock::now();
        Game g = launch(dir, script);
        std::string log = wait_for(g, {"QUENBO_ROOM: Raum 58 betreten"}, 90);
        wait_until(start, 28000);
        EXPECT_EQ(stop(g), 0) << log;
        std::string slot = read_all(dir / "save" / "210.HES");
        std::string list = read_all(dir / "save" / "209.HES");
        if (blocked) {
            EXPECT_EQ(slot, "old game");
            EXPECT_EQ(list, names);
        } else {
            // The same script without the obstacle saves: it did reach the slot above.
            EXPECT_NE(slot, "old game");
            EXPECT_EQ(list.substr(0, 5), std::string("Oldb\0", 5));
        }
    }
}

// The supermarket and the sweetheart as a process: a new game enters the supermarket by the room
// list switch, the clerk is clicked, the presents chosen, one bought and put into the slot; the
// room is left, the sweetheart's office entered, the present taken from the slot and given. The
// rooms' own handlers and panels run (no stand-in logs its name), and once the present is given
// her speech box stands over the board and the affection bar is lit.
#include "process/game_process.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// The time the room list switch logged for entering room r, or -1.
long entered_at(const std::string &log, int r)
{
    std::string head = "QUENBO_ROOM: Raum " + std::to_string(r) + " betreten bei ";
    size_t at = log.find(head);
    return at == std::string::npos ? -1 : std::atol(log.c_str() + at + head.size());
}

// The pixels of the 8-bit screenshot inside x x1..x2, y y1..y2.
std::string shot_area(const fs::path &shot, int x1, int y1, int x2, int y2)
{
    std::string bmp = read_all(shot);
    if (bmp.size() < 54)
        return {};
    uint32_t offset = 0;
    int32_t height = 0;
    std::memcpy(&offset, &bmp[10], 4);
    std::memcpy(&height, &bmp[22], 4);
    std::string area;
    for (int y = y1; y <= y2; ++y) {
        size_t row = offset + 320u * (size_t)(height > 0 ? 199 - y : y);
        if (row + (size_t)x2 >= bmp.size())
            return {};
        area += bmp.substr(row + (size_t)x1, (size_t)(x2 - x1 + 1));
    }
    return area;
}

TEST(Supermarket, a_present_is_bought_kept_and_given_to_the_sweetheart)
{
    fs::path dir = game_stage("supermarket");
    fs::path before = dir / "before.bmp", after = dir / "after.bmp";
    // The script counts from the supermarket's entry. While a present rides on the pointer the
    // hit point is its grab corner, 16 and 12 px up and left of the pointer: the slot click aims
    // at (34, 83). The sweetheart's office comes 22 s later by the clock, its steps 30 s after
    // the supermarket's entry and more.
    Game g = game_launch(dir, {"QUENBO_SPEED=8", "QUENBO_NEWGAME=1", "QUENBO_ROOM=12@8000,14@30000",
                               "QUENBO_SCRIPT_ROOM=12",
                               "QUENBO_ABSMOVES=1000:20:60,2500:100:40,4000:230:25,5500:50:95,"
                               "32000:30:80,33000:150:75",
                               "QUENBO_CLICKS=1100,2600,4100,5600,32500,33500",
                               "QUENBO_KEYS=7000:ESC,7500:ESC",
                               "QUENBO_SCREENSHOT=" + before.string() + ":31000," + after.string() + ":35000"});
    game_wait_for(g, {"QUENBO_ROOM: Raum 14 betreten"}, 120, {after});
    int status = game_stop(g);
    std::string text = read_all(g.log);
    long market = entered_at(text, 12), office = entered_at(text, 14);
    ASSERT_GE(market, 0) << text;
    ASSERT_GE(office, 0) << text;
    EXPECT_GT(office, market + 7500) << "entered before the supermarket was left";
    EXPECT_LT(office, market + 31000) << "entered after the office's first shot";
    const char *built[] = {"room_supermarket_click", "room_sweetheart_click", "room_supermarket_keep_present",
                           "room_sweetheart_keep_present", "dlg_supermarket_menu", "dlg_present_catalogue",
                           "dlg_sweetheart_panel", "dlg_sweetheart_greeting", "dlg_speech_box"};
    for (const char *name : built)
        EXPECT_EQ(text.find(std::string("not built yet: ") + name + "\n"), std::string::npos) << name;
    ASSERT_TRUE(fs::exists(before) && fs::exists(after)) << text;
    // Her speech box over the board, and the affection bar of the status panel lit a little.
    std::string board = shot_area(before, 168, 16, 311, 111), box = shot_area(after, 168, 16, 311, 111);
    std::string bar = shot_area(before, 128, 171, 173, 172), lit = shot_area(after, 128, 171, 173, 172);
    ASSERT_FALSE(board.empty() || box.empty() || bar.empty() || lit.empty());
    EXPECT_NE(board, box);
    EXPECT_NE(bar, lit) << "the present raised her affection";
    EXPECT_EQ(status, 0) << text;
    fs::remove_all(dir);
}

}  // namespace

// The film, screenplay and advertising agencies as a process: a new game enters the three rooms
// by the room list switch, and the day start, the rooms' screens and the film agency's leave
// actions run the market's own routines, not stand-ins.
#include "process/game_process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(MarketRooms, the_three_agencies_are_entered_and_draw_with_the_market_rules)
{
    std::filesystem::path dir = game_stage("market_rooms");
    Game g = game_launch(dir, {"QUENBO_SPEED=8", "QUENBO_CLOCK=8", "QUENBO_NEWGAME=1",
                               "QUENBO_ROOM=8,9,11"});
    std::string text = game_wait_for(g, {"QUENBO_ROOM: Raum 11 betreten"}, 60);
    int status = game_stop(g);
    text = read_all(g.log);
    for (const char *room : {"Raum 8 betreten", "Raum 9 betreten", "Raum 11 betreten"})
        EXPECT_NE(text.find(room), std::string::npos) << room << "\n" << text;
    const char *built[] = {"auction_daily", "auction_put_entry", "auction_bid_increment",
                           "auction_commit_bids", "auction_draw_screen", "market_take_back",
                           "market_daily_cleanup", "market_refresh_film_agency",
                           "market_refresh_ad_agency", "market_refresh_script_agency",
                           "market_pick_daily_offers", "market_draw_film_agency",
                           "market_draw_script_agency", "market_draw_ad_agency", "archive_unpack_bag",
                           "archive_draw_series_info", "archive_draw_shelf_popup",
                           "archive_film_title", "archive_series_title", "studio_rent", "studio_release"};
    for (const char *name : built)
        EXPECT_EQ(text.find(std::string("not built yet: ") + name + "\n"), std::string::npos) << name;
    EXPECT_EQ(status, 0) << text;
    std::filesystem::remove_all(dir);
}

// The field of the DAY line of day d and player p, e.g. "archive=" -> its number; -1 when absent.
long day_field(const std::string &log, int d, int p, const std::string &field)
{
    std::string head = "DAY " + std::to_string(d) + " p" + std::to_string(p) + " ";
    size_t at = log.find(head);
    if (at == std::string::npos)
        return -1;
    std::string line = log.substr(at, log.find('\n', at) - at);
    size_t f = line.find(field);
    return f == std::string::npos ? -1 : std::atol(line.c_str() + f + field.size());
}

// The dealer's first offer bought (pointer on its shelf place), carried onto the bag (the hit
// point is the carried picture's grab corner) and the room left by Escape, the script timed from
// the room's entry: the next day's line
// shows the human's archive one higher. The offers are drawn from the clock, so the first one is
// now and then a series dearer than the start money; then the dealer refuses and nothing changes,
// and the game is started again, entering the room a second and a half later each time: the
// draw follows the clock, and on a busy machine games entered at the same moment drew the same
// dear offer again and again (a click that never arrives fails every try).
TEST(MarketRooms, a_film_bought_and_bagged_in_the_film_agency_joins_the_archive)
{
    constexpr int TRIES = 6;
    bool bought = false;
    std::string logs;
    for (int t = 0; t < TRIES && !bought; ++t) {
        std::filesystem::path dir = game_stage("film_purchase");
        Game g = game_launch(dir, {"QUENBO_DAYLOG=1", "QUENBO_SPEED=8", "QUENBO_CLOCK=8",
                                   "QUENBO_NEWGAME=1",
                                   "QUENBO_ROOM=8@" + std::to_string(8000 + 1500 * t),
                                   "QUENBO_SCRIPT_ROOM=8",
                                   "QUENBO_ABSMOVES=1000:84:90,2000:233:64",
                                   "QUENBO_CLICKS=1100,2100", "QUENBO_KEYS=3000:ESCAPE"});
        std::string text = game_wait_for(g, {"DAY 2 p1 "}, 90);
        int status = game_stop(g);
        text = read_all(g.log);
        std::filesystem::remove_all(dir);
        logs += text;
        ASSERT_NE(text.find("QUENBO_ROOM: Raum 8 betreten bei "), std::string::npos) << text;
        EXPECT_EQ(status, 0) << text;
        long before = day_field(text, 1, 1, "archive=");
        long after = day_field(text, 2, 1, "archive=");
        ASSERT_GE(before, 0) << text;
        ASSERT_GE(after, before) << "a refused purchase loses nothing\n" << text;
        if (after == before)
            continue;
        EXPECT_EQ(after, before + 1) << text;
        EXPECT_LT(day_field(text, 2, 1, "money="), day_field(text, 1, 1, "money=")) << text;
        bought = true;
    }
    EXPECT_TRUE(bought) << "no affordable first offer in " << TRIES << " games\n" << logs;
}

}  // namespace

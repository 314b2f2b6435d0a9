// The film, screenplay and advertising agencies as a process: a new game enters the three rooms
// by the room list switch, and the day start, the rooms' screens and the film agency's leave
// actions run the market's own routines, not stand-ins.
#include "process/game_process.h"

#include <gtest/gtest.h>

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

}  // namespace

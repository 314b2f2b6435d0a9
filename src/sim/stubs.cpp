// Routines that the day cycle, the broadcast engine and the money rules call before their own
// modules are built: each logs its name once and does the least its callers need meanwhile.
#include "shell/stub.h"
#include "shell/types.h"
#include "sim/day_hooks.h"
#include "sim/event.h"
#include "sim/market.h"
#include "sim/news.h"
#include "sim/rival.h"
#include "sim/studio.h"

// News: no news is generated or aged; the news values stay as they stand.
void news_age(i16, i16) { QUENBO_STUB("news_age"); }
void news_generate(i16, i16) { QUENBO_STUB("news_generate"); }
void news_compute_player_value(i16) { QUENBO_STUB("news_compute_player_value"); }
void news_check_subscriptions() { QUENBO_STUB("news_check_subscriptions"); }
void news_draw_subscriptions(i16) { QUENBO_STUB("news_draw_subscriptions"); }
void news_draw_agency(i16) { QUENBO_STUB("news_draw_agency"); }

// Studios: no production ends, no studio changes hands.
void studio_hourly_jobs() { QUENBO_STUB("studio_hourly_jobs"); }
void studio_release(i16) { QUENBO_STUB("studio_release"); }
void studio_rent(i16, i16) { QUENBO_STUB("studio_rent"); }

// Markets: the offers and the auction stay as they stand; nothing is taken back.
void auction_daily() { QUENBO_STUB("auction_daily"); }
void auction_put_entry(i16, i16, i16) { QUENBO_STUB("auction_put_entry"); }
i32 auction_bid_increment(i16)
{
    QUENBO_STUB("auction_bid_increment");
    return 0;
}
void market_take_back(i16) { QUENBO_STUB("market_take_back"); }
void market_daily_cleanup() { QUENBO_STUB("market_daily_cleanup"); }
void market_refresh_film_agency() { QUENBO_STUB("market_refresh_film_agency"); }
void market_refresh_ad_agency() { QUENBO_STUB("market_refresh_ad_agency"); }
void market_refresh_script_agency() { QUENBO_STUB("market_refresh_script_agency"); }
void market_pick_daily_offers() { QUENBO_STUB("market_pick_daily_offers"); }

// Events and the award: no event, and the award is never in its collecting day.
i16 award_daily_jury()
{
    QUENBO_STUB("award_daily_jury");
    return 0;
}
void event_choose_daily() { QUENBO_STUB("event_choose_daily"); }

// Rivals: their pots are not kept and they make no plans.
void rival_add_income(i16, i32, i16) { QUENBO_STUB("rival_add_income"); }
void rival_ai_new_day() { QUENBO_STUB("rival_ai_new_day"); }
void contract_update_spot(i16, i16, i16, i16) { QUENBO_STUB("contract_update_spot"); }

// Screens the day refreshes: nothing is drawn yet.
void room_board_rebuild() { QUENBO_STUB("room_board_rebuild"); }
void infobox_load_programme_title() { QUENBO_STUB("infobox_load_programme_title"); }
void family_draw_background() { QUENBO_STUB("family_draw_background"); }
void family_draw_figure(i16) { QUENBO_STUB("family_draw_figure"); }

// Archive screens and titles the planner shows: no shelf list is drawn; the titles are the
// cached ones (empty when not cached) in new texts.
#include "sim/txt_cache.h"
#include "runtime/txt_format.h"
#include "sim/archive.h"
#include "sim/records.h"
void archive_draw_shelf_popup(i16, i16, i16, i16) { QUENBO_STUB("archive_draw_shelf_popup"); }
namespace {

char *archive_stub_title(i16 n)
{
    const char *t = programme_is_series(n) ? txt_series_title((i16)(n - PROGRAMME_SERIES_BASE))
                                           : txt_film_title(n);
    return txt_format("#s", t ? t : "");
}

}  // namespace

char *archive_film_title(i16 n)
{
    QUENBO_STUB("archive_film_title");
    return archive_stub_title(n);
}
char *archive_series_title(i16 g, i16 k, i16 player)
{
    QUENBO_STUB("archive_series_title");
    if (g < 1 || g > SHELF_SERIES || k < 0 || k >= SHELF_SLOTS || player < 1 || player > PLAYER_COUNT)
        return txt_format("");
    i16 v = library_shelves(player)->items[g][k];
    return archive_stub_title(g == SHELF_SERIES ? (i16)(PROGRAMME_SERIES_BASE + v) : v);
}

// The rivals' thinking of every frame-pump pass: they stand still.
void rival_ai_tick() { QUENBO_STUB("rival_ai_tick"); }

// The building event's actor: it does not move.
void event_step_actor() { QUENBO_STUB("event_step_actor"); }

// Room entry checks, markets, studios and stations as the room manager calls them: every door
// lets the human in, nothing is drawn and a visit commits nothing yet.
i16 event_check_room_entry(i16, i16)
{
    QUENBO_STUB("event_check_room_entry");
    return 0;
}
void news_draw_player_list(i16, i16) { QUENBO_STUB("news_draw_player_list"); }
void auction_commit_bids() { QUENBO_STUB("auction_commit_bids"); }
void auction_draw_screen(i16) { QUENBO_STUB("auction_draw_screen"); }
void market_draw_film_agency(i16) { QUENBO_STUB("market_draw_film_agency"); }
void market_draw_script_agency() { QUENBO_STUB("market_draw_script_agency"); }
void market_draw_ad_agency() { QUENBO_STUB("market_draw_ad_agency"); }
void archive_unpack_bag() { QUENBO_STUB("archive_unpack_bag"); }
void archive_draw_series_info(i16) { QUENBO_STUB("archive_draw_series_info"); }
void studio_book_visit_purchases(i16) { QUENBO_STUB("studio_book_visit_purchases"); }
void studio_draw_cast() { QUENBO_STUB("studio_draw_cast"); }
void studio_draw_props() { QUENBO_STUB("studio_draw_props"); }
void station_commit_visit(i16) { QUENBO_STUB("station_commit_visit"); }
void station_draw_coverage(i16, i16) { QUENBO_STUB("station_draw_coverage"); }
void station_draw_map_screen(i16) { QUENBO_STUB("station_draw_map_screen"); }
void station_rebuild_coverage(i16) { QUENBO_STUB("station_rebuild_coverage"); }

// A new game starts with no stock handed out and the rivals' plans as the new-game state left them.
void newgame_distribute_stock() { QUENBO_STUB("newgame_distribute_stock"); }
void rival_ai_init() { QUENBO_STUB("rival_ai_init"); }

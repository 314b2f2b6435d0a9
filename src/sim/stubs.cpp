// Routines that the day cycle, the broadcast engine and the money rules call before their own
// modules are built: each logs its name once and does the least its callers need meanwhile.
#include "shell/stub.h"
#include "shell/types.h"
#include "sim/day_hooks.h"
#include "sim/rival.h"
#include "sim/studio.h"

// Studios: no production ends.
void studio_hourly_jobs() { QUENBO_STUB("studio_hourly_jobs"); }

// Rivals' deals: they buy, sell, build and produce nothing, give no presents and sabotage no one;
// each step moves on. No transmitter work is ever due, so step 4 runs the advert passes.
#include "sim/rival_deals.h"
void rival_buy_films() { QUENBO_STUB("rival_buy_films"); }
void rival_settle_purchases() { QUENBO_STUB("rival_settle_purchases"); }
void rival_sell_films() { QUENBO_STUB("rival_sell_films"); }
void rival_buy_news() { QUENBO_STUB("rival_buy_news"); }
i16 rival_transmitter_ready()
{
    QUENBO_STUB("rival_transmitter_ready");
    return 0;
}
void rival_coverage_step() { QUENBO_STUB("rival_coverage_step"); }
void rival_site_scan() { QUENBO_STUB("rival_site_scan"); }
i16 rival_studio_plan(int)
{
    QUENBO_STUB("rival_studio_plan");
    return 0;
}
void rival_rent_studio() { QUENBO_STUB("rival_rent_studio"); }
void rival_buy_script() { QUENBO_STUB("rival_buy_script"); }
void rival_book_studio() { QUENBO_STUB("rival_book_studio"); }
void rival_cast_production() { QUENBO_STUB("rival_cast_production"); }
void rival_start_production() { QUENBO_STUB("rival_start_production"); }
i16 rival_history_quality(int)
{
    QUENBO_STUB("rival_history_quality");
    return 0;
}
void rival_buy_present() { QUENBO_STUB("rival_buy_present"); }
void rival_give_present() { QUENBO_STUB("rival_give_present"); }
void rival_sabotage() { QUENBO_STUB("rival_sabotage"); }

// No rival bids for a transmitter the human sells.
i32 rival_transmitter_bid(i16, i16, i16)
{
    QUENBO_STUB("rival_transmitter_bid");
    return -1;
}

// Screens the day refreshes: nothing is drawn yet.
void family_draw_background() { QUENBO_STUB("family_draw_background"); }
void family_draw_figure(i16) { QUENBO_STUB("family_draw_figure"); }

// Studios as the room manager calls them: nothing is drawn and a visit commits nothing yet.
// The production card asks whether an episode's roles are all chosen: none is until the
// production rules are built.
i16 script_episode_complete(i16, i16)
{
    QUENBO_STUB("script_episode_complete");
    return 0;
}
void studio_book_visit_purchases(i16) { QUENBO_STUB("studio_book_visit_purchases"); }
void studio_draw_cast() { QUENBO_STUB("studio_draw_cast"); }
void studio_draw_props() { QUENBO_STUB("studio_draw_props"); }

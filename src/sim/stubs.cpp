// Routines that the day cycle, the broadcast engine and the money rules call before their own
// modules are built: each logs its name once and does the least its callers need meanwhile.
#include "shell/stub.h"
#include "shell/types.h"
#include "sim/day_hooks.h"
#include "sim/event.h"
#include "sim/rival.h"
#include "sim/studio.h"

// Studios: no production ends.
void studio_hourly_jobs() { QUENBO_STUB("studio_hourly_jobs"); }

// Events and the award: no event, and the award is never in its collecting day.
i16 award_daily_jury()
{
    QUENBO_STUB("award_daily_jury");
    return 0;
}
void event_choose_daily() { QUENBO_STUB("event_choose_daily"); }

// Rivals: their pots are not kept and they make no plans.
void rival_add_income(i16, i32, i16) { QUENBO_STUB("rival_add_income"); }
void rival_update_spend_average(i16) { QUENBO_STUB("rival_update_spend_average"); }
void rival_ai_new_day() { QUENBO_STUB("rival_ai_new_day"); }
// No rival bids for a transmitter the human sells.
i32 rival_transmitter_bid(i16, i16, i16)
{
    QUENBO_STUB("rival_transmitter_bid");
    return -1;
}
void contract_update_spot(i16, i16, i16, i16) { QUENBO_STUB("contract_update_spot"); }

// Screens the day refreshes: nothing is drawn yet.
void infobox_load_programme_title() { QUENBO_STUB("infobox_load_programme_title"); }
void family_draw_background() { QUENBO_STUB("family_draw_background"); }
void family_draw_figure(i16) { QUENBO_STUB("family_draw_figure"); }

// The rivals' thinking of every frame-pump pass: they stand still.
void rival_ai_tick() { QUENBO_STUB("rival_ai_tick"); }

// The building event's actor: it does not move.
void event_step_actor() { QUENBO_STUB("event_step_actor"); }

// Room entry checks and studios as the room manager calls them: every door lets the
// human in, nothing is drawn and a visit commits nothing yet.
i16 event_check_room_entry(i16, i16)
{
    QUENBO_STUB("event_check_room_entry");
    return 0;
}
void studio_book_visit_purchases(i16) { QUENBO_STUB("studio_book_visit_purchases"); }
void studio_draw_cast() { QUENBO_STUB("studio_draw_cast"); }
void studio_draw_props() { QUENBO_STUB("studio_draw_props"); }

// A new game starts with no stock handed out and the rivals' plans as the new-game state left them.
void newgame_distribute_stock() { QUENBO_STUB("newgame_distribute_stock"); }
void rival_ai_init() { QUENBO_STUB("rival_ai_init"); }

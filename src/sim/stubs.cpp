// Routines that the day cycle, the broadcast engine and the money rules call before their own
// modules are built: each logs its name once and does the least its callers need meanwhile.
#include "shell/stub.h"
#include "shell/types.h"
#include "sim/day_hooks.h"
#include "sim/rival.h"
#include "sim/studio.h"

// Studios: no production ends.
void studio_hourly_jobs() { QUENBO_STUB("studio_hourly_jobs"); }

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

// Studios as the room manager calls them: nothing is drawn and a visit commits nothing yet.
void studio_book_visit_purchases(i16) { QUENBO_STUB("studio_book_visit_purchases"); }
void studio_draw_cast() { QUENBO_STUB("studio_draw_cast"); }
void studio_draw_props() { QUENBO_STUB("studio_draw_props"); }

// A new game starts with the rivals' plans as the new-game state left them.
void rival_ai_init() { QUENBO_STUB("rival_ai_init"); }

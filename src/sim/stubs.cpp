// Routines that the day cycle, the broadcast engine and the money rules call before their own
// modules are built: each logs its name once and does the least its callers need meanwhile.
#include "runtime/seg.h"
#include "shell/stub.h"
#include "shell/types.h"
#include "sim/day_hooks.h"
#include "sim/finance.h"
#include "sim/records.h"
#include "sim/studio.h"

// Studios: no production ends.
void studio_hourly_jobs() { QUENBO_STUB("studio_hourly_jobs"); }

// Studio production as the rivals' studio work calls it: a screenplay has one episode, no
// candidate fits, and no shopping list or production can be made yet.
i16 script_episode_count(i16)
{
    QUENBO_STUB("script_episode_count");
    return 1;
}
i16 studio_cast_match_percent(i16, i16, i16, i16)
{
    QUENBO_STUB("studio_cast_match_percent");
    return 0;
}
i16 studio_new_shopping_list(i16)
{
    QUENBO_STUB("studio_new_shopping_list");
    return 0;
}
i16 studio_start_production(i16)
{
    QUENBO_STUB("studio_start_production");
    return 0;
}

// Screens the day refreshes: nothing is drawn yet.
void family_draw_background() { QUENBO_STUB("family_draw_background"); }
void family_draw_figure(i16) { QUENBO_STUB("family_draw_figure"); }

// Studios as the room manager calls them: nothing is drawn. The production card asks whether an
// episode's roles are all chosen: none is until the production rules are built.
i16 script_episode_complete(i16, i16)
{
    QUENBO_STUB("script_episode_complete");
    return 0;
}
// Of a supermarket visit only the present is made final (its mark goes, its price is booked);
// the list's choices stay unbooked until the production rules are built.
void studio_book_visit_purchases(i16 p)
{
    QUENBO_STUB("studio_book_visit_purchases");
    u32 at = CARRIED_PRESENT + (u32)p;
    i16 v = seg_i8(at);
    if (v <= 100)
        return;
    seg_set_i8(at, (i8)(v - 100));
    if (v - 100 <= PRESENT_COUNT)
        finance_add_statistic(STAT_PRESENTS, present_record(v - 100)->price);
}
void studio_draw_cast() { QUENBO_STUB("studio_draw_cast"); }
void studio_draw_props() { QUENBO_STUB("studio_draw_props"); }

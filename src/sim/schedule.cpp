// Planner rules the day cycle runs: the programme covering a slot, the daily shift and the
// still-scheduled flags.
#include "sim/schedule.h"

#include "runtime/clock.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "sim/day.h"
#include "sim/records.h"

#include <cstring>

i16 schedule_programme_start(int p, int s)
{
    const ScheduleGrid *g = schedule_grid(p);
    // Walk back, never past cell 1: a continuation with no start above it covers nothing.
    while (s >= 1 && g->programme[s] == PROGRAMME_CONTINUATION)
        --s;
    return s >= 1 ? g->programme[s] : (i16)0;
}

void schedule_start_day()
{
    seg_set_u8(SCHEDULE_DAY_BYTE, 0);
    seg_set_i16(LAST_HOUR_SLOT, 0);
    std::memmove(seg_ptr(SCHEDULE_YESTERDAY), seg_ptr(SCHEDULE_GRIDS), 4 * sizeof(ScheduleGrid));
    for (int p = 1; p <= PLAYER_COUNT; ++p) {
        ScheduleGrid *g = schedule_grid(p);
        for (int s = SLOT_LAST_BROADCAST + 1; s <= SLOT_LAST_TOMORROW; ++s) {
            int t = s - SLOT_LAST_BROADCAST;
            g->programme[t] = g->programme[s];
            g->episode[t] = g->episode[s];
            g->advert[t] = g->advert[s];
            g->programme[s] = 0;
            g->episode[s] = 0;
            g->advert[s] = 0;
        }
    }
    game_var_set(GAME_VAR_BOSS_REVIEW_STEP, 0);
    game_var_set(GAME_VAR_EVENT_ROOM, 0);
}

void schedule_mark_planned()
{
    for (int f = 1; f <= FILM_COUNT; ++f)
        film_record(f)->status_flags &= (u8)~FILM_SCHEDULED;
    for (int n = 1; n <= SERIES_COUNT; ++n)
        series_record(n)->status_flags &= (u8)~FILM_SCHEDULED;
    int first = clock_hour_slot();
    if (seg_i16(GAME_MINUTE) >= 55)
        ++first;
    for (int p = 1; p <= PLAYER_COUNT; ++p) {
        const ScheduleGrid *g = schedule_grid(p);
        int s = first;
        while (s > 1 && s <= SLOT_LAST_TOMORROW && g->programme[s] == PROGRAMME_CONTINUATION)
            --s;
        // Slots before 18:00 (0) start at cell 1; hours after 01:00 have no cells left.
        for (s = s < 1 ? 1 : s; s <= SLOT_LAST_TOMORROW; ++s) {
            i16 v = g->programme[s];
            if (programme_is_film(v) && v <= FILM_COUNT)
                film_record(v)->status_flags |= FILM_SCHEDULED;
            else if (programme_is_series(v) && v - PROGRAMME_SERIES_BASE <= SERIES_COUNT)
                series_record(v - PROGRAMME_SERIES_BASE)->status_flags |= FILM_SCHEDULED;
        }
    }
}

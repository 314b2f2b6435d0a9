// Planner rules that change a grid: placing programmes and adverts, clearing blocks.
#include "sim/planner.h"

#include "runtime/clock.h"
#include "runtime/gfx_draw.h"
#include "runtime/seg.h"
#include "sim/day.h"
#include "sim/records.h"
#include "sim/schedule.h"
#include "ui/ui_popup.h"
#include "ui/ui_widgets.h"

int planner_programme_hours(int n)
{
    if (!programme_exists(n))
        return 0;
    if (programme_is_series(n))
        return series_record(n - PROGRAMME_SERIES_BASE)->length;
    return film_record(n)->length;
}

i16 planner_shelf_programme(int p, int g, int k)
{
    if (g < 1 || g > SHELF_SERIES || k < 0 || k >= SHELF_SLOTS)
        return 0;
    i16 v = library_shelves(p)->items[g][k];
    if (v == 0)
        return 0;
    return g == SHELF_SERIES ? (i16)(PROGRAMME_SERIES_BASE + v) : v;
}

namespace {

// The rules in their order; 1 when the item may go to slot s, else 0 with its warning shown.
i16 place_allowed(i16 item, int s, int hours)
{
    i16 now = clock_hour_slot();
    i16 minute = seg_i16(GAME_MINUTE);
    if (s < now || (s == now && minute > 54)) {
        ui_warning(TEXT_SLOT_OVER);
        return 0;
    }
    if (s == now && minute > 5) {
        ui_warning(TEXT_SLOT_ON_AIR);
        return 0;
    }
    int end = s + hours;
    int last_end = s <= SLOT_LAST_BROADCAST ? SLOT_LAST_BROADCAST + 1 : SLOT_LAST_TOMORROW + 1;
    if (programme_is_film(item) && film_record(item)->genre == GENRE_LIVE) {
        const FilmRecord *f = film_record(item);
        i16 day = seg_i16(GAME_DAY);
        int want_day = s <= SLOT_LAST_BROADCAST ? day : day + 1;
        if (f->live_slot != (s - 1) % 7 + 1 || f->live_day != want_day) {
            if (end > last_end)
                ui_warning(TEXT_ENDS_AT_1AM);
            return 0;
        }
    }
    if (end > last_end) {
        ui_warning(TEXT_ENDS_AT_1AM);
        return 0;
    }
    return 1;
}

// Removes the programme starting at cell t and the continuation cells directly below it.
void remove_block(ScheduleGrid *g, int t)
{
    g->programme[t] = 0;
    g->episode[t] = 0;
    for (++t; t <= SLOT_LAST_TOMORROW && g->programme[t] == PROGRAMME_CONTINUATION; ++t) {
        g->programme[t] = 0;
        g->episode[t] = 0;
    }
}

i16 place_programme(int k, int gshelf, int s, int p)
{
    if (s < 1 || s > SLOT_LAST_TOMORROW)
        return 0;
    ScheduleGrid *g = schedule_grid(p);
    if (g->programme[s] == PROGRAMME_CONTINUATION)
        return 0;
    i16 item = planner_shelf_programme(p, gshelf, k);
    // An empty place or a number without a record has nothing to place.
    int hours = planner_programme_hours(item);
    if (hours == 0)
        return 0;
    if (!place_allowed(item, s, hours))
        return 0;
    int end = s + hours;
    for (int t = s; t < end; ++t)
        if (g->programme[t] >= 1 && g->programme[t] <= 2000)
            remove_block(g, t);
    g->programme[s] = item;
    g->episode[s] = 0;
    for (int t = s + 1; t < end; ++t)
        g->programme[t] = PROGRAMME_CONTINUATION;
    return 1;
}

}  // namespace

i16 schedule_place_programme(int k, int g, int s, int p)
{
    i16 placed = place_programme(k, g, s, p);
    schedule_mark_planned();
    return placed;
}

i16 schedule_place_advert(int j, int s, int p)
{
    // Entries beyond the list would be another player's: treated as empty.
    if (j < 0 || j >= CONTRACT_LIST_SLOTS || s < 1 || s > SLOT_LAST_TOMORROW)
        return 0;
    i16 c = contract_list_entry(p, j + 1)->contract;
    if (c == 0)
        return 0;
    schedule_grid(p)->advert[s] = c;
    return 1;
}

i16 schedule_clear_block(int p, int s)
{
    if (s < 1 || s > SLOT_LAST_TOMORROW)
        return (i16)s;
    ScheduleGrid *g = schedule_grid(p);
    // The walk back stops at cell 1 even under a continuation with no start above it.
    while (s > 1 && g->programme[s] == PROGRAMME_CONTINUATION)
        --s;
    g->programme[s] = 0;
    g->episode[s] = 0;
    for (++s; s <= SLOT_LAST_TOMORROW && g->programme[s] == PROGRAMME_CONTINUATION; ++s) {
        g->programme[s] = 0;
        g->episode[s] = 0;
    }
    return (i16)s;
}

i16 schedule_clear_forward(int p, int start)
{
    if (start < 1 || start > SLOT_LAST_TOMORROW)
        return (i16)start;
    ScheduleGrid *g = schedule_grid(p);
    g->programme[start] = 0;
    int s = start + 1;
    for (; s <= SLOT_LAST_TOMORROW && g->programme[s] == PROGRAMME_CONTINUATION; ++s)
        g->programme[s] = 0;
    return (i16)s;
}

// The rival's office step: live shows, the contract walk and the slot filling.
#include "sim/rival_office.h"

#include "runtime/clock.h"
#include "sim/day.h"
#include "sim/planner.h"
#include "sim/records.h"
#include "sim/rival.h"
#include "sim/rival_advert.h"
#include "sim/rival_estimate.h"
#include "sim/rival_polish.h"
#include "sim/schedule.h"

namespace {

constexpr int LOCAL_ADULT_LAST = 3;
constexpr int SHELF_LIVE = GENRE_LIVE;

// A library item as the slot filling weighs it. The shelf and place lead back to it when it is
// scheduled, and item 0 marks an entry without a usable record.
struct Candidate {
    int shelf = 0, place = 0;
    i16 item = 0;
    int hours = 0, t = 0, genre = 0;
};

bool series_on_day(int p, i16 item, int a)
{
    const ScheduleGrid *g = schedule_grid(p);
    for (int s = rival_day_first(a); s <= rival_day_last(a); ++s)
        if (g->programme[s] == item)
            return true;
    return false;
}

// The slot filling's basic rejections for one item at slot a of free run j; `empty_found`
// carries the search for an empty cell beside the block from candidate to candidate.
bool survives(int p, const Candidate &c, int a, int d, int j, int *empty_found)
{
    int yt = rival_yesterday_topicality(p);
    bool film = programme_is_film(c.item);
    if (film) {
        const FilmRecord *f = film_record(c.item);
        // Live shows are tied to their own hour, so rival_schedule_live_shows places them and the
        // filling passes them over.
        if (f->genre == GENRE_LIVE)
            return false;
        // The first open slot d is exempt from this rule and the next: a film already scheduled,
        // or an adult film in local slots 1 to 3, may still fill it.
        if (a != d && (f->status_flags & FILM_SCHEDULED))
            return false;
        if (a != d && (f->status_flags & FILM_ADULT) && rival_local_slot(a) <= LOCAL_ADULT_LAST)
            return false;
    } else if (series_on_day(p, c.item, a)) {
        return false;
    }
    if (c.hours > j || c.hours < 1)
        return false;
    if (c.hours % 2 == 0)
        return true;
    // Blocks of odd length are tallied per day, slots up to 7 apart from the later ones. At 0 a
    // film must reach yesterday's topicality, at 2, 4 and so on the item passes, and at an odd
    // tally the stricter tests below apply.
    int u = seg_u8(rival_odd_blocks_at(a <= 7 ? 0 : 1, p));
    if (u == 0)
        return !(film && c.t < yt);
    if (u % 2 == 0)
        return true;
    if (c.t < yt)
        return false;
    if (*empty_found == 0) {
        const ScheduleGrid *g = schedule_grid(p);
        for (int s = rival_day_first(a); s <= rival_day_last(a); ++s)
            if ((s < a || s >= a + c.hours) && g->programme[s] == 0)
                *empty_found = 1;
    }
    // The count of short items includes a one-hour candidate not yet scheduled, hence its limit is
    // one higher. At an odd tally, a 3-hour item for slots 5 to 7 with slot 3 empty is refused
    // while two short items are left and accepted with three.
    int short_limit = c.hours == 1 ? 3 : 2;
    return !(*empty_found && rival_count_short_items() <= short_limit);
}

Candidate candidate(int p, int g, int k, int a)
{
    Candidate c;
    c.shelf = g;
    c.place = k;
    c.item = planner_shelf_programme(p, g, k);
    if (programme_is_film(c.item) && c.item <= FILM_COUNT) {
        const FilmRecord *f = film_record(c.item);
        c.hours = f->length;
        c.t = f->topicality;
        c.genre = f->genre;
    } else if (programme_is_series(c.item) && c.item - PROGRAMME_SERIES_BASE <= SERIES_COUNT) {
        const SeriesRecord *r = series_record(c.item - PROGRAMME_SERIES_BASE);
        c.hours = r->length;
        i16 e = schedule_predict_episode(p, c.item - PROGRAMME_SERIES_BASE, a);
        c.t = e >= 1 && e <= 10 ? r->episodes[e].topicality : 0;
        c.genre = r->category + 10;
    } else {
        c.item = 0;
    }
    return c;
}

// The demand-weighted topicality of the choice, in 16 bits as the game compares it.
i16 weighted(const Candidate &c, int i) { return (i16)(genre_demand(c.genre, i) * c.t); }

void fill_slot(int p, int a, int d)
{
    int j = rival_free_run(p, a);
    int i = rival_local_slot(a);
    int empty_found = 0;
    Candidate best;
    bool have_best = false;
    i32 min_viewers = rival_advert_need(p)->min_viewers;
    const LibraryShelves *lib = library_shelves(p);
    for (int g = 1; g <= SHELF_SERIES; ++g) {
        int count = lib->count[g] < SHELF_SLOTS ? lib->count[g] : SHELF_SLOTS;
        for (int k = 0; k < count; ++k) {
            Candidate c = candidate(p, g, k, a);
            if (c.item == 0 || !survives(p, c, a, d, j, &empty_found))
                continue;
            // The first survivor is kept even if it misses the viewers or the genre, so the slot
            // still gets a programme when nothing meets the advert's needs.
            if (!have_best) {
                best = c;
                have_best = true;
            }
            // Equal weight favours the later item. One that passes here and fills the free run
            // exactly ends the search at once, so items after it are not compared.
            if (rival_estimate_audience(a, c.item, ESTIMATE_VIEWERS) > min_viewers &&
                rival_genre_accepted(c.genre) && weighted(c, i) >= weighted(best, i)) {
                best = c;
                if (c.hours == j)
                    goto place;
            }
        }
    }
place:
    if (!have_best)
        return;
    // The tally rises only when the placement succeeds, because survives reads it for the day's
    // later slots.
    if (schedule_place_programme(best.place, best.shelf, a, p) && best.hours % 2 == 1) {
        u32 at = rival_odd_blocks_at(a <= 7 ? 0 : 1, p);
        seg_set_u8(at, (u8)(seg_u8(at) + 1));
    }
}

void end_filling(int ai)
{
    rival_set_counter(ai, 0);
    rival_ai_next_step();
}

}  // namespace

int rival_first_open_slot()
{
    // From minute 6 the current slot counts as closed: slot 3 is still open at minute 5, but at
    // minute 6 the answer is 4.
    int s = clock_hour_slot() + (seg_i16(GAME_MINUTE) > 5 ? 1 : 0);
    return s < 1 ? 1 : s;
}

int rival_genre_accepted(int g)
{
    if (g < 1 || g > 16)
        return 0;
    return (rival_advert_need(rival_player(rival_current()))->genre_mask >> (g - 1)) & 1;
}

int rival_free_run(int p, int s)
{
    const ScheduleGrid *g = schedule_grid(p);
    int n = 0;
    // The run ends with the day of s, so a block sized by it cannot cross into the next day. A
    // taken s gives 0.
    for (int t = s; t <= rival_day_last(s) && g->programme[t] == 0; ++t)
        ++n;
    return n;
}

void rival_office_step()
{
    int ai = rival_current();
    int p = rival_player(ai);
    int c = seg_i16(CONTRACT_COUNTS + 2u * (u32)p);
    int s0 = rival_first_open_slot();
    schedule_mark_planned();
    rival_schedule_live_shows();
    // The range test on s0 must precede the grid read. The counter also keeps filling going across
    // calls: open slots start at 1, so it is nonzero from the first filling call until end_filling
    // clears it.
    if (rival_contracts_satisfied() || s0 > SLOT_LAST_TOMORROW ||
        schedule_grid(p)->programme[s0] == 0 || rival_counter(ai) != 0) {
        rival_plan_programme();
        return;
    }
    int j = rival_substate(ai);
    if (j >= 0 && j < c && j < CONTRACT_LIST_SLOTS) {
        i16 k = contract_list_entry(p, j + 1)->contract;
        const RivalSpotCounter *n = rival_spot_counter_of(p, j);
        i8 placed = (i8)(n->placed_today + n->placed_tomorrow);
        i8 need = (i8)(n->need_today + n->need_tomorrow);
        if (k >= 1 && k <= CONTRACT_COUNT && advert_min_viewers(ad_contract(k)->level) > 0 && placed < need)
            rival_place_for_contract(j, need);
    }
    // One call serves one contract. With two contracts, substates 0 and 1 are served in turn and
    // the second call ends the step; with none, the first call ends it.
    rival_set_substate(ai, (i16)(j + 1));
    if (j + 1 >= c) {
        rival_set_substate(ai, 0);
        rival_ai_next_step();
    }
}

void rival_schedule_live_shows()
{
    int p = rival_player(rival_current());
    const LibraryShelves *lib = library_shelves(p);
    i16 day = seg_i16(GAME_DAY);
    int first = rival_first_open_slot();
    int count = lib->count[SHELF_LIVE] < SHELF_SLOTS ? lib->count[SHELF_LIVE] : SHELF_SLOTS;
    for (int k = 0; k < count; ++k) {
        i16 n = lib->items[SHELF_LIVE][k];
        if (!programme_is_film(n) || n > FILM_COUNT)
            continue;
        const FilmRecord *f = film_record(n);
        if (f->status_flags & FILM_SCHEDULED)
            continue;
        // Slot 3 of tomorrow becomes cell 10. Any other day gives 0, which the next test refuses
        // because first is at least 1.
        int cell = f->live_day == day ? f->live_slot : f->live_day == day + 1 ? f->live_slot + 7 : 0;
        // A live hour already begun or past, or a show running past 1 AM, cannot be placed: the
        // planner would only warn the human, tick after tick.
        if (cell < first || cell > SLOT_LAST_TOMORROW || f->live_slot < 1 || f->live_slot > 7 ||
            cell + f->length - 1 > rival_day_last(cell))
            continue;
        ScheduleGrid *g = schedule_grid(p);
        if (g->programme[cell] == PROGRAMME_CONTINUATION) {
            // If the cell lies inside a block, clearing starts from the block's first cell: for
            // cell 10 in a block begun at 9, t ends at 9.
            int t = cell;
            while (t > 1 && g->programme[t] == PROGRAMME_CONTINUATION)
                --t;
            schedule_clear_forward(p, t);
        }
        schedule_place_programme(k, SHELF_LIVE, cell, p);
        schedule_mark_planned();
    }
}

void rival_plan_programme()
{
    int ai = rival_current();
    int p = rival_player(ai);
    int d = rival_first_open_slot();
    // The counter is the next slot to fill. If the clock has overtaken it since the last call, it
    // jumps forward to the first open slot.
    if (rival_counter(ai) < d)
        rival_set_counter(ai, (i16)d);
    if (rival_counter(ai) > SLOT_LAST_TOMORROW) {
        end_filling(ai);
        return;
    }
    int a = rival_counter(ai);
    if (schedule_grid(p)->programme[a] == 0)
        fill_slot(p, a, d);
    // The counter advances even when nothing could be placed, so one unfillable slot does not hold
    // up the rest.
    rival_set_counter(ai, (i16)(a + 1));
    if (a + 1 > SLOT_LAST_TOMORROW)
        end_filling(ai);
}

int rival_count_short_items()
{
    int p = rival_player(rival_current());
    const LibraryShelves *lib = library_shelves(p);
    int n = 0;
    for (int g = 1; g <= SHELF_SERIES; ++g) {
        int count = lib->count[g] < SHELF_SLOTS ? lib->count[g] : SHELF_SLOTS;
        for (int k = 0; k < count; ++k) {
            i16 item = planner_shelf_programme(p, g, k);
            if (programme_is_film(item) && item <= FILM_COUNT) {
                const FilmRecord *f = film_record(item);
                n += f->length == 1 && !(f->status_flags & FILM_SCHEDULED);
            } else if (programme_is_series(item) && item - PROGRAMME_SERIES_BASE <= SERIES_COUNT) {
                const SeriesRecord *r = series_record(item - PROGRAMME_SERIES_BASE);
                n += r->length == 1 && !(r->status_flags & FILM_SCHEDULED);
            }
        }
    }
    return n;
}

int rival_free_slots(i16 *list, int hours)
{
    int p = rival_player(rival_current());
    int n = 0;
    // Starts may overlap: with slots 5 to 7 free, 2 hours lists both 5 and 6. The list is written
    // without a size check, so the caller must provide room for SLOT_LAST_TOMORROW entries.
    for (int s = rival_first_open_slot(); s <= SLOT_LAST_TOMORROW; ++s)
        if (rival_free_run(p, s) >= hours && hours >= 1)
            list[n++] = (i16)s;
    return n;
}

// Placing for contracts, repairing weak films and polishing the rank of the rival's hours.
#include "sim/rival_polish.h"

#include "sim/broadcast.h"
#include "sim/day.h"
#include "sim/planner.h"
#include "sim/records.h"
#include "sim/rival.h"
#include "sim/rival_advert.h"
#include "sim/rival_estimate.h"
#include "sim/rival_office.h"
#include "sim/schedule.h"

namespace {

// Reworks the current rival's programme grid in three ways, taking candidates from its library
// shelves and judging them by estimated audience or rank. Contract placing fills free runs and
// books the spots at once. Repair swaps a weak film after taking the adverts out of its block,
// while polishing swaps a programme under its adverts, so the newcomer must suit their contract.
// The scheduled flag on film and series records keeps a programme from being picked twice. Player,
// slot and difficulty come from shared game state, so the current rival must be set before a call.
constexpr int LOCAL_ADULT_LAST = 3;
constexpr int FILM_SHELF_LAST = 10;

// Capped at SHELF_SLOTS, so loops that index a shelf stay within its slots whatever count is
// stored.
int shelf_count(int p, int g)
{
    int n = library_shelves(p)->count[g];
    return n < SHELF_SLOTS ? n : SHELF_SLOTS;
}

bool scheduled(i16 item)
{
    if (programme_is_film(item) && item <= FILM_COUNT)
        return film_record(item)->status_flags & FILM_SCHEDULED;
    if (programme_is_series(item) && item - PROGRAMME_SERIES_BASE <= SERIES_COUNT)
        return series_record(item - PROGRAMME_SERIES_BASE)->status_flags & FILM_SCHEDULED;
    // An item that is neither a film nor a series in range counts as scheduled, which makes the
    // callers pass over it.
    return true;
}

int genre_of(i16 item)
{
    if (programme_is_film(item) && item <= FILM_COUNT)
        return film_record(item)->genre;
    // Series categories are shifted by 10 to keep them apart from low film genres: category 2
    // gives 12.
    if (programme_is_series(item) && item - PROGRAMME_SERIES_BASE <= SERIES_COUNT)
        return series_record(item - PROGRAMME_SERIES_BASE)->category + 10;
    return 0;
}

// A film that may not go to slot s: a live film, or an adult one before the late hours.
bool barred_film(i16 item, int s)
{
    if (!programme_is_film(item) || item > FILM_COUNT)
        return false;
    const FilmRecord *f = film_record(item);
    return f->genre == GENRE_LIVE ||
           ((f->status_flags & FILM_ADULT) && rival_local_slot(s) <= LOCAL_ADULT_LAST);
}

// Takes the adverts out of the block's cells; 0 when one of them belongs to a contract already
// complete (it stays, and the block must stay too).
bool clear_block_adverts(int p, int s, int hours)
{
    ScheduleGrid *g = schedule_grid(p);
    bool free = true;
    for (int t = s; t < s + hours && t <= SLOT_LAST_TOMORROW; ++t) {
        int j = rival_list_index(p, g->advert[t]);
        if (j < 0)
            continue;
        if (rival_spot_counter_of(p, j)->flags & SPOT_COMPLETE) {
            // The loop carries on past this advert, so the block's removable adverts are gone even
            // when the result is 0.
            free = false;
            continue;
        }
        g->advert[t] = 0;
        contract_update_spot((i16)t, (i16)j, 0, (i16)p);
    }
    return free;
}

// One film of shelves 1..10 for the weak film f at slot s; `flag` as the repair keeps it.
void repair_slot(int p, int s, i16 f, i32 v, bool *flag)
{
    int yt = rival_yesterday_topicality(p);
    const FilmRecord *cur = film_record(f);
    for (int g = 1; g <= FILM_SHELF_LAST && *flag; ++g)
        for (int k = 0; k < shelf_count(p, g) && *flag; ++k) {
            i16 x = planner_shelf_programme(p, g, k);
            if (!programme_is_film(x) || x > FILM_COUNT)
                continue;
            // v is the estimate for what stands at s now. While the present film's genre is
            // accepted, a candidate drawing fewer viewers ends the search: with v = 500, one at
            // 400 does. The caller keeps the flag, so later slots are not repaired either.
            if (rival_estimate_audience(s, x, ESTIMATE_VIEWERS) < v && rival_genre_accepted(cur->genre))
                *flag = false;
            const FilmRecord *r = film_record(x);
            // Equal length lets the new film take the same cells as the old one. Topicality must
            // be above yesterday's; a tie is refused.
            if (!*flag || r->topicality <= yt || (r->status_flags & FILM_SCHEDULED) ||
                r->length != cur->length || !rival_genre_accepted(r->genre))
                continue;
            if (!clear_block_adverts(p, s, cur->length)) {
                *flag = false;
                return;
            }
            schedule_clear_block(p, s);
            schedule_place_programme(k, g, s, p);
            return;
        }
}

// For an empty cell this is the free run from s; otherwise it is the start cell plus the
// continuation cells after it, stopping at the end of the day. A start followed by two
// continuations gives 3.
int block_length(int p, int s)
{
    const ScheduleGrid *g = schedule_grid(p);
    if (g->programme[s] == 0)
        return rival_free_run(p, s);
    int n = 1;
    while (s + n <= rival_day_last(s) && g->programme[s + n] == PROGRAMME_CONTINUATION)
        ++n;
    return n;
}

// Counts the hours whose estimated rank is at or below limit, lower being better. Item 0 asks
// about the programme already in the grid. Ranks 1, 3 and 2 with limit 2 give 2.
int ranked_within(int s, int length, i16 item, int limit)
{
    int n = 0;
    for (int t = s; t < s + length; ++t)
        n += rival_estimate_audience(t, item, ESTIMATE_RANK) <= limit;
    return n;
}

// The contract of the first advert in the block, 0 for none.
int block_contract(int p, int s, int length)
{
    const ScheduleGrid *g = schedule_grid(p);
    for (int t = s; t < s + length; ++t)
        if (g->advert[t] >= 1 && g->advert[t] <= CONTRACT_COUNT)
            return g->advert[t];
    return 0;
}

// Replaces the programme starting at s with the unscheduled one of the same hours that brings the
// most hours of the block within limit. Empty cells and continuation cells are left alone.
void polish_pass(int p, int s, int limit)
{
    const ScheduleGrid *grid = schedule_grid(p);
    if (grid->programme[s] == PROGRAMME_CONTINUATION)
        return;
    int length = block_length(p, s);
    int have = ranked_within(s, length, 0, limit);
    i16 current = grid->programme[s];
    if (have >= length || current == 0)
        return;
    int hours = planner_programme_hours(current);
    int contract = block_contract(p, s, length);
    int best_g = 0, best_k = 0, best = have;
    for (int g = 1; g <= SHELF_SERIES; ++g)
        for (int k = 0; k < shelf_count(p, g); ++k) {
            i16 x = planner_shelf_programme(p, g, k);
            if (x == 0 || scheduled(x) || planner_programme_hours(x) != hours || barred_film(x, s))
                continue;
            // The adverts stay in their cells here, so the new programme must match the target of
            // the block's first contract.
            if (contract != 0 && !contract_target_matches(contract, genre_of(x)))
                continue;
            int got = ranked_within(s, length, x, limit);
            // Strictly more hours are needed, so a tie keeps the present programme or the earlier
            // candidate.
            if (got > best) {
                best = got;
                best_g = g;
                best_k = k;
            }
        }
    if (best_g != 0) {
        schedule_place_programme(best_k, best_g, s, p);
        schedule_mark_planned();
    }
}

}  // namespace

void rival_place_for_contract(int j, int n)
{
    int p = rival_player(rival_current());
    if (j < 0 || j >= CONTRACT_LIST_SLOTS)
        return;
    // j counts from 0, while the contract list entries count from 1.
    i16 c = contract_list_entry(p, j + 1)->contract;
    if (c < 1 || c > CONTRACT_COUNT)
        return;
    i32 need = advert_min_viewers(ad_contract(c)->level);
    for (int g = 1; g <= SHELF_SERIES; ++g) {
        int count = shelf_count(p, g);
        // The last programme of the shelf stands for all of it: if that one does not fit the
        // contract, the whole shelf is skipped.
        if (count == 0 || !rival_contract_fits_slot(planner_shelf_programme(p, g, count - 1), c, 1))
            continue;
        for (int k = 0; k < count; ++k) {
            i16 item = planner_shelf_programme(p, g, k);
            // The complete flag is read again for each programme because the spots placed below
            // may have finished the contract.
            if ((rival_spot_counter_of(p, j)->flags & SPOT_COMPLETE) || item == 0 || scheduled(item))
                continue;
            int h = planner_programme_hours(item);
            i16 slots[SLOT_LAST_TOMORROW];
            int m = rival_free_slots(slots, h);
            for (int i = 0; i < m; ++i) {
                int s = slots[i];
                if (rival_estimate_audience(s, item, ESTIMATE_VIEWERS) < need || barred_film(item, s))
                    continue;
                // Whole programmes are counted, so the target can be overshot: n = 3 with two-hour
                // programmes goes to 1, then to -1, and stops after four hours.
                n -= h;
                schedule_place_programme(k, g, s, p);
                rival_place_spots(j, s, s + h - 1);
                if (n <= 0)
                    return;
                // The programme now has its slot; go on to the next one on the shelf.
                break;
            }
        }
    }
}

void rival_repair_slots()
{
    int p = rival_player(rival_current());
    int first = rival_first_open_slot();
    bool flag = true;
    i32 min_viewers = rival_advert_need(p)->min_viewers;
    int yt = rival_yesterday_topicality(p);
    // Starts one slot after the first open one, which is therefore not repaired.
    for (int s = first + 1; s <= SLOT_LAST_TOMORROW; ++s) {
        i16 f = schedule_grid(p)->programme[s];
        if (!programme_is_film(f) || f > FILM_COUNT || film_record(f)->genre == GENRE_LIVE)
            continue;
        i32 v = rival_estimate_audience(s, 0, ESTIMATE_VIEWERS);
        const FilmRecord *r = film_record(f);
        // A film stays only if it passes all three tests; failing one makes it weak.
        if (r->topicality >= yt && rival_genre_accepted(r->genre) && v >= min_viewers)
            continue;
        if (flag)
            repair_slot(p, s, f, v, &flag);
    }
}

void rival_polish_schedule()
{
    int ai = rival_current();
    int p = rival_player(ai);
    int s = rival_substate(ai);
    int difficulty = game_var(GAME_VAR_DIFFICULTY);
    if (s < 1 || s > SLOT_LAST_TOMORROW || s < clock_first_open_programme_slot() || difficulty == 1)
        return;
    // Difficulty 2 makes one pass with limit 2; difficulty 3 adds a second with limit 1, which
    // works on the grid as the first pass left it.
    for (int v = 2; v <= difficulty; ++v)
        polish_pass(p, s, 4 - v);
}

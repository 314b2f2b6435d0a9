// The advert passes of plan step 4 over the rival's open advert cells.
#include "sim/rival_advert_pass.h"

#include "sim/day.h"
#include "sim/planner.h"
#include "sim/records.h"
#include "sim/rival.h"
#include "sim/rival_advert.h"
#include "sim/rival_estimate.h"

namespace {

// Decides which contract's spot goes in each advert cell of the current rival, from today's open
// slots to the end of tomorrow, by holding the estimated viewers of a slot against the minimum
// each contract demands. One pass drops or swaps placed spots, one fills empty cells, and one
// pulls later spots forward, exchanges them and then forces spots for contracts near their
// deadline. The grid stores contract numbers while the counters go by 0-based list index, so cells
// are translated through rival_list_index. Each change to a cell is paired with
// contract_update_spot, which keeps the counters in step with the grid.
constexpr int MODE_EMPTY = 1;
constexpr int MODE_FOREIGN = 2;

int current_player() { return rival_player(rival_current()); }
i16 list_count(int p) { return seg_i16(CONTRACT_COUNTS + 2u * (u32)p); }

// The first advert cell the check and fill passes may still change.
int first_open_advert()
{
    int s = clock_hour_slot() + (seg_i16(GAME_MINUTE) > 55 ? 1 : 0);
    return s < 1 ? 1 : s;
}

// Programme 0 means the schedule as it stands; for the slot on air past minute 4 this gives the
// audience record's viewers instead of an estimate.
i32 v_of(int s) { return rival_estimate_audience(s, 0, ESTIMATE_VIEWERS); }

// An entry without a valid contract number yields 0. The index j is 0-based here, but
// contract_list_entry counts from 1.
i32 min_of_entry(int p, int j)
{
    i16 c = contract_list_entry(p, j + 1)->contract;
    return c >= 1 && c <= CONTRACT_COUNT ? advert_min_viewers(ad_contract(c)->level) : 0;
}

bool complete(int p, int j) { return rival_spot_counter_of(p, j)->flags & SPOT_COMPLETE; }

bool needs_on_day(int p, int j, int s)
{
    const RivalSpotCounter *n = rival_spot_counter_of(p, j);
    return s <= SLOT_LAST_BROADCAST ? n->placed_today < n->need_today : n->placed_tomorrow < n->need_tomorrow;
}

bool over_on_day(int p, int j, int s)
{
    const RivalSpotCounter *n = rival_spot_counter_of(p, j);
    return s <= SLOT_LAST_BROADCAST ? n->placed_today > n->need_today : n->placed_tomorrow > n->need_tomorrow;
}

// Moves the spot of entry j from slot `from` to slot `to` (counters for both).
void move_spot(int p, int j, int from, int to)
{
    // Only the destination cell is written, so the caller must clear or overwrite cell `from`.
    contract_update_spot((i16)from, (i16)j, 0, (i16)p);
    schedule_place_advert(j, to, p);
    contract_update_spot((i16)to, (i16)j, 1, (i16)p);
}

// The first fitting entry that still needs a spot on the day of s wins at once. Otherwise the last
// accepted one is used, and bar makes entries with neither day flag compete by minimum: with v 500
// and unneeded minimums 300, 200 and 400, the 300 is held, the 200 skipped and the 400 placed.
void fill_slot(int p, int s, i32 v)
{
    i16 count = list_count(p);
    int last = -1;
    i32 bar = 0;
    for (int i = 0; i < count && i < CONTRACT_LIST_SLOTS; ++i) {
        i32 m = min_of_entry(p, i);
        u8 f = rival_spot_counter_of(p, i)->flags;
        if (m >= v || !rival_contract_fits_slot(s, contract_list_entry(p, i + 1)->contract, 0) ||
            (f & SPOT_COMPLETE) || (!(f & (SPOT_TODAY_DONE | SPOT_TOMORROW_DONE)) && m < bar))
            continue;
        if (needs_on_day(p, i, s) || i == count - 1) {
            last = i;
            break;
        }
        last = i;
        bar = m;
    }
    if (last < 0)
        return;
    schedule_place_advert(last, s, p);
    rival_advert_requirements();
    contract_update_spot((i16)s, (i16)last, 1, (i16)p);
}

// Takes the nearest later spot that fits and stops. The caller walks upwards, so the gap left at t
// gets its own turn when s reaches it.
void shift_into_empty(int p, int s, i32 v)
{
    ScheduleGrid *g = schedule_grid(p);
    for (int t = s + 1; t <= SLOT_LAST_TOMORROW; ++t) {
        int j = rival_list_index(p, g->advert[t]);
        if (j < 0 || !rival_contract_fits_slot(s, g->advert[t], 0) || min_of_entry(p, j) > v)
            continue;
        g->advert[t] = 0;
        move_spot(p, j, t, s);
        return;
    }
}

// Gives slot s the most demanding later spot its audience still carries: with v 500, an own
// minimum of 200 and later ones of 300, 450 and 600, the 450 is chosen. Both contracts must fit
// their new slots. When entry i has more spots that day than it needs, the search stays within the
// day.
void exchange(int p, int s, int i, i32 v)
{
    ScheduleGrid *g = schedule_grid(p);
    int c = g->advert[s];
    int end = over_on_day(p, i, s) ? rival_day_last(s) : SLOT_LAST_TOMORROW;
    i32 bar = min_of_entry(p, i);
    int partner = 0;
    for (int u = s; u <= end; ++u) {
        int k = rival_list_index(p, g->advert[u]);
        if (k < 0)
            continue;
        i32 m = min_of_entry(p, k);
        if (m > bar && m < v && rival_contract_fits_slot(s, g->advert[u], 0) &&
            rival_contract_fits_slot(u, c, 0)) {
            partner = u;
            bar = m;
        }
    }
    // Slots start at 1, so 0 can stand for no partner.
    if (partner == 0)
        return;
    // Read k before the first move, which overwrites the partner cell.
    int k = rival_list_index(p, g->advert[partner]);
    move_spot(p, i, s, partner);
    move_spot(p, k, partner, s);
}

}  // namespace

void rival_check_adverts()
{
    int p = current_player();
    ScheduleGrid *g = schedule_grid(p);
    for (int s = first_open_advert(); s <= SLOT_LAST_TOMORROW; ++s) {
        if (g->advert[s] == 0 || g->programme[s] == 0)
            continue;
        int j = rival_list_index(p, g->advert[s]);
        if (j < 0)
            continue;
        // An estimate equal to the minimum keeps the spot, although fill_slot places one only when
        // the estimate is higher.
        if (v_of(s) < min_of_entry(p, j)) {
            g->advert[s] = 0;
            contract_update_spot((i16)s, (i16)j, 0, (i16)p);
        } else if (int e = rival_better_contract(j, s)) {
            contract_update_spot((i16)s, (i16)j, 0, (i16)p);
            schedule_place_advert(e, s, p);
            contract_update_spot((i16)s, (i16)e, 1, (i16)p);
        }
    }
}

void rival_fill_adverts()
{
    int p = current_player();
    const ScheduleGrid *g = schedule_grid(p);
    for (int s = first_open_advert(); s <= SLOT_LAST_TOMORROW; ++s)
        if (g->advert[s] == 0 && g->programme[s] != 0 && list_count(p) > 0)
            fill_slot(p, s, v_of(s));
}

void rival_shift_adverts()
{
    int p = current_player();
    const ScheduleGrid *g = schedule_grid(p);
    // Mended: cell 0 is never broadcast, so no spot is moved into it.
    int first = clock_first_open_advert_slot();
    for (int s = first < 1 ? 1 : first; s <= SLOT_LAST_TOMORROW; ++s) {
        i32 v = v_of(s);
        if (g->advert[s] == 0) {
            shift_into_empty(p, s, v);
        } else {
            int i = rival_list_index(p, g->advert[s]);
            if (i >= 0)
                exchange(p, s, i, v);
        }
    }
    i16 day = seg_i16(GAME_DAY);
    for (int j = 0; j < list_count(p) && j < CONTRACT_LIST_SLOTS; ++j) {
        const ContractListEntry *e = contract_list_entry(p, j + 1);
        if ((e->deadline_day != day && e->deadline_day != day + 1) || complete(p, j))
            continue;
        int to = e->deadline_day == day ? SLOT_LAST_BROADCAST : SLOT_LAST_TOMORROW;
        // Empty cells come first, so other contracts lose spots only for what is still missing;
        // the second call works out that remainder afresh.
        rival_force_spots(p, e->contract, 1, to, MODE_EMPTY, j);
        rival_force_spots(p, e->contract, 1, to, MODE_FOREIGN, j);
    }
}

void rival_force_spots(int p, int c, int from, int to, int mode, int j)
{
    if (c < 1 || c > CONTRACT_COUNT || j < 0 || j >= CONTRACT_LIST_SLOTS)
        return;
    ScheduleGrid *g = schedule_grid(p);
    // A contract for 5 spots with 3 placed leaves r at 2, and the loop ends after two placements.
    int r = ad_contract(c)->spots - rival_spot_counter_of(p, j)->placed_total;
    if (r < 1 || to < from)
        return;
    i32 m = advert_min_viewers(ad_contract(c)->level);
    for (int s = from; s <= to && r > 0; ++s) {
        if (v_of(s) <= m || !rival_contract_fits_slot(s, c, 0))
            continue;
        if (mode == MODE_EMPTY) {
            if (g->advert[s] != 0)
                continue;
        } else {
            // Replacing a spot of the contract itself would gain nothing.
            int k = rival_list_index(p, g->advert[s]);
            // Cells that match no list entry, empty ones included, are left alone in this mode, as
            // are spots of completed contracts.
            if (k < 0 || k == j || complete(p, k))
                continue;
            contract_update_spot((i16)s, (i16)k, 0, (i16)p);
        }
        schedule_place_advert(j, s, p);
        contract_update_spot((i16)s, (i16)j, 1, (i16)p);
        --r;
    }
}

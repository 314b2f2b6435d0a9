// Rival contracts: the agency visit, the spot counters and the advert requirements.
#include "sim/rival_advert.h"

#include "sim/day.h"
#include "sim/finance.h"
#include "sim/market.h"
#include "sim/planner.h"
#include "sim/records.h"
#include "sim/rival.h"
#include "sim/rival_estimate.h"
#include "sim/schedule.h"
#include "sim/station.h"

namespace {

// Runs the advertising side of a computer rival: it signs contracts from the agency's offers,
// works out how many spots each needs per day, puts them into the schedule and derives the genres
// and audience they ask of its programmes. List entry j + 1 and spot counter j describe the same
// contract and must stay in step. Signing starts a counter, placing or removing a spot moves it,
// and its flags then steer placement, the satisfied test and the search for a better contract.
// Public functions without a player parameter work for the rival that rival_current() names.
constexpr int SPOTS_AHEAD_LIMIT = 15;
constexpr int NEEDS_TODAY_LIMIT = 6;
constexpr i8 OFFER_TAKEN = 100;

int current_player() { return rival_player(rival_current()); }
i16 list_count(int p) { return seg_i16(CONTRACT_COUNTS + 2u * (u32)p); }

// Takes the 0-based j of the spot counters and adds 1 for the list. It does not compare j with the
// list count, which lets sign() use an entry before the count includes it. An entry without a
// valid contract number gives null, so callers must test for that.
const AdContract *entry_contract(int p, int j)
{
    i16 c = contract_list_entry(p, j + 1)->contract;
    return c >= 1 && c <= CONTRACT_COUNT ? ad_contract(c) : nullptr;
}

// Rebuilds the three flags from the counts each time, so taking a spot back can reopen a finished
// contract. Without a contract SPOT_COMPLETE stays clear; the other bits of the byte are kept.
void set_flags(RivalSpotCounter *n, const AdContract *k)
{
    u8 f = (u8)(n->flags & ~(SPOT_TODAY_DONE | SPOT_TOMORROW_DONE | SPOT_COMPLETE));
    if (n->placed_today >= n->need_today)
        f |= SPOT_TODAY_DONE;
    if (n->placed_tomorrow >= n->need_tomorrow)
        f |= SPOT_TOMORROW_DONE;
    if (k && n->placed_total >= k->spots)
        f |= SPOT_COMPLETE;
    n->flags = f;
}

int spots_per_day_of(const AdContract *k) { return k->days == 0 ? 1 : k->spots / k->days; }

// The best offer the rival may sign, 0 for none; `empty` tells whether an empty offer was met.
int best_offer(int p, bool *empty)
{
    // 64-bit arithmetic keeps the product from overflowing. The division by 100 comes before the
    // last multiplication, so the result moves in steps of VIEWERS_PER_REACH.
    i64 audience = (i64)rival_yesterday_share(p) * station_block(p)->totals.reach / 100 * VIEWERS_PER_REACH;
    int best = 0;
    i32 payment = 0;
    for (int j = 1; j <= MARKET_SLOTS; ++j) {
        const AdOffer *o = ad_offer(j);
        if (o->contract < 1 || o->contract > CONTRACT_COUNT) {
            *empty = true;
            continue;
        }
        // A marked offer is being carried by the human.
        if (o->mark < 0)
            continue;
        const AdContract *k = ad_contract(o->contract);
        if (advert_min_viewers(k->level) > audience || !rival_contract_acceptable(o->contract))
            continue;
        // The comparison is strict, so of two offers with equal payment the lower slot wins.
        if (best == 0 || k->payment > payment) {
            best = j;
            payment = k->payment;
        }
    }
    return best;
}

void sign(int p, int j)
{
    AdOffer *o = ad_offer(j);
    AdContract *k = ad_contract(o->contract);
    k->state = (u8)p;
    i16 count = list_count(p);
    ContractListEntry *e = contract_list_entry(p, count + 1);
    e->contract = o->contract;
    e->unused = 0;
    e->spots_aired = 0;
    e->deadline_day = (i16)(seg_i16(GAME_DAY) + k->days);
    // The reset reads the contract and deadline from the entry, so both must be filled in first.
    // The old count is the new entry's 0-based index, hence the count is raised afterwards.
    rival_reset_spot_counter(count);
    seg_set_i16(CONTRACT_COUNTS + 2u * (u32)p, (i16)(count + 1));
    // Shifting the mark instead of overwriting it keeps its old value recoverable: 0 becomes -100.
    // The contract number is cleared last because the lines above still read it.
    o->mark = (i8)(o->mark - OFFER_TAKEN);
    o->contract = 0;
}

}  // namespace

void rival_visit_ad_agency()
{
    int p = current_player();
    market_refresh_ad_agency();
    bool changed = false;
    int deals = rival_budget(p)->deals_per_visit;
    for (int n = 0; n < deals; ++n) {
        // Offers are searched anew for each deal, since every signing tightens the limits in
        // rival_contract_acceptable(). best_offer() only ever sets the flag, so an empty slot seen
        // in any round leads to the second refresh.
        int j = best_offer(p, &changed);
        if (j == 0)
            break;
        sign(p, j);
        changed = true;
    }
    if (changed)
        market_refresh_ad_agency();
}

int rival_contract_acceptable(int c)
{
    int p = current_player();
    if (c < 1 || c > CONTRACT_COUNT)
        return 0;
    const AdContract *k = ad_contract(c);
    i16 count = list_count(p);
    if (count >= RIVAL_CONTRACTS_MAX)
        return 0;
    // Two loads are measured: the first open slot number plus all unaired spots already signed,
    // and the spots due today including the candidate's own daily share. With first open slot 4
    // and 11 unaired spots, ahead is 15 and the contract is refused; a share of 2 on top of 4 due
    // today gives 6, also refused.
    int ahead = clock_first_open_programme_slot(), needs = spots_per_day_of(k);
    for (int j = 0; j < count && j < CONTRACT_LIST_SLOTS; ++j) {
        const AdContract *e = entry_contract(p, j);
        if (e)
            ahead += e->spots - contract_list_entry(p, j + 1)->spots_aired;
        needs += rival_spot_counter_of(p, j)->need_today;
    }
    if (ahead >= SPOTS_AHEAD_LIMIT || needs >= NEEDS_TODAY_LIMIT)
        return 0;
    // A positive target demands a genre, and such contracts are turned down; negative ones, which
    // exclude a genre, are accepted.
    for (int i = 0; i < 3; ++i)
        if (k->targets[i] > 0)
            return 0;
    return station_cost_per_viewers((i16)p, advert_min_viewers(k->level)) <= player_record(p)->image;
}

i8 rival_spots_per_day(int j, int p)
{
    const RivalSpotCounter *n = rival_spot_counter_of(p, j);
    const AdContract *k = entry_contract(p, j);
    if (!k || (n->flags & SPOT_COMPLETE))
        return 0;
    // Mended: a deadline already past asks for the rest at once, never a negative count.
    int days = contract_list_entry(p, j + 1)->deadline_day - seg_i16(GAME_DAY) + 1;
    // Today and the deadline day both count. With 7 spots, 1 placed and a deadline two days off, 6
    // / 3 gives 2 per day. The division rounds down, so fewer spots than days gives 0.
    return (i8)((k->spots - n->placed_total) / (days < 1 ? 1 : days));
}

void rival_reset_spot_counter(int j)
{
    int p = current_player();
    RivalSpotCounter *n = rival_spot_counter_of(p, j);
    i8 need = rival_spots_per_day(j, p);
    n->need_today = need;
    n->need_tomorrow = need;
    n->placed_today = 0;
    n->placed_tomorrow = 0;
    n->placed_total = 0;
    n->flags = (u8)(n->flags & ~(SPOT_TODAY_DONE | SPOT_TOMORROW_DONE | SPOT_COMPLETE));
}

// Calls for the human are ignored, as only rivals keep counters. The slot must be the one the spot
// was placed in, because it decides whether today's or tomorrow's count moves.
void contract_update_spot(i16 s, i16 j, i16 add, i16 p)
{
    if (j < 0 || j >= CONTRACT_LIST_SLOTS || rival_index_of(p) < 0)
        return;
    RivalSpotCounter *n = rival_spot_counter_of(p, j);
    i8 d = add ? 1 : -1;
    if (s > SLOT_LAST_BROADCAST)
        n->placed_tomorrow = (i8)(n->placed_tomorrow + d);
    else
        n->placed_today = (i8)(n->placed_today + d);
    n->placed_total = (i8)(n->placed_total + d);
    set_flags(n, entry_contract(p, j));
}

int rival_contracts_satisfied()
{
    int p = current_player();
    i16 count = list_count(p);
    for (int j = 0; j < count && j < CONTRACT_LIST_SLOTS; ++j) {
        u8 f = rival_spot_counter_of(p, j)->flags;
        if (!(f & SPOT_COMPLETE) && (f & (SPOT_TODAY_DONE | SPOT_TOMORROW_DONE)) !=
                                        (SPOT_TODAY_DONE | SPOT_TOMORROW_DONE))
            return 0;
    }
    return 1;
}

void rival_advert_requirements()
{
    int p = current_player();
    RivalAdvertNeed *need = rival_advert_need(p);
    i16 count = list_count(p);
    if (count <= 0) {
        need->genre_mask = 0xFFFF;
        need->min_viewers = 0;
        return;
    }
    i64 sum = 0;
    u16 mask = 0;
    for (int j = 0; j < count && j < CONTRACT_LIST_SLOTS; ++j) {
        const AdContract *k = entry_contract(p, j);
        if (!k || rival_spot_counter_of(p, j)->placed_total >= k->spots)
            continue;
        sum += advert_min_viewers(k->level);
        u16 m = 0;
        i8 last = 0;
        for (int i = 0; i < 3; ++i) {
            i8 t = k->targets[i];
            if (t == 0)
                continue;
            int g = t < 0 ? -t : t;
            if (g >= 1 && g <= 16)
                m = (u16)(m | (1u << (g - 1)));
            last = t;
        }
        // The sign of the last nonzero target decides how the whole set is read. Targets -3, -5, 0
        // collect 0x0014, inverted to 0xFFEB: every genre but 3 and 5. The masks are then joined,
        // so a genre passes if one unfinished contract allows it.
        if (last == 0)
            m = 0xFFFF;
        else if (last < 0)
            m = (u16)~m;
        mask = (u16)(mask | m);
    }
    need->genre_mask = mask;
    need->min_viewers = (i32)(sum / count);
}

void rival_place_spots(int j, int from, int to)
{
    int p = current_player();
    ScheduleGrid *g = schedule_grid(p);
    for (int s = from < 1 ? 1 : from; s <= to && s <= SLOT_LAST_TOMORROW; ++s) {
        // The flag is read again for each slot because contract_update_spot() below may set it,
        // which ends the placing.
        if (g->programme[s] == 0 || (rival_spot_counter_of(p, j)->flags & SPOT_COMPLETE))
            continue;
        // The cell's spot of another contract is taken back first, so every counter keeps
        // matching the cells; a cell already holding this contract stays as it is.
        int old = rival_list_index(p, g->advert[s]);
        if (old == j)
            continue;
        if (old >= 0)
            contract_update_spot((i16)s, (i16)old, 0, (i16)p);
        schedule_place_advert(j, s, p);
        contract_update_spot((i16)s, (i16)j, 1, (i16)p);
    }
    rival_advert_requirements();
}

int rival_contract_fits_slot(int x, int c, int kind)
{
    if (c < 1 || c > CONTRACT_COUNT)
        return 0;
    int n = kind == 0 ? schedule_programme_start(current_player(), x) : x;
    int genre = 0;
    if (programme_is_film(n) && n <= FILM_COUNT)
        genre = film_record(n)->genre;
    else if (programme_is_series(n) && n - PROGRAMME_SERIES_BASE <= SERIES_COUNT)
        genre = series_record(n - PROGRAMME_SERIES_BASE)->category + 10;
    const AdContract *k = ad_contract(c);
    bool positive = false;
    for (int i = 0; i < 3; ++i) {
        // Exclusions are tested before any match. Targets -3, 0, 0 refuse genre 3 but take genre
        // 5; targets 2, 0, 0 take genre 2 and refuse genre 5.
        if (k->targets[i] < 0 && -k->targets[i] == genre)
            return 0;
        positive = positive || k->targets[i] > 0;
    }
    for (int i = 0; i < 3; ++i)
        if (k->targets[i] == genre)
            return 1;
    return positive ? 0 : 1;
}

int rival_better_contract(int j, int s)
{
    int p = current_player();
    const AdContract *k = entry_contract(p, j);
    const RivalSpotCounter *n = rival_spot_counter_of(p, j);
    bool today = s <= SLOT_LAST_BROADCAST;
    int placed = today ? n->placed_today : n->placed_tomorrow;
    int need = today ? n->need_today : n->need_tomorrow;
    // A replacement is sought only when entry j already has more spots that day than it needs, so
    // giving one up leaves its daily need covered.
    if (!k || placed <= need || (n->flags & SPOT_COMPLETE))
        return 0;
    i32 g = advert_min_viewers(k->level), best_min = 0;
    i32 v = rival_estimate_audience(s, 0, ESTIMATE_VIEWERS);
    int found = -1;
    i16 count = list_count(p);
    for (int e = 0; e < count && e < CONTRACT_LIST_SLOTS; ++e) {
        const AdContract *o = entry_contract(p, e);
        const RivalSpotCounter *m = rival_spot_counter_of(p, e);
        if (!o)
            continue;
        i32 mv = advert_min_viewers(o->level);
        if (mv <= g || mv <= best_min || mv > v || (m->flags & SPOT_COMPLETE) ||
            !rival_contract_fits_slot(s, contract_list_entry(p, e + 1)->contract, 0))
            continue;
        int e_placed = today ? m->placed_today : m->placed_tomorrow;
        int e_need = today ? m->need_today : m->need_tomorrow;
        found = e;
        // A fitting entry still short of spots that day ends the search. One already served is
        // just a fallback, and later entries must ask for more viewers than it does: of two served
        // entries asking 200 and 400, the second is kept if the estimate reaches 400.
        if (e_placed < e_need)
            break;
        best_min = mv;
    }
    return found <= 0 || found == j ? 0 : found;
}

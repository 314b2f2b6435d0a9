// Producing a screenplay: its episodes, the shopping lists that carry an episode's cast and
// equipment, how well the choices fit, the start of a production with its quality and
// completion time, and the booking of what the human chose in the supermarket.
#include "sim/studio.h"

#include "runtime/image_fields.h"
#include "runtime/seg.h"
#include "sim/archive.h"
#include "sim/day.h"
#include "sim/event.h"
#include "sim/finance.h"
#include "sim/records.h"
#include "ui/ui_popup.h"

#include <cstring>

namespace {

// Takes a booked screenplay from its shopping lists to a production with a quality and a
// completion time. studio_new_shopping_list adds a list for the next episode,
// studio_start_production scores the choices, writes the result into the film or series record and
// removes the matching list, and studio_book_visit_purchases enters changed choices in the
// statistics. The choices that count are those in the screenplay's episode blocks; a list's own
// copy only remembers what was last booked. Episode numbers count from 1, list indexes from 0.
constexpr i16 TEXT_ONE_EPISODE = 64;
constexpr i16 TEXT_TOO_MANY_LISTS = 65;
constexpr i16 TEXT_NOT_YET_SHOWN = 68;
constexpr i16 TEXT_STUDIO_BUSY = 244;
constexpr i16 TEXT_TEN_PRODUCTIONS = 335;
constexpr i16 SCRIPT_ONE_EPISODE = 24;  // the screenplay that makes a single episode only
constexpr int OWN_PRODUCTIONS_MAX = 10;
constexpr u8 CAST_KIND_LAST = 15;
constexpr u8 EQUIPMENT_KIND_FIRST = 16;
constexpr u8 EQUIPMENT_KIND_LAST = 38;  // the equipment tables end here
constexpr u8 EQUIPMENT_LEVEL_LAST = 3;
constexpr u32 SCRIPT_ACTORS = 360;       // four requirement bytes per cast kind
constexpr i16 AWARD_FILM_QUALITY = 3;
constexpr i16 AWARD_SERIES_QUALITY = 4;
constexpr i16 QUALITY_STORED_MAX = 127;  // topicality bytes are signed
constexpr i16 HOURS_DEFAULT = 10;

bool valid_script(i16 s) { return s >= 1 && s <= SCRIPT_COUNT; }
bool valid_studio(i16 s) { return s >= 1 && s <= STUDIO_COUNT; }
bool is_player(int p) { return p >= 1 && p <= PLAYER_COUNT; }
bool is_series(const ScriptRecord *r) { return (r->flags & SCRIPT_SERIES) != 0; }
bool is_own_film(const ScriptRecord *r) { return !is_series(r) && (r->flags & SCRIPT_OWN_PRODUCTION) != 0; }

const ScriptEpisode *episode_of(i16 s, i16 e)
{
    // A null result also covers a bad screenplay number, so callers that got a block can use
    // script_record(s) without checking s again.
    if (!valid_script(s) || e < 1 || e > 10)
        return nullptr;
    return &script_record(s)->episodes[e - 1];
}

u32 list_count_at(i16 p) { return SHOPPING_LIST_COUNTS + 2u * (u32)p; }
i16 list_count(i16 p) { return seg_i16(list_count_at(p)); }

// The human is told why; a computer player's plan just sees the refusal.
i16 refuse(i16 p, i16 text)
{
    if (p == human_player())
        ui_warning(text);
    return 0;
}

// Requirement byte i (0..3) of cast kind c: read through the record's bytes, since kind 15's
// last byte lies just past the requirement table, on the first byte of the category table.
u8 requirement(const ScriptRecord *r, u8 c, int i)
{
    // Kinds count from 1: kind 2, byte 3 is read at 360 + 4 + 3 = 367. A kind of 0 would wrap the
    // unsigned offset, so callers check the kind first.
    return reinterpret_cast<const u8 *>(r)[SCRIPT_ACTORS + 4u * (c - 1u) + (u32)i];
}

// Quality points of equipment kind q at level n; 0 outside the tables.
i32 equipment_quality(u8 q, u8 n)
{
    if (q < EQUIPMENT_KIND_FIRST || q > EQUIPMENT_KIND_LAST || n > EQUIPMENT_LEVEL_LAST)
        return 0;
    // Rows are counted from kind 15, so kind 16 at level 2 reads offset 4 + 2 = 6. The entry is
    // signed and may be negative.
    return (i8)seg_u8(EQUIPMENT_QUALITY + 4u * (u32)(q - 15) + n);
}

// The price of one role's choice for one block: the candidate's fee or the equipment's price.
i32 choice_price(const ScriptRecord *r, u8 kind, u8 choice)
{
    if (kind >= 1 && kind <= CAST_KIND_LAST) {
        u8 v = r->roles[kind];
        if (v < 1 || v > CAST_CATEGORIES || choice < 1 || choice > CAST_CANDIDATES)
            return 0;
        return cast_candidate(v, choice)->fee;
    }
    // Level 0 is accepted for equipment, while a cast choice of 0 has no fee.
    if (kind < EQUIPMENT_KIND_FIRST || kind > EQUIPMENT_KIND_LAST || choice > EQUIPMENT_LEVEL_LAST)
        return 0;
    // Each kind has a row of four 4-byte prices: kind 16 at level 2 reads offset 16 + 8 = 24.
    return seg_i32(EQUIPMENT_PRICES + 16u * (u32)(kind - 15) + 4u * choice);
}

i16 clamp_stored(i16 g) { return g > QUALITY_STORED_MAX ? QUALITY_STORED_MAX : g; }

}  // namespace

i16 script_episode_count(i16 s)
{
    if (!valid_script(s))
        return 0;
    const ScriptRecord *r = script_record(s);
    if (!is_series(r))
        return 1;
    // A series screenplay without a valid target counts 0 episodes, so studio_new_shopping_list
    // refuses it at the first list.
    if (r->target < 1 || r->target > SERIES_COUNT)
        return 0;
    return series_record(r->target)->episode_count;
}

i16 script_episode_complete(i16 s, i16 e)
{
    const ScriptEpisode *ep = episode_of(s, e);
    if (!ep)
        return 0;
    for (const ScriptRole &role : ep->roles) {
        // Kind 0 ends the role list, so a block without roles counts as complete.
        if (role.kind == 0)
            break;
        if (role.choice == 0)
            return 0;
    }
    return 1;
}

i16 studio_cast_match_percent(i16 s, i16 e, i16 r, i16 m)
{
    const ScriptEpisode *ep = episode_of(s, e);
    if (!ep || r < 1 || r > 10)
        return 0;
    u8 c = ep->roles[r - 1].kind;
    const ScriptRecord *rec = script_record(s);
    if (c < 1 || c > CAST_KIND_LAST)
        return 0;
    u8 v = rec->roles[c];
    if (v < 1 || v > CAST_CATEGORIES || m < 1 || m > CAST_CANDIDATES)
        return 0;
    const CastCandidate *k = cast_candidate(v, m);
    const u8 have[3] = {k->humour, k->appearance, k->skill};
    // Positions in the requirement bytes that belong to humour, appearance and skill; byte 1 takes
    // no part in the match.
    const int need_byte[3] = {0, 2, 3};
    i32 need_sum = 0, met = 0;
    for (int i = 0; i < 3; ++i) {
        u8 need = requirement(rec, c, need_byte[i]);
        need_sum += need;
        // Each need is met at most in full, so a surplus in one quality cannot make up for a gap
        // in another. Needs of 50, 30 and 20 against 60, 15 and 20 give 50 + 15 + 20 = 85 of 100,
        // a match of 85 percent.
        met += need < have[i] ? need : have[i];
    }
    return need_sum == 0 ? (i16)0 : (i16)(100 * met / need_sum);
}

StudioScore studio_episode_score(i16 s, i16 e)
{
    StudioScore sc = {0, 0, 0, 0};
    const ScriptEpisode *ep = episode_of(s, e);
    if (!ep)
        return sc;
    for (int i = 0; i < 10; ++i) {
        const ScriptRole &role = ep->roles[i];
        if (role.kind >= 1 && role.kind <= CAST_KIND_LAST) {
            // The match is scaled to the role's weight and rounded down: 85 percent of weight 30
            // gives 25 points. An unfilled role matches 0 percent but its weight still counts,
            // which lowers the episode's quality.
            sc.cast_points += studio_cast_match_percent(s, e, (i16)(i + 1), role.choice) * role.weight / 100;
            sc.cast_weight += role.weight;
        } else if (role.kind >= EQUIPMENT_KIND_FIRST) {
            i32 q = equipment_quality(role.kind, role.choice);
            // Equipment better than the role's weight earns no extra points, so the points never
            // exceed the weight.
            sc.equipment_points += q < role.weight ? q : role.weight;
            sc.equipment_weight += role.weight;
        }
    }
    return sc;
}

i16 studio_episode_quality(i16 s, i16 e)
{
    const ScriptEpisode *ep = episode_of(s, e);
    StudioScore sc = studio_episode_score(s, e);
    i32 total = sc.cast_weight + sc.equipment_weight;
    if (!ep || total == 0)
        return 0;
    // With potential 80 and 45 of 60 points, base is 60 and the result 75. Points cannot exceed
    // the total weight, so quality peaks at 125 percent of the potential; potential 110 can reach
    // 137, which is why the stored value is clamped.
    i16 base = (i16)(ep->potential * (sc.cast_points + sc.equipment_points) / total);
    return (i16)(base * 125 / 100);
}

i16 studio_new_shopping_list(i16 studio)
{
    if (!valid_studio(studio))
        return 0;
    StudioRecord *st = studio_record(studio);
    i16 s = st->script, p = st->renter;
    if (!valid_script(s) || !is_player(p))
        return 0;
    ScriptRecord *r = script_record(s);
    if (is_series(r) && st->lists >= script_episode_count(s))
        return 0;
    if (s == SCRIPT_ONE_EPISODE && st->lists >= 1)
        return refuse(p, TEXT_ONE_EPISODE);
    // A film screenplay that is no own production makes its film once: a second production
    // would put a second copy of the film on its owner's shelf.
    if (!is_series(r) && !is_own_film(r) && st->lists >= 1)
        return 0;
    // The count is also the index of the new entry, so it is checked against the slots before
    // anything is written.
    i16 n = list_count(p);
    if (n >= SHOPPING_LIST_SLOTS || n < 0)
        return refuse(p, TEXT_TOO_MANY_LISTS);
    bool film = !is_series(r) && r->target >= 1 && r->target <= FILM_COUNT;
    if (is_own_film(r)) {
        if (st->lists > OWN_PRODUCTIONS_MAX - 1)
            return refuse(p, TEXT_TEN_PRODUCTIONS);
        // studio_start_production reads this flag and sets the film's price to 0.
        if (film)
            film_record(r->target)->status_flags |= FILM_ONE_TIME;
    }
    if (st->lists >= 10)
        return 0;  // a screenplay has ten episode blocks
    ShoppingList *l = shopping_list(p, n);
    std::memset(l, 0, sizeof(ShoppingList));
    l->script = s;
    l->episode = (i16)(st->lists + 1);
    // The multiplier scales the prices in studio_book_visit_purchases. Without a valid film or
    // series target it stays 0 and the episode's choices are booked at nothing.
    u8 k = 0;
    if (is_series(r) && r->target >= 1 && r->target <= SERIES_COUNT)
        k = series_record(r->target)->length;
    else if (film)
        k = film_record(r->target)->length;
    // The list count before the increment is the 0-based index of the block whose 1-based number
    // was just put in the list.
    r->episodes[st->lists].cost_multiplier = k;
    st->lists = (u8)(st->lists + 1);
    seg_set_i16(list_count_at(p), (i16)(n + 1));
    return 1;
}

i16 studio_start_production(i16 studio)
{
    if (!valid_studio(studio))
        return 0;
    StudioRecord *st = studio_record(studio);
    i16 s = st->script, p = st->renter, e = st->episode;
    // studio_rent leaves the episode at 0, which episode_of refuses, so a newly rented studio
    // cannot start.
    const ScriptEpisode *ep = episode_of(s, e);
    if (!ep || !is_player(p))
        return 0;
    // A second start would overwrite the running production's completion, and the episode in
    // the making would never reach its producer.
    if (st->busy)
        return refuse(p, TEXT_STUDIO_BUSY);
    ScriptRecord *r = script_record(s);
    bool series = is_series(r);
    if (series ? r->target < 1 || r->target > SERIES_COUNT : r->target < 1 || r->target > FILM_COUNT)
        return 0;
    // An own film's productions all write to the same film record, so another start is refused
    // while archive_contains still reports the film for the renter.
    if (is_own_film(r) && archive_contains(p, film_record(r->target)->genre, r->target) != 0)
        return refuse(p, TEXT_NOT_YET_SHOWN);

    i16 g = studio_episode_quality(s, e);
    i16 stored = clamp_stored(g);
    if (series) {
        // The series record is indexed by the episode number itself, unlike the screenplay's
        // blocks, which use e - 1.
        SeriesEpisode &made = series_record(r->target)->episodes[e];
        made.topicality_max = (u8)stored;
        made.topicality = (i8)stored;
    } else {
        FilmRecord *f = film_record(r->target);
        f->topicality_max = (u8)stored;
        f->topicality = (i8)stored;
        if ((f->status_flags & FILM_ONE_TIME) != 0 || ep->potential == 0)
            f->price = 0;
        else
            f->price = (i32)((i64)g * f->price / 100);
    }
    i16 award = seg_i16(AWARD_KIND);
    // The jury is asked only when the current award kind fits the production. The points then grow
    // by the unclamped quality.
    if (award == (series ? AWARD_SERIES_QUALITY : AWARD_FILM_QUALITY) && award_daily_jury() == 1) {
        u32 points = AWARD_POINTS + 2u * (u32)p;
        seg_set_i16(points, (i16)(seg_i16(points) + g));
    }

    st->episode = (u8)(e + 1);
    st->busy = 1;
    // Ten hours at slot 5 give 10 + 5 + 16 = 31, which becomes hour 19 on the next day. Each
    // further day takes off 12, so a reduced hour lies between 13 and 24.
    i16 n = (i16)((r->hours == 0 ? HOURS_DEFAULT : r->hours) + clock_hour_slot() + 16);
    i16 day = seg_i16(GAME_DAY);
    while (n > 24) {
        n = (i16)(n - 12);
        day = (i16)(day + 1);
    }
    st->done_hour = n;
    st->done_day = day;
    // The search uses e, the episode just started, since the studio's own number has already moved
    // on. It stops after one removal, which shifts the later entries down.
    for (i16 k = 0; k < list_count(p) && k < SHOPPING_LIST_SLOTS; ++k) {
        const ShoppingList *l = shopping_list(p, k);
        if (l->script == s && l->episode == e) {
            studio_shopping_list_remove(p, k);
            break;
        }
    }
    return 1;
}

void studio_book_visit_purchases(i16 p)
{
    if (!is_player(p))
        return;
    for (i16 i = 0; i < list_count(p) && i < SHOPPING_LIST_SLOTS; ++i) {
        ShoppingList *l = shopping_list(p, i);
        const ScriptEpisode *ep = episode_of(l->script, l->episode);
        if (!ep)
            continue;
        const ScriptRecord *r = script_record(l->script);
        for (int k = 0; k < 10; ++k) {
            const ScriptRole &role = ep->roles[k];
            // Only a choice that is set and differs from the one last booked costs anything, so
            // calling this again without changes books nothing. Clearing a choice brings no
            // refund.
            if (role.choice != 0 && role.choice != l->choices[k])
                finance_add_statistic(STAT_PRODUCTION,
                                      (i32)((u32)choice_price(r, role.kind, role.choice) * ep->cost_multiplier));
            l->choices[k] = role.choice;
        }
    }
    u32 at = CARRIED_PRESENT + (u32)p;
    i8 present = seg_i8(at);
    // Values above 100 mark a present not yet booked. 104 becomes 4 and is booked at the price of
    // present 4; the next call finds 4 and leaves it alone.
    if (present > 100) {
        present = (i8)(present - 100);
        seg_set_u8(at, (u8)present);
        if (present >= 1 && present <= PRESENT_COUNT)
            finance_add_statistic(STAT_PRESENTS, present_record(present)->price);
    }
}

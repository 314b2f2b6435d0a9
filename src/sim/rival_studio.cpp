// A rival's productions: the plan that says which studio errand is next (rent a studio, buy a
// screenplay, book one, cast it at the supermarket, start it), the errands themselves, and the
// quality measures by which it chooses screenplays.
#include "sim/rival_deals.h"

#include "runtime/seg.h"
#include "sim/archive.h"
#include "sim/market.h"
#include "sim/records.h"
#include "sim/studio.h"

#include <cstddef>
#include <cstring>

namespace {

constexpr u8 CODE_RENT = 1;
constexpr u8 CODE_BUY_SCRIPT = 2;
constexpr u8 CODE_BUY_SCRIPT_FOR_STUDIO = 3;
constexpr u8 CODE_BOOK = 4;
constexpr u8 CODE_CAST = 5;
constexpr u8 CODE_START = 6;
constexpr int SCRIPT_BUDGET_TENTHS = 3;
constexpr int CAST_BUDGET_PERCENT = 60;
constexpr int CAST_KIND_LIMIT = 16;         // kinds below are cast roles, the rest equipment
constexpr int EQUIPMENT_KIND_FIRST = 15;    // the equipment price table's first row
constexpr int EQUIPMENT_KIND_LAST = 38;
constexpr int EQUIPMENT_LEVELS = 3;
constexpr int CATEGORY_NOT_CROSS_CAST = 5;  // never cast into a role of an unlisted category
constexpr int EPISODES = 10;

i16 holding_count(int p)
{
    i16 n = seg_i16(SCRIPT_HOLDING_COUNTS + 2u * (u32)p);
    return n < 0 ? 0 : n > SCRIPT_HOLDING_SLOTS ? (i16)SCRIPT_HOLDING_SLOTS : n;
}

bool valid_script(int s) { return s >= 1 && s <= SCRIPT_COUNT; }

// The library shelf a screenplay's programme goes on: the series shelf, else its film's genre.
int script_shelf(const ScriptRecord *r)
{
    if (r->flags & SCRIPT_SERIES)
        return SHELF_SERIES;
    int g = r->target >= 1 && r->target <= FILM_COUNT ? film_record(r->target)->genre : 0;
    return g >= 1 && g < SHELF_SERIES ? g : 0;
}

i32 equipment_price(int kind, int level)
{
    return seg_i32(EQUIPMENT_PRICES + 16u * (u32)(kind - EQUIPMENT_KIND_FIRST) + 4u * (u32)level);
}

// How well a candidate of any category meets the requirements of cast kind c: the share of
// humour, appearance and skill needed that it brings (a role of an unlisted category has no
// table of its own, so every candidate is measured by its own figures).
int own_fit_percent(const ScriptRecord *r, int c, const CastCandidate *m)
{
    // Kind 15's last byte lies just past the `actors` field: read from the record's bytes.
    const u8 *need = reinterpret_cast<const u8 *>(r) + offsetof(ScriptRecord, actors) + 4 * (c - 1);
    const u8 have[3] = {m->humour, m->appearance, m->skill};
    const u8 wanted[3] = {need[0], need[2], need[3]};
    int sum = 0, met = 0;
    for (int i = 0; i < 3; ++i) {
        sum += wanted[i];
        met += have[i] < wanted[i] ? have[i] : wanted[i];
    }
    return sum == 0 ? 0 : 100 * met / sum;
}

// Casts role r (kind c below 16) within budget b: the best-fitting affordable candidate of its
// category, or of every listed category for a role of an unlisted one.
void cast_role(int p, int s, int e, int r, ScriptRole *role, i32 b, int k)
{
    const ScriptRecord *rec = script_record(s);
    int t = rec->roles[role->kind];
    int first = t <= CAST_CATEGORIES ? t : 1, last = t <= CAST_CATEGORIES ? t : CAST_CATEGORIES;
    int best = 0, best_fit = -1;
    i32 best_cost = 0;
    for (int v = first; v <= last; ++v) {
        if (t > CAST_CATEGORIES && v == CATEGORY_NOT_CROSS_CAST)
            continue;
        for (int m = 1; m <= CAST_CANDIDATES; ++m) {
            const CastCandidate *c = cast_candidate(v, m);
            i64 cost = (i64)c->fee * k;
            if (c->fee <= 0 || cost > b)
                continue;
            int fit = t <= CAST_CATEGORIES ? studio_cast_match_percent((i16)s, (i16)e, (i16)r, (i16)m)
                                           : own_fit_percent(rec, role->kind, c);
            if (fit > best_fit) {
                best = m;
                best_fit = fit;
                best_cost = (i32)cost;
            }
        }
    }
    if (best == 0)
        return;
    role->choice = (u8)best;
    rival_spend(p, best_cost);
}

// Equips role `role` (kind c) with the best level its budget allows.
void equip_role(int p, ScriptRole *role, i32 b, int k)
{
    if (role->kind < EQUIPMENT_KIND_FIRST || role->kind > EQUIPMENT_KIND_LAST)
        return;  // no price row: nothing can be bought for it
    for (int n = EQUIPMENT_LEVELS; n >= 1; --n) {
        i64 cost = (i64)equipment_price(role->kind, n) * k;
        if (cost <= b) {
            role->choice = (u8)n;
            rival_spend(p, (i32)cost);
            return;
        }
    }
}

}  // namespace

RivalStudioPlan *rival_studio_plan_of(int p) { return seg_at<RivalStudioPlan>(RIVAL_STUDIO_PLAN + 3u * (u32)p); }

i16 rival_studio_plan(int p)
{
    RivalStudioPlan *plan = rival_studio_plan_of(p);
    plan->code = RIVAL_PLAN_COMPUTING;
    int free = 0;
    for (int s = 1; s <= STUDIO_COUNT; ++s) {
        const StudioRecord *st = studio_record(s);
        if (st->renter != p)
            continue;
        if (st->script == 0) {
            ++free;
        } else if (script_episode_complete(st->script, st->episode) != 1) {
            plan->code = CODE_CAST;
            plan->studio = (u8)s;
        } else if (st->done_day == 0 && st->busy == 0) {
            plan->code = CODE_START;
            plan->studio = (u8)s;
        }
    }
    if (plan->code == RIVAL_PLAN_COMPUTING) {
        int h = holding_count(p);
        if (h != 0 && free != 0) {
            plan->code = CODE_BOOK;
        } else if (h == 0 && free == 0) {
            plan->code = CODE_BUY_SCRIPT;
        } else if (free != 0) {
            plan->code = CODE_BUY_SCRIPT_FOR_STUDIO;
            plan->count = (u8)free;
        } else {
            plan->code = CODE_RENT;
            plan->count = (u8)h;
        }
    }
    return plan->code;
}

void rival_rent_studio()
{
    int p = rival_player(rival_current());
    i32 limit = rival_budget(p)->spend_average / 10;
    int best = 0;
    i32 best_ratio = 0;
    for (int s = 1; s <= STUDIO_COUNT; ++s) {
        const StudioRecord *st = studio_record(s);
        // A studio released by a player (renter 255) is never taken up by a rival.
        if (st->renter != 0 || st->size == 0 || st->rent > limit)
            continue;
        i32 ratio = st->rent / st->size;
        if (best == 0 || ratio > best_ratio) {
            best = s;
            best_ratio = ratio;
        }
    }
    if (best != 0)
        studio_request_rent((i16)p, (i16)best);
    rival_ai_next_step();
}

void rival_buy_script()
{
    int p = rival_player(rival_current());
    i32 limit = (i32)((i64)rival_budget(p)->pots[RIVAL_POT_OPERATING] * SCRIPT_BUDGET_TENTHS / 10);
    i16 floor = seg_u8(RIVAL_SCRIPT_QUALITY_FLOOR + (u32)p);
    const LibraryShelves *lib = library_shelves(p);
    int best = 0;
    i16 best_quality = 0;
    for (int i = 1; i <= SCRIPT_OFFER_SLOTS; ++i) {
        const ScriptOffer *o = script_offer(i);
        if (!valid_script(o->script) || o->mark != 0 || o->price > limit)
            continue;
        int g = script_shelf(script_record(o->script));
        if (g == 0 || lib->count[g] >= SHELF_SLOTS)
            continue;
        i16 q = rival_script_quality(o->script);
        if (best == 0 || q >= best_quality) {  // a later offer of equal quality wins
            best = i;
            best_quality = q;
        }
    }
    i16 n = holding_count(p);
    if (best != 0 && best_quality >= floor && n < SCRIPT_HOLDING_SLOTS) {
        ScriptOffer *o = script_offer(best);
        *script_holding(p, n) = ScriptHolding{o->script, o->episode_roles, 1};
        seg_set_i16(SCRIPT_HOLDING_COUNTS + 2u * (u32)p, (i16)(n + 1));
        rival_spend(p, o->price);
        o->mark = (i8)(o->mark - 100);
        for (int i = 1; i <= SCRIPT_OFFER_SLOTS; ++i)
            if (script_offer(i)->mark < 0)
                std::memset(script_offer(i), 0, sizeof(ScriptOffer));
        market_refresh_script_agency();
    }
    rival_ai_next_step();
}

void rival_book_studio()
{
    int p = rival_player(rival_current());
    int n = holding_count(p);
    for (int s = 1; s <= STUDIO_COUNT; ++s) {
        StudioRecord *st = studio_record(s);
        if (st->renter != p)
            continue;
        if (st->script != 0 && st->done_day == 0) {
            studio_new_shopping_list((i16)s);
            break;
        }
        if (st->script == 0 && n > 0 && st->size >= script_holding(p, n - 1)->stage_items) {
            const ScriptHolding *h = script_holding(p, n - 1);
            st->script = h->script;
            st->episode = (u8)h->next_episode;
            st->lists = (u8)(h->next_episode - 1);
            st->done_day = 0;
            studio_history_remove((i16)p, (i16)(n - 1));
            studio_new_shopping_list((i16)s);
            break;
        }
    }
    rival_ai_next_step();
}

void rival_cast_production()
{
    int p = rival_player(rival_current());
    int s = rival_studio_plan_of(p)->studio;
    const StudioRecord *st = s >= 1 && s <= STUDIO_COUNT ? studio_record(s) : nullptr;
    if (st != nullptr && valid_script(st->script) && st->episode >= 1 && st->episode <= EPISODES) {
        int e = st->episode;
        ScriptEpisode *ep = &script_record(st->script)->episodes[e - 1];
        int k = ep->cost_multiplier;
        int w = 0;
        for (const ScriptRole &role : ep->roles)
            if (role.kind != 0)
                w += role.weight;
        if (w == 0)
            w = 1;
        i64 pot = (i64)rival_budget(p)->pots[RIVAL_POT_OPERATING] * CAST_BUDGET_PERCENT / 100;
        for (int r = 1; r <= EPISODES; ++r) {
            ScriptRole *role = &ep->roles[r - 1];
            // Mended: a role already cast keeps its choice and is not paid for again.
            if (role->kind == 0 || role->choice != 0)
                continue;
            i32 b = (i32)(pot * (role->weight * 100 / w) / 100);
            int t = role->kind < CAST_KIND_LIMIT ? script_record(st->script)->roles[role->kind] : 0;
            if (role->kind < CAST_KIND_LIMIT && t != 0)
                cast_role(p, st->script, e, r, role, b, k);
            else
                equip_role(p, role, b, k);
        }
    }
    rival_ai_next_step();
}

void rival_start_production()
{
    int p = rival_player(rival_current());
    int s = rival_studio_plan_of(p)->studio;
    const StudioRecord *st = s >= 1 && s <= STUDIO_COUNT ? studio_record(s) : nullptr;
    if (st != nullptr && st->busy == 0 && valid_script(st->script)) {
        const ScriptRecord *r = script_record(st->script);
        if (r->flags & SCRIPT_SERIES)
            studio_start_production((i16)s);
        else if (archive_contains((i16)p, (i16)script_shelf(r), r->target) == 0)
            studio_start_production((i16)s);
    }
    rival_ai_next_step();
}

i16 rival_script_quality(i16 script)
{
    if (!valid_script(script))
        return 0;
    const ScriptRecord *r = script_record(script);
    if (!(r->flags & SCRIPT_SERIES))
        return r->episodes[0].potential;
    int n = script_episode_count(script);
    if (n > EPISODES)
        n = EPISODES;
    if (n <= 0)
        return 0;
    int sum = 0;
    for (int e = 0; e < n; ++e)
        sum += r->episodes[e].potential;
    return (i16)(sum / n);
}

i16 rival_history_quality(int p)
{
    int n = holding_count(p);
    if (n == 0)
        return 0;
    int sum = 0;
    for (int i = 0; i < n; ++i)
        sum += rival_script_quality(script_holding(p, i)->script);
    return (i16)(sum / n);
}

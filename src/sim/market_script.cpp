// The screenplay agency's desk: five offers, screenplay 24 always first when it is free, and the
// recycling of agency film screenplays whose own production has been made.
#include "sim/market.h"

#include "runtime/seg.h"
#include "sim/finance.h"
#include "sim/records.h"
#include "sim/studio.h"

#include <cstring>

namespace {

constexpr u8 STATE_FREE = 0;
constexpr u8 STATE_ON_OFFER = 4;
constexpr u8 STATE_USED = 99;
constexpr i16 SCRIPT_ALWAYS_FIRST = 24;

i16 offerable(i16 s, i32)
{
    return (i16)(s >= 1 && s <= SCRIPT_COUNT && script_record(s)->state == STATE_FREE &&
                 (script_record(s)->flags & SCRIPT_OFFERED));
}

void put_offer(int i, i16 s)
{
    ScriptOffer *o = script_offer(i);
    o->script = s;
    o->mark = 0;
    o->days = 0;
    o->price = script_record(s)->static_head;
    o->episode_roles = (u8)script_count_cast_roles(s);
    script_record(s)->state = STATE_ON_OFFER;
}

// A used agency film screenplay whose film was produced as an own production may be sold again,
// with every choice of its roles forgotten.
void recycle_scripts()
{
    for (int s = 1; s <= SCRIPT_COUNT; ++s) {
        ScriptRecord *r = script_record(s);
        if (r->state != STATE_USED || (r->flags & (SCRIPT_SERIES | SCRIPT_OFFERED)) != SCRIPT_OFFERED)
            continue;
        if (r->target < 1 || r->target > FILM_COUNT || !(film_record(r->target)->status_flags & FILM_ONE_TIME))
            continue;
        r->state = STATE_FREE;
        for (ScriptEpisode &e : r->episodes) {
            e.recycled = 0;
            for (ScriptRole &role : e.roles)
                role.choice = 0;
        }
    }
}

}  // namespace

void market_refresh_script_agency()
{
    recycle_scripts();
    if (script_record(SCRIPT_ALWAYS_FIRST)->state == STATE_FREE) {
        // The screenplay it pushes off the desk goes back to the agency, unless a player has
        // just bought it (its buyer holds it).
        ScriptOffer *first = script_offer(1);
        if (first->script >= 1 && first->script <= SCRIPT_COUNT && first->mark >= 0)
            script_record(first->script)->state = STATE_FREE;
        put_offer(1, SCRIPT_ALWAYS_FIRST);
    }
    int n = script_count_offered();
    for (int i = 1; i <= n && i <= SCRIPT_OFFER_SLOTS; ++i) {
        if (script_offer(i)->script != 0)
            continue;
        i16 s = market_draw(SCRIPT_COUNT, (u16)i, 0, offerable, 0);
        if (s == 0)
            break;
        put_offer(i, s);
    }
}

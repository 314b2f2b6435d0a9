// Renting and releasing the building's twelve studios: the rent that grows with every renting,
// the doors that change between a player's studio and a free one, and the booked screenplay.
#include "sim/studio.h"

#include "runtime/image_fields.h"
#include "runtime/seg.h"
#include "sim/finance.h"
#include "sim/records.h"
#include "sim/rival.h"

namespace {

constexpr u8 SIGN_STUDIO = 139;       // "Studio of"
constexpr u8 SHORT_SIGN_STUDIO = 140; // "Studio"
constexpr u8 SIGN_FREE = 137;         // "Free studio"
constexpr u8 SHORT_SIGN_FREE = 138;   // "Free"
constexpr u8 SIGN_WIDTH = 12;
constexpr u8 SIGN_LINES = 2;
constexpr int HOLDINGS_KEPT = 5;

bool valid(i16 s) { return s >= 1 && s <= STUDIO_COUNT; }

// Every door of studio s shows the room, owner and signs given.
void set_doors(i16 s, u8 owner, u8 room, u8 sign, u8 short_sign, bool sign_box)
{
    for (int f = 1; f <= FLOOR_COUNT; ++f) {
        FloorRecord *r = floor_record(f);
        for (int k = 0; k < FLOOR_OBJECTS; ++k) {
            if (r->rent_index[k] != s)
                continue;
            r->owner[k] = owner;
            r->room[k] = room;
            r->sign_text[k] = sign;
            r->short_text[k] = short_sign;
            if (sign_box) {
                r->sign_width[k] = SIGN_WIDTH;
                r->sign_lines[k] = SIGN_LINES;
            }
        }
    }
}

// A rival pays the rent from its operating pot, as all its other purchases.
void rival_pay(i16 p, i32 amount)
{
    RivalBudget *b = rival_budget(p);
    b->pots[RIVAL_POT_OPERATING] = (i32)((u32)b->pots[RIVAL_POT_OPERATING] - (u32)amount);
    for (int ai = 0; ai < 2; ++ai) {
        if (seg_u8(RIVAL_PLAYERS + (u32)ai) != p)
            continue;
        u8 slot = seg_u8(RIVAL_SPEND_INDEX + (u32)ai);
        if (slot >= 1 && slot <= 3)
            b->day_values[slot - 1] = (i32)((u32)b->day_values[slot - 1] - (u32)amount);
    }
    rival_update_spend_average(p);
}

}  // namespace

void studio_rent(i16 s, i16 p)
{
    if (!valid(s) || p < 1 || p > PLAYER_COUNT)
        return;
    StudioRecord *r = studio_record(s);
    r->rent = (i32)((u32)r->rent + (u32)(r->rent / 2));
    i32 charge = (i32)(3u * (u32)r->rent);
    PlayerRecord *pr = player_record(p);
    pr->money = (i32)((u32)pr->money - (u32)charge);
    if (p == human_player())
        finance_add_statistic(STAT_STUDIO_RENT, charge);
    else
        rival_pay(p, charge);
    r->renter = (u8)p;
    r->script = 0;
    r->episode = 0;
    r->lists = 0;
    set_doors(s, (u8)p, (u8)ROOM_STUDIO, SIGN_STUDIO, SHORT_SIGN_STUDIO, true);
}

void studio_release(i16 s)
{
    if (!valid(s))
        return;
    StudioRecord *r = studio_record(s);
    if (r->script >= 1 && r->script <= SCRIPT_COUNT && r->renter >= 1 && r->renter <= PLAYER_COUNT) {
        u32 count_at = SCRIPT_HOLDING_COUNTS + 2u * (u32)r->renter;
        i16 n = seg_i16(count_at);
        if (n >= 0 && n < HOLDINGS_KEPT) {
            ScriptHolding *h = script_holding(r->renter, n);
            h->script = r->script;
            h->stage_items = (u8)script_count_cast_roles(r->script);
            h->next_episode = r->episode;
            seg_set_i16(count_at, (i16)(n + 1));
        } else {
            // No place in the holdings: the screenplay goes back to the agency instead of
            // staying booked to nobody for ever.
            script_record(r->script)->state = 0;
        }
    }
    r->script = 0;
    r->renter = STUDIO_FREE;
    r->episode = 0;
    r->lists = 0;
    set_doors(s, 0, (u8)ROOM_FREE_STUDIO, SIGN_FREE, SHORT_SIGN_FREE, false);
}

void studio_request_rent(i16 p, i16 s)
{
    if (!valid(s))
        return;
    if (studio_record(s)->busy)
        studio_record(s)->pending = (u8)p;
    else
        studio_rent(s, p);
}

void studio_request_release(i16 s)
{
    if (!valid(s))
        return;
    if (studio_record(s)->busy)
        studio_record(s)->pending = STUDIO_PENDING_RELEASE;
    else
        studio_release(s);
}

void studio_cancel_booking(i16 s)
{
    if (!valid(s))
        return;
    StudioRecord *r = studio_record(s);
    if (r->script == 0)
        return;
    if (r->renter >= 1 && r->renter <= PLAYER_COUNT) {
        i16 p = r->renter;
        i16 k = 0;
        while (k < seg_i16(SHOPPING_LIST_COUNTS + 2u * (u32)p) && k < SHOPPING_LIST_SLOTS) {
            if (shopping_list(p, k)->script == r->script)
                studio_shopping_list_remove(p, k);
            else
                ++k;
        }
    }
    r->script = 0;
    r->episode = 1;
    r->lists = 0;
}

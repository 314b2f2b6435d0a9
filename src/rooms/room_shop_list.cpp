// The shopping list shown and what its roles cost: the human's list game_vars[13], its
// screenplay's episode, the cast candidates and the equipment prices.
#include "rooms/room_shop.h"

#include "runtime/game_vars.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/image_fields.h"
#include "runtime/seg.h"
#include "sim/records.h"

namespace {

constexpr i16 ROLES = 10;
constexpr i16 CAST_KIND_LAST = 15;
constexpr i16 EQUIPMENT_FIRST = 16;
constexpr i16 EQUIPMENT_LAST = 38;   // the last kind of the price table
constexpr i16 LEVELS = 3;
// Kinds begin at 16 and levels at 1, so kind 16 level 1 lies at EQUIPMENT_PRICES + 20: -240 + 256
// + 4.
constexpr u32 EQUIPMENT_PRICE_BASE = EQUIPMENT_PRICES - 16u * 15;  // price of kind q at + 16q
constexpr i16 PICTURES_FIRST_SHEET = 15;  // numbers above it come from room sheet 3

// Shared by all out-of-range lookups, so a pointer to it is good only until the next such call
// clears it.
ScriptRole spare_role;

const ShoppingList *list_shown()
{
    i16 i = game_var(GAME_VAR_SHOPPING_LIST);
    // The index must lie below both the human's count and the table's size, so a count larger than
    // the table cannot lead past its end.
    if (i < 0 || i >= shop_list_count() || i >= SHOPPING_LIST_SLOTS)
        return nullptr;
    return shopping_list(human_player(), i);
}

ScriptRecord *script_shown()
{
    const ShoppingList *l = list_shown();
    if (!l || l->script < 1 || l->script > SCRIPT_COUNT)
        return nullptr;
    return script_record(l->script);
}

ScriptEpisode *episode_shown()
{
    ScriptRecord *s = script_shown();
    // Episodes count from 1 to 10, so episode 1 is element 0. Without a list, 0 falls out of range
    // and gives null.
    i16 e = list_shown() ? list_shown()->episode : 0;
    if (!s || e < 1 || e > 10)
        return nullptr;
    return &s->episodes[e - 1];
}

}  // namespace

i16 shop_list_count() { return seg_i16(SHOPPING_LIST_COUNTS + 2u * (u32)human_player()); }

ScriptRole *shop_role(i16 r)
{
    ScriptEpisode *e = episode_shown();
    if (!e || r < 1 || r > ROLES) {
        // Cleared on each use, so anything an earlier caller wrote here is gone and the role reads
        // as kind 0, none.
        spare_role = ScriptRole{};
        return &spare_role;
    }
    return &e->roles[r - 1];
}

i16 shop_role_kind(i16 r) { return shop_role(r)->kind; }

i16 shop_role_category(i16 r)
{
    i16 kind = shop_role_kind(r);
    // A kind from 1 to 15 can only come from a real episode, so script_shown() is not null here.
    if (kind >= 1 && kind <= CAST_KIND_LAST)
        return script_shown()->roles[kind];
    return kind;
}

u8 shop_recorded(i16 r)
{
    const ShoppingList *l = list_shown();
    return l && r >= 1 && r <= ROLES ? l->choices[r - 1] : 0;
}

i16 shop_multiplier()
{
    ScriptEpisode *e = episode_shown();
    // Without an episode the multiplier is 0, which makes any cost 0 as well.
    return e ? e->cost_multiplier : 0;
}

bool shop_is_cast_category(i16 v) { return v >= 1 && v <= CAST_CATEGORIES; }
bool shop_is_equipment_kind(i16 q) { return q >= EQUIPMENT_FIRST && q <= EQUIPMENT_LAST; }

bool shop_candidate_exists(i16 v, i16 m)
{
    // The range tests come first, so the candidate table is read only with a valid category and
    // number.
    return shop_is_cast_category(v) && m >= 1 && m <= CAST_CANDIDATES && cast_candidate(v, m)->person != 0;
}

i32 shop_fee(i16 v, i16 m) { return shop_candidate_exists(v, m) ? cast_candidate(v, m)->fee : 0; }

i32 shop_price(i16 q, i16 n)
{
    if (!shop_is_equipment_kind(q) || n < 1 || n > LEVELS)
        return 0;
    return seg_i32(EQUIPMENT_PRICE_BASE + 16u * (u32)q + 4u * (u32)n);
}

i32 shop_role_cost(i16 r, i16 choice)
{
    i16 v = shop_role_category(r);
    // An empty role has category 0, which is neither cast nor equipment, and so costs 0. With
    // multiplier 3, a fee of 5,000 costs 15,000.
    i32 each = shop_is_cast_category(v) ? shop_fee(v, choice) : shop_price(v, choice);
    return shop_multiplier() * each;
}

u32 shop_candidate_picture(i16 v, i16 m)
{
    if (!shop_candidate_exists(v, m))
        return 0;
    i16 n = cast_candidate(v, m)->picture;
    // Picture 15 is entry 15 of sheet 0, while picture 16 is entry 1 of sheet 3.
    if (n > PICTURES_FIRST_SHEET)
        return gfx_sheet_entry(room_sheet(3), (i16)(n - PICTURES_FIRST_SHEET));
    return gfx_sheet_entry(room_sheet(0), n);
}

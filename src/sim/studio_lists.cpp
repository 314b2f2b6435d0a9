// Production records the agency and the studios share: a screenplay's stage items and the
// players' shopping lists.
#include "sim/studio.h"

#include "runtime/seg.h"
#include "sim/records.h"

#include <cstring>

namespace {

// Counts the stage items in a screenplay's first episode and takes single entries out of a
// player's shopping lists or screenplay holdings. Both removals shift the later entries down,
// clear the last one and store the reduced count, so the entries in use stay contiguous from index
// 0.
constexpr u8 STAGE_ITEM_FIRST = 17;
constexpr u8 STAGE_ITEM_LAST = 41;

}  // namespace

i16 script_count_cast_roles(i16 s)
{
    if (s < 1 || s > SCRIPT_COUNT)
        return 0;
    i16 n = 0;
    for (const ScriptRole &r : script_record(s)->episodes[0].roles) {
        if (r.kind == 0)
            break;
        n = (i16)(n + (r.kind >= STAGE_ITEM_FIRST && r.kind <= STAGE_ITEM_LAST));
    }
    return n;
}

void studio_shopping_list_remove(i16 p, i16 k)
{
    if (p < 1 || p > PLAYER_COUNT)
        return;
    u32 count_at = SHOPPING_LIST_COUNTS + 2u * (u32)p;
    i16 n = seg_i16(count_at);
    if (k < 0 || k >= n || n > SHOPPING_LIST_SLOTS)
        return;
    // With n = 4 and k = 1, entries 2 and 3 move to 1 and 2, entry 3 is zeroed and the count
    // becomes 3.
    for (int i = k; i + 1 < n; ++i)
        *shopping_list(p, i) = *shopping_list(p, i + 1);
    std::memset(shopping_list(p, n - 1), 0, sizeof(ShoppingList));
    seg_set_i16(count_at, (i16)(n - 1));
}

void studio_history_remove(i16 p, i16 k)
{
    if (p < 1 || p > PLAYER_COUNT)
        return;
    u32 count_at = SCRIPT_HOLDING_COUNTS + 2u * (u32)p;
    i16 n = seg_i16(count_at);
    if (k < 0 || k >= n || n > SCRIPT_HOLDING_SLOTS)
        return;
    for (int i = k; i + 1 < n; ++i)
        *script_holding(p, i) = *script_holding(p, i + 1);
    std::memset(script_holding(p, n - 1), 0, sizeof(ScriptHolding));
    seg_set_i16(count_at, (i16)(n - 1));
}

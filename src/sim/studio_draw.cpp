// The studio room's pictures: its fixed props, the booked screenplay's marker, and the stage
// items chosen for the episode being prepared, one place per unit of the studio's size.
#include "sim/studio.h"

#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_draw.h"
#include "runtime/image_fields.h"
#include "sim/records.h"

namespace {

// Entries of the studio sheet (room slot 0).
constexpr i16 PIECE_EMPTY_PLACE = 1;
constexpr i16 PIECE_SCREENPLAY = 2;
constexpr i16 PIECE_FLOOR_PROP = 3;
constexpr i16 PIECE_LEVEL_FIRST = 4;  // + level 0..2 for levels 1..3
constexpr i16 PIECE_DESK_PROP = 7;
constexpr u8 STAGE_ITEM_FIRST = 17;
constexpr u8 STAGE_ITEM_LAST = 41;

const StudioRecord *shown()
{
    i16 s = game_var(GAME_VAR_STUDIO_SHOWN);
    return s >= 1 && s <= STUDIO_COUNT ? studio_record(s) : nullptr;
}

// Entry i of the sheet, or none when the sheet has no such entry.
u32 entry(u32 sheet, i16 i)
{
    if (sheet == 0 || i < 1 || i > (i16)gfx_sheet_count(sheet))
        return 0;
    return gfx_sheet_entry(sheet, i);
}

void blit(u32 e, i16 x, i16 y)
{
    if (e != 0)
        gfx_blit_to_view(e, x, y);
}

}  // namespace

void studio_draw_props()
{
    u32 sheet = room_sheet(0);
    blit(entry(sheet, PIECE_FLOOR_PROP), 4, 79);
    blit(entry(sheet, PIECE_DESK_PROP), 4, 30);
    const StudioRecord *st = shown();
    if (st && st->script != 0)
        blit(entry(sheet, PIECE_SCREENPLAY), 248, 83);
}

void studio_draw_cast()
{
    const StudioRecord *st = shown();
    if (!st || st->script < 1 || st->script > SCRIPT_COUNT || st->episode < 1 || st->episode > 10 ||
        st->lists < st->episode)
        return;
    i16 size = (i8)st->size;
    if (size < 1 || size > 3)
        return;
    u32 studio_sheet = room_sheet(0), items = room_sheet(1);
    i16 x = (i16)(160 - 16 * size);  // 144, 128, 112 for sizes 1..3
    i16 placed = 0;
    for (const ScriptRole &role : script_record(st->script)->episodes[st->episode - 1].roles) {
        if (role.kind == 0 || placed >= size)
            break;
        if (role.kind < STAGE_ITEM_FIRST || role.kind > STAGE_ITEM_LAST || role.choice == 0)
            continue;
        blit(entry(items, (i16)(role.kind - 15)), x, 50);
        if (role.choice <= 3)
            blit(entry(studio_sheet, (i16)(PIECE_LEVEL_FIRST + role.choice - 1)), x, 48);
        x = (i16)(x + 32);
        ++placed;
    }
    for (; placed < size; ++placed, x = (i16)(x + 32))
        blit(entry(studio_sheet, PIECE_EMPTY_PLACE), x, 50);
}

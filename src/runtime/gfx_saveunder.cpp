// Save-under overlays: a sprite moved over the room view with the background under it kept.
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_draw.h"
#include "runtime/image_fields.h"
#include "runtime/input_pointer.h"
#include "runtime/mem.h"
#include "runtime/seg.h"

namespace {

constexpr u32 ROOM_SLOT_OVERLAY_SHEET = ROOM_SHEETS + 12;  // DS:0x010C

// The kept background back into the room view and onto the screen.
void restore(const SaveUnderSlot *s)
{
    i16 x8 = (i16)(s->x / 8);
    gfx_copy_bitmap(s->saved, room_view(), x8, s->y);
    gfx_put_screen(s->saved, x8, s->y);
}

}  // namespace

void gfx_saveunder_place(u32 slot, i16 width, i16 rows, u32 scratch_field, i16 x, i16 y, i16 entry)
{
    ui_pointer_hide();
    SaveUnderSlot *s = seg_at<SaveUnderSlot>(slot);
    if (s->saved != 0)
        restore(s);
    else
        s->saved = gfx_new_bitmap(width, rows);
    s->x = x;
    s->y = y;
    gfx_grab_view(s->saved, x, y);
    u32 scratch = seg_u32(scratch_field);
    gfx_copy_to_origin(s->saved, scratch);
    gfx_blit_entry(gfx_sheet_entry(seg_u32(ROOM_SLOT_OVERLAY_SHEET), entry), scratch, 2, 0);
    gfx_copy_to(scratch, room_view(), x, y);
    gfx_put_screen(scratch, (i16)(x / 8), y);
}

void gfx_saveunder_remove(u32 slot)
{
    ui_pointer_hide();
    SaveUnderSlot *s = seg_at<SaveUnderSlot>(slot);
    // An empty slot has nothing to put back.
    if (s->saved == 0)
        return;
    restore(s);
    mem_free(s->saved);
    s->saved = 0;
}

// Drawing helpers shared by the building's painters: sheets by their image field and the clip
// window settings they use.
#pragma once
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_draw.h"
#include "runtime/mem.h"
#include "runtime/seg.h"

// The block whose handle stands in the 4-byte image field.
inline u32 building_field(u32 field) { return mem_field(seg_ptr(field)); }
inline u32 building_room_view() { return building_field(GFX_ROOM_VIEW); }
// Entry i of the sheet whose handle stands in the field; 0 when there is none.
inline u32 building_entry(u32 sheet_field, i16 i) { return gfx_sheet_entry(building_field(sheet_field), i); }

inline i16 building_entry_width(u32 entry)
{
    const SpriteEntry *e = mem_at<SpriteEntry>(entry);
    return e ? (i16)(8 * e->width8) : 0;
}

// The clip window on rows top..bottom - 1 of a target of the given width.
inline void building_clip(i16 top, i16 bottom, i16 right)
{
    *gfx_clip() = ClipWindow{1, 0, top, right, bottom};
}

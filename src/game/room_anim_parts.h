// The room animation's shared pieces: the room's sheet and bitmap slots, the work bitmap drawn
// over its background, and the longer scenes of their own files.
#pragma once
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_draw.h"
#include "runtime/image_fields.h"
#include "runtime/seg.h"
#include "shell/types.h"

namespace room_anim {

inline u32 slot(int k) { return room_sheet((u32)k); }
inline u32 entry(int sheet_slot, i16 n) { return n > 0 ? gfx_sheet_entry(slot(sheet_slot), n) : 0; }
inline i16 pos() { return seg_i16(0x0D3A); }
inline void set_pos(i16 p) { seg_set_i16(0x0D3A, p); }

// The clip window on the whole of a bitmap, so sprites are cut at its edges.
void clip_to(u32 bitmap);
// Work bitmap k refilled from background bitmap b; false when either is missing.
bool refill(int work, int background);
// Entry n of the sheet in slot s into the bitmap in slot `work` at (x, y).
void draw(int work, int s, i16 n, i16 x, i16 y);
// The work bitmap put into the room view at (x, y) and refresh region `region` on the screen.
void show(int work, i16 x, i16 y, i16 region);

// The longer scenes.
void archive_visitor();
void script_agency_scene();
void film_agency_step();

}  // namespace room_anim

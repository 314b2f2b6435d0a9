// Drawing conveniences over the image copies: whole-entry blits into the room view or any image,
// a current sheet and target for long runs of blits, framed boxes of 8x8 tiles, bands with end
// caps, the border of the room view, and save-under overlays that move a sprite over the room
// view while keeping the background beneath it.
#pragma once
#include "runtime/image_fields.h"
#include "shell/types.h"

// The current sheet and target of gfx_blit_cur_entry, set by the caller before a run of blits.
constexpr u32 GFX_CUR_SHEET = 0x8F2E;         // u32
constexpr u32 GFX_CUR_TARGET = 0x8F2A;        // u32
constexpr u32 GFX_CUR_Y = 0x8F26;             // i16

// Tile sets: nine consecutive 8x8 SpriteEntry records; the field holds the first one's handle.
constexpr u32 GFX_TILE_SETS = 0x7AEA;         // u32[2]: set A (style 1) = UI sheet entries 4..12,
                                              // set B (other styles) = entries 13..21
constexpr u32 GFX_TILE_TARGET = 0x8F32;       // u32: target of the frame being drawn
constexpr u32 GFX_TILE_SET = 0x8F36;          // u32: set of the frame being drawn
constexpr i16 TILE_FILL = 0;
constexpr i16 TILE_TOP_LEFT = 1;
constexpr i16 TILE_TOP_RIGHT = 2;
constexpr i16 TILE_BOTTOM_RIGHT = 3;
constexpr i16 TILE_BOTTOM_LEFT = 4;
constexpr i16 TILE_BOTTOM = 5;
constexpr i16 TILE_TOP = 6;
constexpr i16 TILE_RIGHT = 7;
constexpr i16 TILE_LEFT = 8;

constexpr i32 RES_UI_SHEET = 2;
constexpr i32 RES_VIEW_FRAME_SHEET = 4;
constexpr i32 RES_BAND_SHEET = 7;
constexpr u32 GFX_UI_SHEET = 0x8C3C;          // u32: the RES_UI_SHEET sheet (band caps)
constexpr u32 GFX_BAND_SHEET = 0x8B80;        // u32: the sheet of resource 7 (band middles)
constexpr u32 GFX_VIEW_FRAME_SHEET = 0x8B7C;  // u32: the sheet of resource 4 (view border)

// A sprite moved over the room view with the background under it kept (8 bytes at a caller's
// offset; the room animation uses DS:0x0D42 and DS:0x0D4A).
struct SaveUnderSlot {
    u32 saved;  // BitmapBlock of the background, 0 = none
    i16 x;
    i16 y;
} PACKED;
static_assert(sizeof(SaveUnderSlot) == 8, "SaveUnderSlot is 8 bytes");

// Whole-entry and whole-bitmap copies. The transparent blits and gfx_copy_whole / gfx_grab_view
// are clipped by the clip window; the opaque bitmap copies are cell-aligned (x / 8) and are not.
void gfx_blit_to_view(u32 entry, i16 x, i16 y);
void gfx_blit_entry(u32 entry, u32 target, i16 x, i16 y);
// The whole entry into the carried image's bitmap at (0, 0).
void gfx_draw_on_carry(u32 entry);
// The entry at gfx_cur_sheet + offset into gfx_cur_target at (x, y), or at (x, gfx_cur_y).
void gfx_blit_cur_entry(u16 offset, i16 x, i16 y);
void gfx_blit_cur_entry_x(u16 offset, i16 x);
void gfx_put_on_view(u32 bitmap, i16 x, i16 y);
void gfx_copy_to(u32 bitmap, u32 target, i16 x, i16 y);
void gfx_copy_to_origin(u32 bitmap, u32 target);
void gfx_copy_whole(u32 source, u32 target, i16 x, i16 y);
// The room view from cell x / 8 and row y, of the bitmap's size, into the bitmap at (0, 0).
void gfx_grab_view(u32 bitmap, i16 x, i16 y);

// Points tile sets A and B at entries 4 and 13 of the UI sheet.
void gfx_set_tile_sets(u32 ui_sheet);
// A framed box whose corner tiles have their top-left pixels at (x1, y1) and (x2, y2), covering
// x1..x2+7 x y1..y2+7; tile set A for style 1, else B. The _cells form takes cells.
void gfx_draw_tile_frame(i16 x1, i16 y1, i16 x2, i16 y2, u32 target, i16 style);
void gfx_draw_tile_frame_cells(i16 x1, i16 y1, i16 x2, i16 y2, u32 target, i16 style);
// In cells: a style-1 frame on the room view with the text inside, broken at blanks from
// (8 x1 + 4, 8 y1 + 4); frees the text. The _if form draws only when kind is 1.
void ui_draw_text_frame(i16 x1, i16 y1, i16 x2, i16 y2, char *text);
void ui_draw_text_frame_if(i16 x1, i16 y1, i16 x2, i16 y2, char *text, i16 kind);

// A band count cells wide from cell x8, height rows tall (8 or more; a lower height draws
// nothing), with end caps of the style.
void gfx_draw_band(i16 x8, i16 y, i16 count, i16 height, i16 style, u32 target);
void gfx_draw_band_on_view(i16 x8, i16 y, i16 count, i16 height, i16 style);

// The border of the room view: switches the clip window off and draws from the view-frame
// sheet. The tall form clears the view to colour 0 and draws the taller border of the room
// sheet in slot DS:0x0104, leaving the clip window as it is.
void ui_draw_view_frame();
void ui_draw_view_frame_tall();

// Moves the overlay of slot `slot` (a DS offset) to (x, y), x a multiple of 8: restores the old
// background (or allocates a width x rows one), grabs the new one, composes it with entry `entry`
// of the room sheet in slot DS:0x010C at (2, 0) in the scratch bitmap whose handle stands in the
// field at DS:`scratch_field`, and puts that into the room view and on the screen. Hides the
// pointer; the caller shows it again.
void gfx_saveunder_place(u32 slot, i16 width, i16 rows, u32 scratch_field, i16 x, i16 y, i16 entry);
// Puts the slot's background back into the room view and on the screen and frees it; an empty
// slot is left alone. Hides the pointer; the caller shows it again.
void gfx_saveunder_remove(u32 slot);

// Copies between images and the 320x200 screen: aligned copies of whole 8-pixel cells, shifted
// copies to any column, clipped area copies, per-pixel clipped glyphs, and the clip window.
// Colour 0 is transparent for the transparent copies. Positions in cells are x8 = x / 8; row
// offsets wrap at 64 KB as the game's do, and no copy reaches outside its images.
#pragma once
#include "shell/types.h"

constexpr u32 GFX_CLIP = 0x0386;  // ClipWindow

struct ClipWindow {
    i16 enabled;  // 1 = the clipped copies cut rows to top..bottom-1
    i16 left;
    i16 top;
    i16 right;
    i16 bottom;
} PACKED;
static_assert(sizeof(ClipWindow) == 10, "ClipWindow is 10 bytes");

// Parameter block of the aligned copies.
struct BlitRect {
    u32 source;
    i16 src_x8;
    u16 src_y;
    i16 width8;
    i16 rows;
    u32 target;
    i16 x8;
    u16 y;
} PACKED;

// Parameter block of the copies to an unaligned column 8 x8 + shift.
struct ShiftedBlitRect {
    u32 source;
    i16 shift;    // target x & 7
    u16 src_x8;
    u16 src_y;
    i16 width8;
    i16 rows;
    u32 target;
    i16 x8;
    u16 y;
} PACKED;

// Parameter block of gfx_draw_glyph: an 8-pixel-wide entry drawn at pixel (8 x8 + shift, y).
struct GlyphBlit {
    u32 entry;
    i16 shift;
    u32 target;
    i16 x8;
    i16 y;
} PACKED;

// Part of an image to the screen.
struct ScreenRect {
    u32 image;
    i16 src_x8;
    i16 src_y;
    i16 width8;
    i16 rows;
    i16 x8;
    i16 y;
} PACKED;

// The clip window, and its two settings: the room view (rows 0..119) and the status panel (0..79).
ClipWindow *gfx_clip();
void gfx_clip_room_view();
void gfx_clip_panel();

// The screen rectangle at (8 x8, y) of the bitmap's size into the bitmap.
void gfx_grab_screen(u32 bitmap, i16 x8, i16 y);
// The whole bitmap onto the screen at (8 x8, y).
void gfx_put_screen(u32 bitmap, i16 x8, i16 y);
// Part of an image onto the screen.
void gfx_put_rect(const ScreenRect *r);
// length bytes of each of rows rows from (byte x, first row) of the image to screen pixel (x, y).
void gfx_put_rows(u32 image, i16 byte_x, i16 first_row, i16 length, i16 rows, i16 x, i16 y);
// Fills width8 cells x rows of the image at (x8, y) with one colour.
void gfx_fill_rect(u32 image, i16 x8, i16 y, i16 width8, i16 rows, u8 colour);
// The whole source image into the target at (x8, y).
void gfx_copy_bitmap(u32 source, u32 target, i16 x8, i16 y);
// Aligned copies of width8 cells x rows: opaque, and skipping colour 0.
void gfx_copy_rect(const BlitRect *r);
void gfx_blit_transparent(const BlitRect *r);
// Copies to column 8 x8 + shift: opaque (rows rounded to even bytes) and transparent (to whole
// cells); both fill the partly covered cells from the source's neighbouring pixels.
void gfx_blit_shifted(const ShiftedBlitRect *r, i16 transparent);
void gfx_copy_rect_shifted(const ShiftedBlitRect *r);
void gfx_blit_transparent_shifted(const ShiftedBlitRect *r);
// An 8-pixel-wide entry, transparent, clipped to the target per pixel.
void gfx_draw_glyph(const GlyphBlit *g);
// A width x rows rectangle at source pixel (src_x, src_y) to target pixel (x, y), rows clipped by
// the clip window; transparent and opaque. The width is rounded up to cells, src_x taken in cells.
void gfx_blit_area(u32 source, u32 target, i16 x, i16 y, i16 src_x, i16 src_y, i16 width, i16 rows);
void gfx_copy_area(u32 source, u32 target, i16 x, i16 y, i16 src_x, i16 src_y, i16 width, i16 rows);
// Puts back one of the room animation's regions 1..9 (2 and others do nothing).
void gfx_refresh_region(i16 k);

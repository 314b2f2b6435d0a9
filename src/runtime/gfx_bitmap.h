// The game's two image records and the sprite sheet that holds many of them. Every picture is
// 8-bit palette indices whose width is counted in 8-pixel cells; colour 0 is transparent for the
// transparent copies. Images are arena blocks named by handles; so are their pixel addresses.
#pragma once
#include "shell/types.h"

// A picture with pixels of its own: the header, then width8 x 8 x rows bytes (pixels = block + 8).
struct BitmapBlock {
    i16 width8;   // width in 8-pixel cells
    i16 rows;
    u32 pixels;   // handle of the first pixel: the block's own byte 8
} PACKED;
static_assert(sizeof(BitmapBlock) == 8, "BitmapBlock header is 8 bytes");

// The same header pointing into a sheet's pixels; every copy takes either record.
struct SpriteEntry {
    i16 width8;
    i16 rows;
    u32 pixels;
} PACKED;
static_assert(sizeof(SpriteEntry) == 8, "SpriteEntry is 8 bytes");

// A SpriteSheet block: u16 count, count SpriteEntry records (entry i at gfx_entry_offset(i)),
// then the pixels of entry 1, 2, ... back to back.
constexpr u32 GFX_FIGURE_SHEET = 0x00F8;     // u32: the 60-entry walking-figure sheet
constexpr u32 GFX_FIGURE_BANK_RES = 0x0D0C;  // i16[6]: resource now copied into each bank
constexpr u32 GFX_SIZE_FACTOR = 0x836E;      // i16, 8 with the shipped data
constexpr u32 GFX_SIZE_EXTRA = 0x836A;       // i16, 0 with the shipped data
constexpr int GFX_FIGURE_FRAMES = 60;        // 6 banks x 10 frames of 16x19
constexpr u32 GFX_IMAGE_MAX = 65536;         // no image block is larger

// A resolved image: its pixels, stride, rows and pixel bytes; pixels null for none.
struct GfxImage {
    u8 *pixels;
    i32 stride;
    i32 rows;
    u32 bytes;
};

// New BitmapBlock of ceil(width / 8) cells x rows, pixels cleared to colour 0; 0 when memory is
// short or the block would pass 64 KB.
u32 gfx_new_bitmap(i16 width, i16 rows);
// 8i - 6: the byte offset of entry i in a sheet.
u16 gfx_entry_offset(i16 i);
// Handle of entry i (1..count) of a sheet; 0 (an empty entry) for any other index.
u32 gfx_sheet_entry(u32 sheet, i16 i);
// The sheet's entry count; 0 for none.
u16 gfx_sheet_count(u32 sheet);
// 2 + 8 x count + the sum of each entry's width8 x rows x 8, in 16 bits.
u16 gfx_sprite_sheet_bytes(u32 sheet);
// Points every entry at its place in the sheet's own pixel area (after a sheet block was copied).
void gfx_relocate_sprite_sheet(u32 sheet);
// n x (factor + extra when with_extra) / 8 in 16 bits.
i16 gfx_scaled_size(i16 n, i16 with_extra);
// The pixels, stride and rows of a BitmapBlock or SpriteEntry handle; pixels null when the handle
// names nothing, the image is empty, or its pixels do not lie in the arena.
GfxImage gfx_image(u32 image);

// Sprite sheets from the data files: decoding image sets into zeroed sheet blocks with rows
// padded to whole cells, loading through the resource reader or the sheet cache, the walking-
// figure banks, and run-length frames unpacked into bitmaps.
#pragma once
#include "shell/types.h"

constexpr i32 RES_FIGURE_BANK_1 = 17;  // banks 0..5 of the figure sheet: resources 17..24

// Decodes the raw sprite-set block into the zeroed sheet block: count from the raw block's first
// byte, entries 1..count, rows padded with 0 to whole cells. 0, or -1 with the count 0 when the
// set does not decode or does not fit the sheet block.
i32 gfx_decode_sprite_sheet(u32 raw, u32 sheet);
// A new sheet decoded from resource n, read with the clock suspended; the caller frees it.
u32 gfx_load_sheet(i32 n);
u32 gfx_load_sheet_alt(i32 n);
// A new sheet decoded from the raw bytes of sheet-cache slot 0..14 (which stay cached).
u32 gfx_sheet_from_cache(int slot);
// Copies the ten frames of sheet n into figure-sheet bank 0..5, unless the bank holds n already.
void gfx_load_figure_bank(i32 n, i16 bank);
// Unpacks one run-length frame from *cursor over the bitmap's pixels; the cursor moves past the
// consumed input. 0, or -1 with the cursor unchanged.
i32 gfx_unpack_rle_bitmap(const u8 **cursor, u32 bitmap);

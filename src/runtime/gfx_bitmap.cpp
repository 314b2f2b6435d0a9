// Image records and sheet bookkeeping.
#include "runtime/gfx_bitmap.h"

#include "runtime/mem.h"
#include "runtime/seg.h"

#include <cstring>

u32 gfx_new_bitmap(i16 width, i16 rows)
{
    if (width < 0 || rows < 0)
        return 0;
    i32 width8 = (width + 7) / 8;
    // The game sizes the block in 16 bits, which wraps for large pictures; here the size is
    // counted in full and a block over 64 KB is refused.
    u32 size = (u32)width8 * 8u * (u32)rows + 8u;
    if (size > GFX_IMAGE_MAX)
        return 0;
    u32 block = mem_alloc_uncleared(size);
    BitmapBlock *b = mem_at<BitmapBlock>(block);
    if (!b)
        return 0;
    // Cleared to colour 0: a user that draws only part of it copies the rest on as transparent.
    std::memset(b, 0, size);
    b->width8 = (i16)width8;
    b->rows = rows;
    b->pixels = block + 8;
    return block;
}

u16 gfx_entry_offset(i16 i) { return (u16)(8 * i - 6); }

u16 gfx_sheet_count(u32 sheet)
{
    const u8 *p = mem_at<u8>(sheet);
    return p ? (u16)(p[0] | p[1] << 8) : 0;
}

u32 gfx_sheet_entry(u32 sheet, i16 i)
{
    if (i < 1 || i > (i32)gfx_sheet_count(sheet))
        return 0;
    return sheet + gfx_entry_offset(i);
}

u16 gfx_sprite_sheet_bytes(u32 sheet)
{
    u16 count = gfx_sheet_count(sheet);
    u16 total = (u16)(2 + 8 * count);
    for (u32 i = 1; i <= count; ++i) {
        const SpriteEntry *e = mem_at<SpriteEntry>(sheet + 8 * i - 6);
        total = (u16)(total + (u16)(e->width8 * e->rows * 8));
    }
    return total;
}

void gfx_relocate_sprite_sheet(u32 sheet)
{
    u16 count = gfx_sheet_count(sheet);
    u32 at = sheet + 2 + 8u * count;
    for (u32 i = 1; i <= count; ++i) {
        SpriteEntry *e = mem_at<SpriteEntry>(sheet + 8 * i - 6);
        e->pixels = at;
        at += (u16)(e->width8 * e->rows * 8);
    }
}

i16 gfx_scaled_size(i16 n, i16 with_extra)
{
    i16 factor = (i16)(seg_i16(GFX_SIZE_FACTOR) + (with_extra ? seg_i16(GFX_SIZE_EXTRA) : 0));
    return (i16)(n * factor / 8);
}

GfxImage gfx_image(u32 image)
{
    GfxImage none{nullptr, 0, 0, 0};
    const SpriteEntry *e = mem_at<SpriteEntry>(image);
    if (!e || e->width8 <= 0 || e->rows <= 0)
        return none;
    u32 bytes = (u32)e->width8 * 8u * (u32)e->rows;
    if (bytes > GFX_IMAGE_MAX)
        return none;
    u8 *first = mem_at<u8>(e->pixels);
    if (!first || !mem_ptr(e->pixels + bytes - 1))
        return none;
    return GfxImage{first, e->width8 * 8, e->rows, bytes};
}

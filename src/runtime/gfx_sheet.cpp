// Sheet decoding and loading.
#include "runtime/gfx_sheet.h"

#include "runtime/gfx_bitmap.h"
#include "runtime/mem.h"
#include "runtime/res.h"
#include "runtime/seg.h"
#include "shell/host_decode.h"

#include <cstring>

namespace {
constexpr i16 FIGURE_BANK_BYTES = 380;  // scaled by the size factor: ten 16x19 frames
constexpr u32 RLE_INPUT_BOUND = 65536;

void set_count(u8 *sheet, u16 count)
{
    sheet[0] = (u8)count;
    sheet[1] = (u8)(count >> 8);
}

// A zeroed sheet block of the decoded size, with room for its count at least.
u32 new_sheet(u16 decoded) { return mem_calloc(1, decoded < 2 ? 2 : decoded); }

}  // namespace

// Builds the sheet as a 2-byte count, one 8-byte record per entry, then the pixels image by image.
// The block must arrive zeroed, because row padding and the records of images that were not
// decoded are left unwritten.
i32 gfx_decode_sprite_sheet(u32 raw, u32 sheet)
{
    u8 *dst = mem_at<u8>(sheet);
    const u8 *src = mem_at<u8>(raw);
    if (!dst)
        return -1;
    if (!src) {
        set_count(dst, 0);
        return -1;
    }
    u16 count = src[0];
    ImageSet set{0, nullptr, nullptr};
    if (host_decode_image_set(src, res_block_room(src, 2u * count + 65543u), &set) != 0) {
        set_count(dst, 0);
        return -1;
    }
    // The sheet was sized from the same header; a set that does not fit it is refused whole.
    u32 room = res_block_room(dst, GFX_IMAGE_MAX);
    // Pixels begin after the record table: a count of 3 puts the first image at byte 26.
    u32 at = 2u + 8u * count;
    u16 images = set.count < count ? (u16)set.count : count;
    bool fits = at <= room;
    for (u16 i = 0; i < images && fits; ++i) {
        const ImageSetEntry &img = set.entries[i];
        // Rows are widened to whole cells, so a 13-pixel image gets a stride of 16.
        u32 stride = ((u32)img.width + 7u) / 8u * 8u;
        u32 bytes = stride * (u32)img.height;
        if (at + bytes > room) {
            fits = false;
            break;
        }
        // Source rows lie packed at the image's width but land a stride apart, so each is copied
        // on its own.
        for (i32 r = 0; r < img.height; ++r)
            std::memcpy(dst + at + (u32)r * stride, img.pixels + (u32)r * (u32)img.width, (u32)img.width);
        SpriteEntry *e = reinterpret_cast<SpriteEntry *>(dst + 8u * (i + 1u) - 6u);
        e->width8 = (i16)(stride / 8u);
        e->rows = (i16)img.height;
        // The record keeps a handle, the sheet's plus the offset, rather than a host pointer.
        e->pixels = sheet + at;
        at += bytes;
    }
    // Reached whether or not the images fitted, so the decoded set is released on both paths.
    host_free_image_set(&set);
    if (!fits) {
        // Clears the records and pixels already written, so a refused sheet keeps no half-filled
        // entries.
        std::memset(dst, 0, at < room ? at : room);
        set_count(dst, 0);
        return -1;
    }
    set_count(dst, count);
    return 0;
}

// The decoded size sets the sheet's block and the raw size a temporary one, freed after decoding.
// If decoding fails the caller still gets the sheet, with a count of 0, and must free it.
u32 gfx_load_sheet(i32 n)
{
    u16 decoded = 0;
    i32 raw_size = res_wait_sizes(n, &decoded);
    u32 sheet = new_sheet(decoded);
    u32 raw = mem_calloc_large(raw_size, 1);
    res_read_untimed(n, mem_ptr(raw), (u32)raw_size);
    gfx_decode_sprite_sheet(raw, sheet);
    mem_free(raw);
    return sheet;
}

u32 gfx_load_sheet_alt(i32 n) { return gfx_load_sheet(n); }

u32 gfx_sheet_from_cache(int slot)
{
    const SheetCacheEntry *row = res_sheet_cache(slot);
    u32 sheet = new_sheet(row->decoded);
    gfx_decode_sprite_sheet(mem_field(&row->raw), sheet);
    return sheet;
}

void gfx_load_figure_bank(i32 n, i16 bank)
{
    if (bank < 0 || bank > 5)
        return;
    // Each bank has a 2-byte field with the resource it holds; a match returns before anything is
    // loaded.
    u32 bank_field = GFX_FIGURE_BANK_RES + 2u * (u32)bank;
    if (seg_i16(bank_field) == n)
        return;
    u32 loaded = gfx_load_sheet(n);
    i16 per_bank = (i16)((seg_i16(GFX_SIZE_FACTOR) + seg_i16(GFX_SIZE_EXTRA)) * FIGURE_BANK_BYTES);
    u32 figures = mem_field(seg_ptr(GFX_FIGURE_SHEET));
    u8 *dst = mem_at<u8>(figures);
    const u8 *src = mem_at<u8>(loaded);
    if (dst && src && per_bank > 0) {
        // Both ends are kept inside their blocks; with sound data the whole bank fits.
        u32 src_at = 2u + 8u * gfx_sheet_count(loaded);
        // Banks lie one after another behind the record table: with size fields adding up to 2 a
        // bank is 760 bytes, and bank 3 starts 2280 bytes into the pixels.
        u32 dst_at = 2u + 8u * gfx_sheet_count(figures) + (u16)(bank * per_bank);
        u32 src_room = mem_block_size(loaded);
        u32 dst_room = mem_block_size(figures);
        u32 len = (u32)per_bank;
        // The length is cut to what remains in the source and then in the target; a start outside
        // either block copies nothing.
        len = src_at < src_room && len > src_room - src_at ? src_room - src_at : len;
        len = dst_at < dst_room && len > dst_room - dst_at ? dst_room - dst_at : len;
        if (src_at < src_room && dst_at < dst_room)
            std::memcpy(dst + dst_at, src + src_at, len);
    }
    mem_free(loaded);
    seg_set_i16(bank_field, (i16)n);
}

i32 gfx_unpack_rle_bitmap(const u8 **cursor, u32 bitmap)
{
    GfxImage img = gfx_image(bitmap);
    if (!cursor || !*cursor || !img.pixels)
        return -1;
    // The end pointer bounds what the decoder may read, and img.bytes what it may write.
    const u8 *end = *cursor + res_block_room(*cursor, RLE_INPUT_BOUND);
    return host_decode_rle(cursor, end, img.pixels, img.bytes);
}

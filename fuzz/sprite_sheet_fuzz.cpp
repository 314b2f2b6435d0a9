// Sprite sheets on arbitrary resource bytes: the size header sizes the sheet block, the decoder
// fills it, and every entry's pixels lie inside that block, or the sheet is empty.
#include "fuzz_world.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_sheet.h"

#include <cstdlib>

namespace {

constexpr i32 SHEET = 5;  // a building sheet

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    if (size < 1)
        return 0;  // an absent resource waits for the disk
    fuzz_install_with(SHEET, data, size);
    i32 raw = 0;
    u16 decoded = 0;
    if (res_sprite_sheet_sizes(SHEET, &raw, &decoded) != raw || raw < 1)
        std::abort();
    u32 sheet = gfx_load_sheet(SHEET);
    u32 end = sheet + mem_block_size(sheet);
    for (i16 i = 1; i <= (i16)gfx_sheet_count(sheet); ++i) {
        const SpriteEntry *e = mem_at<SpriteEntry>(gfx_sheet_entry(sheet, i));
        if (!e || e->width8 < 0 || e->rows < 0)
            std::abort();
        u32 bytes = (u32)e->width8 * 8u * (u32)e->rows;
        if (bytes > 0 && (e->pixels < sheet || e->pixels + bytes > end))
            std::abort();
    }
    mem_free(sheet);
    res_forget_data_files();
    return 0;
}

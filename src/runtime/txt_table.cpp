// Loading the text table and reading its texts.
#include "runtime/txt_table.h"

#include "runtime/mem.h"
#include "runtime/res.h"
#include "runtime/seg.h"
#include "runtime/seg_init_data.h"

#include <cstring>

i32 txt_language_resource(i16 kind)
{
    i16 language = seg_i16(GAME_LANGUAGE);
    // Each language has a row of eight u16 numbers, so English news is at offset 16 + 12 = 28. The
    // language must be chosen first, as -1 would address the row before the table.
    return seg_u16(TXT_LANGUAGE_RESOURCES + 16u * (u32)language + 2u * (u32)kind);
}

void txt_load_table()
{
    u32 block = res_load(txt_language_resource(RES_LANG_TEXTS));
    seg_set_u32(TXT_TABLE_BLOCK, block);
    const char *texts = mem_at<const char>(block);
    // A short resource leaves the remaining entries on the block's last (zero) byte.
    u32 size = mem_block_size(block), pos = 0;
    for (u32 n = 0; n < (u32)TXT_COUNT; ++n) {
        // Entries are handles into the one block. For the bytes "AB", NUL, "C", NUL they are block
        // + 0 and block + 3, and all later ones block + 4.
        seg_set_u32(TXT_TABLE + 4 * n, block + pos);
        while (pos + 1 < size && texts[pos] != 0)
            ++pos;
        if (pos + 1 < size)
            ++pos;
    }
}

u32 txt_entry(i16 n)
{
    if (n < 0 || n >= TXT_COUNT)
        return 0;
    return seg_u32(TXT_TABLE + 4u * (u32)n);
}

const char *txt_text(i16 n) { return mem_at<const char>(txt_entry(n)); }

char *txt_copy(i16 n)
{
    char *copy = mem_at<char>(mem_calloc(TXT_COPY_SIZE, 1));
    const char *text = txt_text(n);
    if (text) {
        u32 room = res_block_room(text, TXT_COPY_SIZE - 1);
        // Copies at most 499 bytes, so the zeroed block supplies the NUL. A number outside the
        // table still returns a block, holding an empty text.
        std::memcpy(copy, text, strnlen(text, room));
    }
    return copy;
}

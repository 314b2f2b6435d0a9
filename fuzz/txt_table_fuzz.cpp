// The text table and the font on altered data: the first byte picks the English text table or
// the font sheet, the rest replaces it. Every text then measures, fits, counts and draws into a
// screen bitmap without reading past the table, the font or the bitmap.
#include "fuzz_world.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_sheet.h"
#include "runtime/txt_font.h"
#include "runtime/txt_table.h"

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    if (size < 2)
        return 0;  // an absent resource waits for the disk
    seg_set_i16(GAME_LANGUAGE, LANG_ENGLISH);
    i32 n = data[0] & 1 ? RES_FONT : txt_language_resource(RES_LANG_TEXTS);
    fuzz_install_with(n, data + 1, size - 1);
    seg_set_i16(GAME_LANGUAGE, LANG_ENGLISH);
    seg_set_u32(TXT_FONT_SHEET, gfx_load_sheet(RES_FONT));
    txt_load_table();
    u32 screen = gfx_new_bitmap(320, 200);
    for (i16 t = 0; t < 440; ++t) {
        const char *text = txt_text(t);
        if (!text)
            continue;
        txt_width(text);
        txt_fit_chars(text, 12);
        txt_count_lines(text, 20, 0);
        txt_draw_wrapped(300, 190, text, 20, 0, screen, 0);
        txt_draw_glyphs(-8, 0, text, screen, 1);
    }
    res_forget_data_files();
    return 0;
}

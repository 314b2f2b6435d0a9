// The language box of the start-up choice screen.
#include "rooms/dlg_language.h"

#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_draw.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "runtime/txt_font.h"
#include "runtime/txt_table.h"

#include <cstring>

namespace {

// Shows a two-label box on the screen and later removes it, in two calls linked by the bitmap
// handle kept at DLG_LANGUAGE_SAVED. Opening grabs the screen area first, composes the box on a
// second bitmap and puts it up in one go; closing puts the grabbed area back.
constexpr i16 BOX_X8 = 10;  // screen pixel (80, 80)
constexpr i16 BOX_Y = 80;
constexpr i16 BOX_WIDTH = 160;
constexpr i16 BOX_ROWS = 40;
constexpr i16 BOX_STYLE = 2;
constexpr i16 LABEL_CENTRE = 80;
constexpr u32 LABEL_MAX = LANGUAGE_CHOICE_ROW - 1;

}  // namespace

void dlg_language_choice(i16 mode, const u8 *rows)
{
    if (mode == 1) {
        u32 saved = seg_u32(DLG_LANGUAGE_SAVED);
        // With no saved area there is nothing to put back, so the screen is left as it is.
        if (saved != 0)
            gfx_put_screen(saved, BOX_X8, BOX_Y);
        mem_free_ptr(seg_ptr(DLG_LANGUAGE_SAVED));
        return;
    }
    if (mode != 0)
        return;
    u32 saved = gfx_new_bitmap(BOX_WIDTH, BOX_ROWS);
    gfx_grab_screen(saved, BOX_X8, BOX_Y);
    seg_set_u32(DLG_LANGUAGE_SAVED, saved);
    u32 box = gfx_new_bitmap(BOX_WIDTH, BOX_ROWS);
    gfx_copy_bitmap(saved, box, 0, 0);
    gfx_draw_tile_frame_cells(0, 0, 19, 4, box, BOX_STYLE);
    for (u32 k = 0; k < 2; ++k) {
        // Each label is at most 19 bytes; one that lacks its NUL is cut there.
        char label[LABEL_MAX + 1] = {};
        // The + 1 steps over the key code, so the second label comes from bytes 21 to 39.
        std::memcpy(label, rows + LANGUAGE_CHOICE_ROW * k + 1, LABEL_MAX);
        txt_draw_centred_on(LABEL_CENTRE, (i16)(4 + 8 * k), label, box);
    }
    gfx_put_screen(box, BOX_X8, BOX_Y);
    mem_free(box);
}

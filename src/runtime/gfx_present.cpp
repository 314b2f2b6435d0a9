/*
 * Copies the room view to the screen, whole or as a band of rows, and returns the building view's
 * scroll. Each present stores that scroll, and the next one compares against it to choose the
 * band's width.
 */
#include "runtime/gfx_present.h"

#include "runtime/game_vars.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_draw.h"
#include "runtime/gfx_palette.h"
#include "runtime/image_fields.h"
#include "runtime/seg.h"

namespace {

constexpr i16 BAND_FIRST_ROW = 4;
constexpr i16 BAND_ROWS = 109;        // rows 4..112
constexpr i16 BAND_NARROW_X = 56;     // cells 7..32
constexpr i16 BAND_NARROW_WIDTH = 208;

}  // namespace

i16 gfx_present()
{
    gfx_wait_retrace();
    return gfx_present_now();
}

i16 gfx_present_now()
{
    u32 view = room_view();
    i16 scroll = view_scroll();
    if (game_var(GAME_VAR_PRESENT_MODE) == 1) {
        // The narrow band is enough only while the scroll stands still; a changed scroll or the
        // start sequence needs the full width.
        bool full = scroll != seg_i16(GFX_PRESENT_LAST_SCROLL) || game_var(GAME_VAR_START_SEQUENCE) == 1;
        i16 x = full ? 0 : BAND_NARROW_X;
        i16 width = full ? GFX_ROOM_VIEW_WIDTH : BAND_NARROW_WIDTH;
        gfx_put_rows(view, x, BAND_FIRST_ROW, width, BAND_ROWS, x, BAND_FIRST_ROW);
    } else {
        gfx_put_screen(view, 0, 0);
    }
    seg_set_i16(GFX_PRESENT_LAST_SCROLL, scroll);
    return scroll;
}

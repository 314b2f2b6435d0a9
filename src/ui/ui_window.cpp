// The window stack of the modal boxes over the room view.
#include "ui/ui_window.h"

#include "runtime/gfx_blit.h"
#include "runtime/gfx_draw.h"
#include "runtime/seg.h"
#include "ui/ui_popup.h"

namespace {

i16 stack_count() { return seg_i16(WINDOW_STACK_COUNT); }

u32 stack_entry(i16 n) { return WINDOW_STACK + 2u * (u32)n; }

void open_box(i16 x1, i16 y1, i16 x2, i16 y2)
{
    // The stack has five places; a count outside them (only altered saved data gives one) or
    // a full set of popup slots leaves the call without effect.
    i16 n = stack_count();
    if (n < 0 || n >= WINDOW_STACK_MAX)
        return;
    i16 slot = ui_popup_open(x1, y1, x2, y2, nullptr, UI_POPUP_PLAIN);
    if (slot < 0)
        return;
    seg_set_i16(stack_entry(n), slot);
    seg_set_i16(WINDOW_STACK_COUNT, (i16)(n + 1));
}

void close_box()
{
    i16 n = stack_count();
    if (n <= 0 || n > WINDOW_STACK_MAX)
        return;
    n = (i16)(n - 1);
    seg_set_i16(WINDOW_STACK_COUNT, n);
    ui_popup_close(seg_i16(stack_entry(n)));
}

void draw_frame(i16 x1, i16 y1, i16 x2, i16 y2, i16 style)
{
    gfx_draw_tile_frame_cells(x1, y1, x2, y2, room_view(), style);
}

}  // namespace

void ui_window_box(i16 mode, i16 x1, i16 y1, i16 x2, i16 y2, i16 style)
{
    gfx_clip_room_view();
    if (mode == DLG_OPEN) {
        i16 before = stack_count();
        open_box(x1, y1, x2, y2);
        // A refused open draws nothing: there would be no background to put back.
        if (stack_count() != before)
            draw_frame(x1, y1, x2, y2, style);
    } else if (mode == DLG_REDRAW) {
        draw_frame(x1, y1, x2, y2, style);
    } else if (mode == DLG_CLOSE) {
        close_box();
    }
}

void ui_window_box_std(i16 mode, const UiBox &box)
{
    ui_window_box(mode, box.x1, box.y1, box.x2, box.y2, box.style);
}

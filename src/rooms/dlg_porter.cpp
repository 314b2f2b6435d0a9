// The porter's speech box: the day's greeting beside his desk.
#include "rooms/dlg_speech.h"

#include "runtime/gfx_present.h"
#include "runtime/mem.h"
#include "runtime/txt_font.h"
#include "ui/ui_window.h"

namespace {

constexpr i16 TEXT_X = 212;
constexpr i16 TEXT_Y = 20;
constexpr i16 TEXT_CELLS = 11;

}  // namespace

// Mode 0 opens the box, 2 draws it again, 1 closes it; the text handed in is freed.
void dlg_porter_speech(i16 mode, char *text)
{
    ui_window_box(mode, 26, 2, 38, 12, 1);
    if (mode != DLG_CLOSE) {
        if (text)
            txt_draw_box(TEXT_X, TEXT_Y, text, TEXT_CELLS, TXT_BREAK_AT_BLANKS);
        gfx_present();
    }
    if (text)
        mem_free(mem_handle(text));
}

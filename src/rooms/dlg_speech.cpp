// The speech boxes of the sweetheart and of the boss's review.
#include "rooms/dlg_speech.h"

#include "game/room_manager.h"
#include "runtime/gfx_present.h"
#include "runtime/image_fields.h"
#include "runtime/mem.h"
#include "runtime/txt_font.h"
#include "runtime/txt_format.h"
#include "runtime/txt_table.h"
#include "sim/records.h"
#include "ui/ui_window.h"

namespace {

constexpr i16 TEXT_HELLO = 22;
constexpr i16 TEXT_MOOD_STRANGER = 23;  // affection 0
constexpr i16 TEXT_MOOD_FRIENDLY = 24;  // 1..29
constexpr i16 TEXT_MOOD_FOND = 25;      // 30 and above
constexpr i16 TEXT_MOOD_PITY = 261;     // the human was fired
constexpr i16 FOND_AFFECTION = 30;

void free_text(char *text)
{
    if (text)
        mem_free(mem_handle(text));
}

// One box: the frame by the mode, and in modes 0 and 2 the text (freed either way).
void speech(i16 mode, const UiBox &box, char *text, i16 x, i16 y, i16 cells)
{
    ui_window_box_std(mode, box);
    if (mode == DLG_OPEN || mode == DLG_REDRAW)
        txt_draw_box(x, y, text, cells, TXT_BREAK_AT_BLANKS);
    free_text(text);
}

i16 mood_text(const PlayerRecord *h)
{
    if (h->out_of_game != 0)
        return TEXT_MOOD_PITY;
    if (h->affection <= 0)
        return TEXT_MOOD_STRANGER;
    return h->affection < FOND_AFFECTION ? TEXT_MOOD_FRIENDLY : TEXT_MOOD_FOND;
}

}  // namespace

void dlg_speech_box(i16 mode, char *text)
{
    // The text belongs to the opening alone: a redraw repaints the frame over it.
    if (mode != DLG_OPEN) {
        ui_window_box_std(mode, UI_BOX_SPEECH);
        free_text(text);
        return;
    }
    speech(mode, UI_BOX_SPEECH, text, 176, 16, 15);
    gfx_present();
    room_enter(ROOM_POPUP_SPEECH);
}

void dlg_sweetheart_greeting(i16 mode)
{
    char *text = nullptr;
    if (mode != DLG_CLOSE) {
        const PlayerRecord *h = player_record(human_player());
        text = txt_format("#s #s, #s", txt_text(TEXT_HELLO), h->name, txt_text(mood_text(h)));
    }
    speech(mode, UI_BOX_SPEECH, text, 176, 16, 15);
    if (mode != DLG_CLOSE)
        gfx_present();
}

void dlg_boss_speech(i16 mode, char *text) { speech(mode, UI_BOX_BOSS_SPEECH, text, 156, 12, 18); }

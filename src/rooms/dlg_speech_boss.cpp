// The boss's dialogue: two boxes of the window stack, the boss's line above and the player's
// answer below, which leave the stack one by one.
#include "rooms/dlg_speech.h"

#include "runtime/game_vars.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_draw.h"
#include "runtime/image_fields.h"
#include "runtime/seg.h"
#include "runtime/seg_init_data.h"
#include "runtime/txt_font.h"
#include "runtime/txt_format.h"
#include "runtime/txt_table.h"
#include "sim/records.h"
#include "ui/ui_window.h"

namespace {

constexpr i16 TEXT_GREET_THE_BOSS = 171;
constexpr i16 TEXT_BOSS_SCORNS = 172;    // image below 10
constexpr i16 TEXT_BOSS_IMPATIENT = 173;
constexpr i16 TEXT_BOSS_OBLIGING = 174;  // image above 74
constexpr i16 SCORNED_BELOW = 10;
constexpr i16 OBLIGED_ABOVE = 74;
constexpr i16 ARROW_UP = 6;              // entries of the room's sheet in slot 0
constexpr i16 ARROW_DOWN = 7;
constexpr int ANSWER_ROWS = 15;          // the table ends at a zero row within them

// The boss's line: text n formatted with the human's name, the line shown from now on.
void boss_line(i16 n)
{
    char *line = txt_format(txt_text(n), player_record(human_player())->name);
    txt_draw_box_free(156, 12, line, 18, TXT_BREAK_AT_BLANKS);
    seg_set_i16(BOSS_LAST_TEXT, n);
}

// The text of the first answer row of the set and choice; 0 when the table has none.
i16 answer_text(i16 set, i16 choice)
{
    for (int row = 0; row < ANSWER_ROWS; ++row) {
        u32 at = BOSS_ANSWERS + 6u * (u32)row;
        i16 s = seg_i16(at);
        if (s == 0)
            break;
        if (s == set && seg_i16(at + 2) == choice)
            return seg_i16(at + 4);
    }
    return 0;
}

void arrow(i16 entry, i16 y)
{
    if (u32 sheet = room_sheet(0))
        gfx_blit_to_view(gfx_sheet_entry(sheet, entry), 156, y);
}

i16 greeting_reply()
{
    i16 image = player_record(human_player())->image;
    if (image < SCORNED_BELOW)
        return TEXT_BOSS_SCORNS;
    return image > OBLIGED_ABOVE ? TEXT_BOSS_OBLIGING : TEXT_BOSS_IMPATIENT;
}

}  // namespace

void dlg_boss_dialogue(i16 mode, i16 text)
{
    if (text == -1)
        text = seg_i16(BOSS_LAST_TEXT);
    if (mode == DLG_OPEN)
        seg_set_i16(BOSS_MENU_CLOSED, 0);
    ui_window_box_std(mode, UI_BOX_BOSS_GREETING);
    i16 state = game_var(GAME_VAR_BOSS_MENU_STATE);
    bool menu_open = seg_i16(BOSS_MENU_CLOSED) == 0;
    if (state == BOSS_MENU_FINAL) {
        // The boss has had his last word: the answers go for good.
        if (menu_open) {
            ui_window_box_std(DLG_CLOSE, UI_BOX_BOSS_ANSWERS);
            seg_set_i16(BOSS_MENU_CLOSED, 1);
        }
        if (mode != DLG_CLOSE)
            boss_line(text);
        return;
    }
    if (menu_open) {
        ui_window_box_std(mode, UI_BOX_BOSS_ANSWERS);
        if (mode == DLG_CLOSE)
            seg_set_i16(BOSS_MENU_CLOSED, 1);
    }
    if (mode == DLG_CLOSE)
        return;
    if (state == BOSS_MENU_GREETING) {
        txt_draw_box(176, 76, txt_text(TEXT_GREET_THE_BOSS), 15, TXT_BREAK_AT_BLANKS);
        boss_line(greeting_reply());
        return;
    }
    if (state < 1 || state > BOSS_ANSWER_SETS)
        return;
    arrow(ARROW_UP, 76);
    arrow(ARROW_DOWN, 92);
    // A set and choice the table does not hold leave the answer line empty.
    i16 answer = answer_text(state, game_var(GAME_VAR_BOSS_MENU_CHOICE));
    if (answer != 0)
        txt_draw_box(176, 76, txt_text(answer), 15, TXT_BREAK_AT_BLANKS);
    boss_line(text);
}

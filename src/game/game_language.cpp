// The start-up choice of the game's language and the switch to the other one while the game
// runs: the text table is reloaded and every text address the game stored in the image, the
// record texts, the programme-text caches and the room shown follow it.
#include "game/game_language.h"

#include "game/frame_pump.h"
#include "game/room_manager.h"
#include "game/room_setup.h"
#include "rooms/dlg_language.h"
#include "runtime/clock.h"
#include "runtime/game_vars.h"
#include "runtime/gfx_present.h"
#include "runtime/image_fields.h"
#include "runtime/input.h"
#include "runtime/input_pointer.h"
#include "runtime/mem.h"
#include "runtime/res.h"
#include "runtime/seg.h"
#include "runtime/seg_init_data.h"
#include "runtime/txt_table.h"
#include "shell/host.h"
#include "shell/host_language.h"
#include "shell/host_settings.h"
#include "sim/res_game_data.h"
#include "sim/txt_cache.h"

#include <cstring>

namespace {

constexpr u32 TXT_TABLE_BYTES = 4 * TXT_COUNT;
constexpr u32 SCAN_LAST = 0xFFFC;
constexpr u32 SHOPPING_LIST_NAMES = ROOM_SHEETS + 16;  // the cast names in the shopping list
constexpr i16 CHOICE_TOP = 92;                        // screen rows of the two labels
constexpr i16 CHOICE_BOTTOM = 107;
constexpr i16 CHOICE_LINE = 8;

struct TableState {
    u32 old[TXT_COUNT] = {};  // the table before the last switch
};
TableState table_state;

// Pointer and screen state every start-up path leaves behind.
void reset_pointer()
{
    room_set_current(ROOM_PAUSE);
    seg_set_i16(UI_POINTER_COUNTER, 0);
    game_var_set(GAME_VAR_POINTER_SHAPE, POINTER_ARROW);
    input_reset_pointer_limits();
    seg_set_i16(INPUT_POINTER_X, input_clamp_x(160));
    seg_set_i16(INPUT_POINTER_Y, input_clamp_y(100));
    seg_set_i16(INPUT_FRAME_EVENT, 0);
}

bool on_choice_lines(i16 y) { return y >= CHOICE_TOP && y <= CHOICE_BOTTOM; }

// The choice screen: a key of either row, or a click on one of the two lines.
i16 run_choice_screen()
{
    u8 rows[LANGUAGE_CHOICE_SIZE] = {};
    res_read_untimed(RES_LANGUAGE_CHOICE, rows, sizeof rows);
    dlg_language_choice(0, rows);
    reset_pointer();
    ui_pointer_show();
    i16 first = (i8)rows[0], second = (i8)rows[LANGUAGE_CHOICE_ROW];
    i16 key = KEY_NONE;
    for (;;) {
        key = input_read_key();
        if (key == first || key == second)
            break;
        if (seg_i16(INPUT_FRAME_EVENT) != 0 && on_choice_lines(seg_i16(INPUT_POINTER_Y)))
            break;
        game_frame_pump();
    }
    i16 y = seg_i16(INPUT_POINTER_Y);
    i16 language = seg_i16(INPUT_FRAME_EVENT) != 0 && on_choice_lines(y)
                       ? (i16)((y - CHOICE_TOP) / CHOICE_LINE)
                       : (key == first ? LANG_GERMAN : LANG_ENGLISH);
    ui_pointer_hide();
    dlg_language_choice(1, rows);
    return language;
}

// Every unaligned 4-byte window of the image that holds the start of an old text is re-pointed
// at the same text of the new table; a write is seen by the windows that follow it.
void repoint_image(const u32 *old)
{
    u32 lo = old[0], hi = old[TXT_COUNT - 1];
    for (u32 i = 0; i <= SCAN_LAST; ++i) {
        if (i >= TXT_TABLE && i < TXT_TABLE + TXT_TABLE_BYTES)
            continue;
        u32 v = seg_u32(i);
        if (v == 0 || v < lo || v > hi)
            continue;
        for (int j = 0; j < TXT_COUNT; ++j) {
            if (old[j] == v) {
                seg_set_u32(i, seg_u32(TXT_TABLE + 4u * (u32)j));
                break;
            }
        }
    }
}

// The shopping list shows cast names of the language they were loaded in.
void reload_shopping_list_names()
{
    if (room_current() != ROOM_SHOPPING_LIST || seg_u32(SHOPPING_LIST_NAMES) == 0)
        return;
    mem_free_ptr(seg_ptr(SHOPPING_LIST_NAMES));
    seg_set_u32(SHOPPING_LIST_NAMES, res_load(txt_language_resource(RES_LANG_NAMES)));
}

}  // namespace

void game_choose_language()
{
    i32 stored = host_settings_read("language", -1);
    i16 language = seg_i16(GAME_LANGUAGE);
    if (language != LANG_GERMAN && language != LANG_ENGLISH) {
        if (host_env_int("QUENBO_LANGSELECT") == 0)
            language = stored == LANG_GERMAN || stored == LANG_ENGLISH
                           ? (i16)stored
                           : (host_ui_language_is_german() ? LANG_GERMAN : LANG_ENGLISH);
        else
            language = run_choice_screen();
        host_settings_write("language", language);
    }
    seg_set_i16(GAME_LANGUAGE, language);
    host_set_language(language);
    reset_pointer();
}

void game_apply_language_request()
{
    i32 r = host_take_language_request();
    if (r < 0 || r == seg_i16(GAME_LANGUAGE))
        return;
    host_settings_write("language", r);
    host_set_language(r);
    if (seg_u32(TXT_TABLE_BLOCK) == 0) {
        seg_set_i16(GAME_LANGUAGE, (i16)r);
        return;
    }
    std::memcpy(table_state.old, seg_ptr(TXT_TABLE), TXT_TABLE_BYTES);
    seg_set_i16(GAME_LANGUAGE, (i16)r);
    clock_suspend();
    txt_load_table();
    clock_resume();
    repoint_image(table_state.old);
    if (seg_u32(RES_TEXT_HEAP) != 0) {
        clock_suspend();
        res_load_record_texts();
        clock_resume();
        txt_cache_reload_all();
    }
    reload_shopping_list_names();
    game_var_set(GAME_VAR_INFOBOX_REFRESH, 1);
    i16 room = room_current();
    if (room > 0 && room_substate() == 0) {
        ui_pointer_hide();
        room_free_bitmaps();
        room_set_up(room);
        gfx_present();
        ui_pointer_show();
    }
}

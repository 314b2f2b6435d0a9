// The options: three display switches (0 = on, 30 = off, the value doubling as the switch's
// slider position) and the game speed, set from the planner's options panel and the menu bar.
#include "audio/music.h"
#include "game/room_manager.h"
#include "rooms/dlg_new_game.h"
#include "rooms/dlg_office.h"
#include "rooms/room_planner.h"
#include "runtime/clock.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_draw.h"
#include "runtime/gfx_present.h"
#include "runtime/input_pointer.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "sim/day.h"
#include "sim/day_monitor.h"
#include "ui/ui_popup.h"
#include "ui/ui_widgets.h"

// Maps an option index to its word through one table, so that testing, sliding and storing agree
// on it. A change first compares the wanted state with the present one, then moves the word, by
// animation while the options panel is showing and by a plain store otherwise, and only then
// applies the option's effect, because the picture's effect reads the new word. The game speed
// takes its own path around the clock.
constexpr i16 OPTION_ON = 0;
constexpr i16 OPTION_OFF = 30;
constexpr i16 SLIDE_STEP = 2;
constexpr i16 PICTURE_SWITCHED_OFF = 220;
namespace {

const int option_words[3] = {GAME_VAR_TV_FAMILY_OFF, GAME_VAR_TV_PICTURE_OFF,
                                    GAME_VAR_MUSIC_OFF};

int options_panel_open()
{
    return room_current() == ROOM_PLANNER && room_substate() == PLANNER_OPTIONS;
}

}  // namespace

i16 room_option_enabled(int i)
{
    if (i < 0 || i > 2)
        return 0;
    // Only an exact 0 counts as on, so a word caught halfway through a slide reads as off.
    return (i16)(game_var(option_words[i]) == OPTION_ON);
}

void room_set_speed(i16 v)
{
    clock_stop();
    seg_set_i16(GAME_SPEED, v);
    clock_restart();
    if (options_panel_open()) {
        dlg_options_panel();
        gfx_present();
    }
}

void room_option_slide(int var, i16 x, i16 y)
{
    i16 v = game_var(var);
    // Any value but 0 heads for 0, so a word left between the ends finishes as on.
    i16 target = v == OPTION_ON ? OPTION_OFF : OPTION_ON;
    ui_pointer_hide();
    while (v != target) {
        v = (i16)(v < target ? v + SLIDE_STEP : v - SLIDE_STEP);
        // Stops an overshoot from running on: an odd start such as 5 goes 3, 1, -1, and -1 is past
        // 0, so it becomes 0. Without this the value would swing between -1 and 1 for ever.
        if ((target - v) * (target > OPTION_ON ? 1 : -1) < 0)
            v = target;
        game_var_set(var, v);
        dlg_options_switch(v);
        gfx_copy_area(mem_field(seg_ptr(ROOM_SHEETS + 16)), room_view(), x, y, 32, 0,
                      32, 10);
        gfx_present();
    }
    ui_pointer_show();
}

void room_apply_tv_picture()
{
    if (clock_hour_slot() <= 0)
        return;
    if (game_var(GAME_VAR_TV_PICTURE_OFF) != 0)
        broadcast_show_monitor_picture(PICTURE_SWITCHED_OFF);
    else
        broadcast_update_monitor();
}

void room_set_option(int i, i16 on)
{
    if (i < 0 || i > 2 || room_option_enabled(i) == (on ? 1 : 0))
        return;
    int word = option_words[i];
    // The slider's row follows the index: y is 36, 60 or 84 for options 0, 1 and 2.
    if (options_panel_open())
        room_option_slide(word, 128, (i16)(24 * i + 36));
    else
        game_var_set(word, on ? OPTION_ON : OPTION_OFF);
    if (i == 2) {
        music_resume();
    } else if (i == 1) {
        room_apply_tv_picture();
        dlg_player_lamps();
    } else if (on) {
        i16 minute = seg_i16(GAME_MINUTE);
        if (minute >= 5 && minute <= 54 && clock_hour_slot() > 0) {
            broadcast_setup_screen_if_enabled(1);
            game_var_set(GAME_VAR_SHUTTER, 2);
        }
    } else if (game_var(GAME_VAR_SHUTTER) > 0) {
        // A shutter already at 0 is left alone; otherwise it gets 1, the value from which loading
        // a game pumps frames until it reaches 0.
        game_var_set(GAME_VAR_SHUTTER, 1);
    }
}

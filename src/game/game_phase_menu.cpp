// The main loop's exchange with the native menu, and the restart of a running game that the
// menu's New game asks for.
#include "audio/music.h"
#include "game/building_lift.h"
#include "game/building_model.h"
#include "game/frame_pump.h"
#include "game/game_main.h"
#include "game/game_pending.h"
#include "game/game_phase.h"
#include "game/game_phase_boot.h"
#include "game/room_manager.h"
#include "rooms/room_dispatch.h"
#include "rooms/room_office.h"
#include "rooms/room_planner.h"
#include "runtime/clock.h"
#include "runtime/input_pointer.h"
#include "runtime/seg.h"
#include "runtime/txt_table.h"
#include "shell/host_menu.h"
#include "sim/day.h"
#include "sim/records.h"
#include "sim/save_game.h"
#include "sim/txt_cache.h"
#include "ui/ui_status.h"

namespace {

constexpr i16 OPTION_MUSIC = 2;

}  // namespace

void game_restart()
{
    // If the shutter variable is set, it is put to 1 and frames are pumped until it returns to 0.
    // The loop ends only through the pump, so the pump must be able to advance when this is
    // called.
    if (game_var(GAME_VAR_SHUTTER) != 0) {
        game_var_set(GAME_VAR_SHUTTER, 1);
        while (game_var(GAME_VAR_SHUTTER) != 0)
            game_frame_pump();
    }
    // The clock stands still from here until the panel and the clock text are drawn again, so no
    // game time passes during the reload.
    clock_freeze();
    music_leave_room(ROOM_QUIT, 0);
    // The cached texts belong to the old game and are released before the new state is loaded.
    txt_cache_free_films(0);
    txt_cache_free_series(0);
    txt_cache_free_news();
    save_load_game(RES_NEW_GAME_STATE);

    room_set_current(ROOM_BUILDING);
    // Empties the room stack, so no screen of the old game is left to return to.
    seg_set_i16(ROOM_STACK_TOP, 0);
    seg_set_i16(BUILDING_VIEW_SCROLL, 0);
    seg_set_i16(LIFT_FLOOR, 1);
    game_var_set(GAME_VAR_POINTER_SHAPE, POINTER_ARROW);
    seg_set_i16(UI_POINTER_COUNTER, 0);
    seg_set_i16(BUILDING_HUMAN_FIGURE, (i16)(human_player() - 1));
    seg_set_u32(ROOM_SUBSTATE, 0);  // the sub-state and the alternative-font word together
    input_reset_pointer_limits();
    seg_set_i16(GAME_PHASE, GAME_PHASE_START);

    game_show_status_panel();
    // Written after the panel is redrawn, in the same order as at start-up.
    ui_status_text(txt_text(TEXT_CLOCK_START), CLOCK_STATUS_Y);
    clock_unfreeze();
}

// First reports the game's state to the menu, then takes its requests in the order pause, speed,
// option, new game. Taking a request uses it up, even when the state does not let it be carried
// out.
void game_sync_window_menu()
{
    // Worked out once, so entering or leaving the pause further down does not change it.
    bool running = seg_i16(GAME_PHASE) == GAME_PHASE_RUNNING && seg_i16(GAME_SIM_HOLD) == 0;
    bool paused = room_current() == ROOM_PAUSE;
    i32 bits = 0;
    for (i16 i = 0; i < 3; ++i)
        if (room_option_enabled(i))
            bits |= 1 << i;
    host_set_menu_state(running ? 2 : 1, seg_i16(GAME_SPEED), bits, paused ? 1 : 0);

    i32 pause = host_take_pause_request();
    // The same request works both ways: it leaves the pause when paused and enters it from a
    // running game.
    if (paused && pause)
        room_pause_leave();
    else if (running && pause && room_pause_allowed())
        room_pause_enter();

    i32 speed = host_take_speed_request();
    if (speed > 0)
        room_set_speed((i16)speed);

    i32 toggle = host_take_option_toggle_request();
    // Option and new value share one number: 5 is option 2 with value 1, and 0 is option 0 with
    // value 0. Only a negative number means no request.
    if (toggle >= 0) {
        if (running || toggle / 2 == OPTION_MUSIC) {
            room_set_option((i16)(toggle / 2), (i16)(toggle & 1));
        } else {
            // Outside a running game only the music can be switched. Any other toggle is dropped,
            // together with a waiting new-game request.
            host_take_new_game_request();
            return;
        }
    }
    // The request is taken before the running test, so one made too early does not linger and
    // restart a later game.
    if (host_take_new_game_request() && running) {
        // The restart waits for the shutter through the frame pump, which stands in the pause.
        if (room_current() == ROOM_PAUSE)
            room_pause_leave();
        game_restart();
    }
}

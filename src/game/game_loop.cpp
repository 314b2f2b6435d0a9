// The main loop and its pass: menu, phase, language, frame pump, door entry, lift panel, input.
#include "game/game_loop.h"

#include "game/building_figures.h"
#include "game/building_model.h"
#include "game/frame_pump.h"
#include "game/game_language.h"
#include "game/game_pending.h"
#include "game/game_phase.h"
#include "game/room_manager.h"
#include "rooms/room_dispatch.h"
#include "runtime/clock.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_draw.h"
#include "runtime/gfx_reveal.h"
#include "runtime/input.h"
#include "runtime/input_pointer.h"
#include "runtime/seg.h"
#include "runtime/txt_table.h"
#include "sim/event.h"

namespace {

FigureRecord *human_figure() { return building_figure(seg_i16(BUILDING_HUMAN_FIGURE)); }

}  // namespace

void game_door_result(i16 room, i16 refusal)
{
    // Written on both paths, so a refusal of 0 also overwrites the text an earlier refusal left.
    game_var_set(GAME_VAR_MESSAGE_TEXT, refusal);
    if (refusal != 0) {
        FigureRecord *f = human_figure();
        // While FIGURE_ARRIVED stands, building_pass reports the door on each due step; changing
        // the state keeps the refusal from repeating.
        f->walk_state = FIGURE_DOOR_OPENS;
        f->target_door = FIGURE_NO_DOOR;
        return;
    }
    room_enter(room);
}

void game_lift_panel_check()
{
    const FigureRecord *f = human_figure();
    if (room_current() == ROOM_BUILDING && f->action == FIGURE_RIDE
        && f->target_door == FIGURE_LIFT_PANEL)
        room_enter(ROOM_LIFT_PANEL);
    // The limit itself still keeps the panel open: with 36000 stored, 36900 stays and 36901
    // leaves.
    if (room_current() == ROOM_LIFT_PANEL
        && game_var(GAME_VAR_LIFT_PANEL_SECONDS) + LIFT_PANEL_SECONDS < clock_get_seconds(nullptr))
        room_back_to_building();
}

void game_handle_input(GameLoopState *s)
{
    i16 e = seg_i16(INPUT_FRAME_EVENT);
    if (e != INPUT_EVENT_NONE && s->event_held == 0) {
        s->event_held = 1;
        if (e == INPUT_EVENT_CANCEL) {
            if (room_current() != ROOM_BUILDING)
                room_back();
        } else if (e == INPUT_EVENT_SELECT) {
            room_dispatch_click();
        }
    }
    // Read again instead of using e: room code run above may have pumped frames, and the latch
    // must follow the newest poll.
    if (seg_i16(INPUT_FRAME_EVENT) == INPUT_EVENT_NONE)
        s->event_held = 0;
}

void game_loop_pass(GameLoopState *s)
{
    game_sync_window_menu();
    game_phase_step();
    game_apply_language_request();
    i16 door = game_frame_pump();
    // A door pass skips input handling and leaves event_held unchanged, so a press still pending
    // on the next pass can act then.
    if (door != 0) {
        game_door_result(door, event_check_room_entry(seg_i16(BUILDING_HUMAN_FIGURE), 0));
        return;
    }
    game_lift_panel_check();
    game_handle_input(s);
}

void game_main_loop()
{
    GameLoopState s{0};
    // The room is tested after the pass, so game_main has to keep the loop from starting in
    // ROOM_QUIT.
    do
        game_loop_pass(&s);
    while (room_current() != ROOM_QUIT);
}

// Also runs when start-up itself ended in ROOM_QUIT, so no loop pass need have happened before.
i32 game_close()
{
    ui_pointer_hide();
    u32 view = room_view();
    gfx_fill_rect(view, 0, 0, 40, 120, 0);
    gfx_clip_room_view();
    gfx_clip_room_view();
    gfx_reveal_bitmap(view, 0, 0, 320, 120, 1, 2);
    return 0;
}

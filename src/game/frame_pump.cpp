// The frame pump: one pass of the game's tick.
#include "game/frame_pump.h"

#include "game/building_figures.h"
#include "game/building_interp.h"
#include "game/building_lift.h"
#include "game/building_model.h"
#include "game/building_view.h"
#include "game/room_anim.h"
#include "game/room_manager.h"
#include "game/shutter.h"
#include "rooms/blocks.h"
#include "rooms/infobox.h"
#include "runtime/clock.h"
#include "runtime/game_vars.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_draw.h"
#include "runtime/gfx_palette.h"
#include "runtime/gfx_present.h"
#include "runtime/input.h"
#include "runtime/input_pointer.h"
#include "runtime/seg.h"
#include "runtime/timer.h"
#include "sim/day.h"
#include "sim/event.h"
#include "sim/records.h"
#include "sim/rival.h"

#include <cstddef>

namespace {

constexpr i16 BLOCKS_RUNNING = 42;
constexpr i16 BLOCKS_DROP = 5;
constexpr u16 OFFICE_BLOCKS_SUBSTATE = 2;
constexpr i16 PRESENT_WHOLE_KEPT = 9999;  // the building step asks for a whole-view present

struct PumpState {
    u32 shutter_frame = 0;    // last host frame the shutter hook saw
    u32 building_frame = 0;   // last host frame the building interpolation saw
};
PumpState pump;

// The simulation step is due once the tick reaches the last step's tick plus step, compared in
// 16 bits without sign as the game does (a frame tick of -step makes it due at once).
bool step_due(i16 step)
{
    u16 now = timer_read_idle();
    return now >= (u16)(seg_u16(CLOCK_FRAME_TICK) + (u16)step);
}

void take_step_tick() { seg_set_u16(CLOCK_FRAME_TICK, timer_read_idle()); }

void add_game_var(int n, i16 d) { game_var_set(n, (i16)(game_var(n) + d)); }

// The falling-blocks game on the office computer, advanced with the room's simulation step.
void blocks_pass()
{
    if (game_var(GAME_VAR_BLOCKS_PHASE) <= BLOCKS_RUNNING - 1)
        add_game_var(GAME_VAR_BLOCKS_PHASE, 1);
    bool running = game_var(GAME_VAR_BLOCKS_PHASE) == BLOCKS_RUNNING;
    i16 counter = (i16)(seg_i16(BLOCKS_STEP_COUNTER) + 1);
    seg_set_i16(BLOCKS_STEP_COUNTER, counter);
    // Counted from a loaded game the counter may stand past the rate; it restarts as on reaching it.
    if (counter >= game_var(GAME_VAR_BLOCKS_DELAY)) {
        seg_set_i16(BLOCKS_STEP_COUNTER, 0);
        if (running)
            blocks_step(1);
    } else if (running) {
        i16 move = game_var(GAME_VAR_BLOCKS_MOVE);
        if (move == BLOCKS_DROP)
            blocks_step(1);
        else if (move != 0)
            blocks_step(0);
    }
    dlg_blocks_screen(2);
    gfx_present();
}

i16 room_pass(i16 step)
{
    if (step_due(step)) {
        take_step_tick();
        if (game_var(GAME_VAR_EVENT_KIND) != 0)
            event_step_actor();
        building_step(view_scroll());
        room_animate(1);
        shutter_step();
        if (room_current() == ROOM_OFFICE && room_substate() == OFFICE_BLOCKS_SUBSTATE &&
            game_var(GAME_VAR_INFOBOX_SHOWN) == 0)
            blocks_pass();
    }
    infobox_hit_test();
    return 0;
}

// The room behind the door the human's figure stands at once it has arrived, else 0.
i16 arrived_room()
{
    const FigureRecord *f = building_figure(seg_i16(BUILDING_HUMAN_FIGURE));
    if (f->walk_state != FIGURE_ARRIVED)
        return 0;
    return floor_column_byte(f->floor, offsetof(FloorRecord, room), f->target_door);
}

i16 building_pass(i16 step)
{
    if (gfx_frame_count() != pump.building_frame) {
        pump.building_frame = gfx_frame_count();
        building_render_interpolated(view_scroll());
    }
    if (!step_due(step))
        return 0;
    take_step_tick();
    gfx_suppress_present(1);
    if (game_var(GAME_VAR_EVENT_KIND) != 0)
        event_step_actor();
    game_var_set(GAME_VAR_PRESENT_MODE, 0);
    building_step(view_scroll());
    if (game_var(GAME_VAR_PRESENT_MODE) != PRESENT_WHOLE_KEPT)
        game_var_set(GAME_VAR_PRESENT_MODE, 1);
    gfx_present_now();
    game_var_set(GAME_VAR_PRESENT_MODE, 0);
    building_render_interpolated(view_scroll());
    gfx_suppress_present(0);
    pump.building_frame = gfx_frame_count();
    shutter_step();
    return arrived_room();
}

}  // namespace

i16 game_frame_pump()
{
    i16 step = clock_step_ticks();
    seg_set_i16(INPUT_FRAME_EVENT, input_poll());
    game_var_set(GAME_VAR_INPUT_EVENT, INPUT_EVENT_NONE);
    building_apply_pointer_motion();
    i16 room = room_current();
    if (room == ROOM_PAUSE)
        return 0;
    if (gfx_frame_count() != pump.shutter_frame) {
        pump.shutter_frame = gfx_frame_count();
        shutter_frame_hook();
    }
    if (seg_i16(GAME_SIM_HOLD) == 0)
        rival_ai_tick();
    i16 result = room != ROOM_BUILDING ? room_pass(step) : building_pass(step);
    if (seg_i16(GAME_SIM_HOLD) == 0 && game_var(GAME_VAR_NO_CLOCK_STEP) == 0 &&
        game_var(GAME_VAR_CLOCK_FROZEN) == 0)
        clock_step(0);
    return result;
}

// The phase work of each pass: the title's entry, the start sequence's walk to the boss, and the
// automation of the title and running phases.
#include "game/game_phase.h"

#include "game/building_model.h"
#include "game/game_automation.h"
#include "game/game_main.h"
#include "game/game_pending.h"
#include "game/room_manager.h"
#include "runtime/clock.h"
#include "runtime/game_vars.h"
#include "runtime/input_pointer.h"
#include "runtime/seg.h"
#include "ui/ui_status.h"

namespace {

void set_phase(i16 p) { seg_set_i16(GAME_PHASE, p); }

// The title's start button began a new game: back to the building and up to the boss.
void start_sequence()
{
    seg_set_i16(GAME_SIM_HOLD, 1);
    seg_set_i16(BUILDING_REDRAW_ALL, 1);
    room_leave();
    ui_show_money();
    ui_show_viewers();
    game_var_set(GAME_VAR_START_SEQUENCE, 1);
    room_walk_to_boss();
    game_var_set(GAME_VAR_START_SEQUENCE, 0);
    clock_stop();
    clock_reset();
    seg_set_i16(GAME_SIM_HOLD, 0);
    ui_pointer_show();
    set_phase(GAME_PHASE_RUNNING);
}

}  // namespace

void game_phase_step()
{
    switch (seg_i16(GAME_PHASE)) {
    case GAME_PHASE_START:
        seg_set_i16(GAME_SIM_HOLD, 2);
        room_enter(ROOM_TITLE);
        ui_pointer_show();
        set_phase(GAME_PHASE_TITLE);
        game_automation_title();
        break;
    case GAME_PHASE_STARTING:
        start_sequence();
        game_automation_running();
        break;
    case GAME_PHASE_TITLE:
        if (room_current() == ROOM_TITLE || room_current() == ROOM_SAVE_LOAD)
            game_automation_title();
        break;
    case GAME_PHASE_RUNNING:
        game_automation_running();
        break;
    }
}

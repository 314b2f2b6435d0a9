// The six walking figures of the building: players 1..3 in figures 0..2, walkers in 3..5, and
// the route machine that walks them between doors, through doors and into the lift.
#pragma once
#include "runtime/game_vars.h"
#include "shell/types.h"

constexpr u32 BUILDING_FIGURES = 0x7B22;       // FigureRecord[6]
constexpr u32 BUILDING_HUMAN_FIGURE = 0x7AF2;  // i16: the human's figure

struct FigureRecord {
    i16 x;            // screen pixels
    i16 floor;        // 1..13
    i16 target_x;     // 153 = the lift shaft
    i16 target_floor;
    i16 exit_x;       // where to walk after stepping out of a door; 0 = none
    i16 number;       // sprite bank: entry 10 x number + frame of the figure sheet
    i16 anim;
    i16 action;
    i16 walk_state;   // 0 arrived, 1 on its way, 2 door opens, 3 door closes
    i16 target_door;
    i16 door;
    i16 substate;
    i16 route_mode;
    i16 step;         // pixels per walking step
    i16 door_phase;
} PACKED;
static_assert(sizeof(FigureRecord) == 30, "FigureRecord is 15 words");

// FigureRecord.action
constexpr i16 FIGURE_IDLE = 0;
constexpr i16 FIGURE_WALK = 1;
constexpr i16 FIGURE_BOARD = 2;   // stepping into the cabin
constexpr i16 FIGURE_RIDE = 3;    // in the cabin
constexpr i16 FIGURE_ALIGHT = 4;  // stepping out of the cabin
constexpr i16 FIGURE_WAIT = 5;    // at a door or at the lift
constexpr i16 FIGURE_ACTION_POINTER_HELD = 69;  // the human's figure holds the pointer

// FigureRecord.walk_state
constexpr i16 FIGURE_ARRIVED = 0;
constexpr i16 FIGURE_ON_WAY = 1;
constexpr i16 FIGURE_DOOR_OPENS = 2;
constexpr i16 FIGURE_DOOR_CLOSES = 3;

// FigureRecord.target_door values that name no object.
constexpr i16 FIGURE_NO_DOOR = -1;
constexpr i16 FIGURE_LIFT_PANEL = -2;

// FigureRecord.substate: the lift phases.
constexpr i16 LIFT_PHASE_NONE = 0;
constexpr i16 LIFT_PHASE_QUEUED = 1;
constexpr i16 LIFT_PHASE_BOARDING = 2;
constexpr i16 LIFT_PHASE_RIDING = 3;
constexpr i16 LIFT_PHASE_ALIGHTING = 4;

// FigureRecord.route_mode
constexpr i16 ROUTE_ONE_FLOOR = 0;    // walker between doors of one random floor
constexpr i16 ROUTE_TWO_FLOORS = 1;   // walker between two random floors
constexpr i16 ROUTE_STEERED = 2;      // players, by clicks or the rivals' logic

constexpr i16 FIGURE_LIFT_X = 153;    // target_x of the lift shaft
constexpr i16 TEXT_NO_KEY = 348;

// Figure i (0..5).
FigureRecord *building_figure(int i);
// The human's figure number.
i16 building_human_figure();
// Offset of frame (0..9) of the given figure's bank in the figure sheet.
u16 building_figure_entry_offset(i16 frame, i16 figure);
// Fills the six banks of the figure sheet for the human's walking pace and the day's event.
void building_load_figure_banks();
// The frame pump's pointer step: the pending motion moves the pointer, unless the human's
// figure holds the pointer.
void building_apply_pointer_motion();
// One step of the route machine for every figure in order.
void building_move_figures();

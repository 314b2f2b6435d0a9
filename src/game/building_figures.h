// The six walking figures of the building: players 1..3 in figures 0..2, walkers in 3..5.
#pragma once
#include "runtime/types.h"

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

// Figure i (0..5).
FigureRecord *building_figure(int i);

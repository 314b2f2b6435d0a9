// The building as a whole: the doors of the floors, the order of one simulation step, and the
// host-side history of recent steps that the in-between frames interpolate.
#pragma once
#include "runtime/image_fields.h"
#include "shell/types.h"

constexpr u32 BUILDING_REDRAW_ALL = 0x8C4A;  // i16: 1 = next floor drawing redraws everything
constexpr int BUILDING_HISTORY_SIZE = 4;

// Number of leading slots of the floor that hold doors (kinds 1..3).
i16 building_count_doors(i16 floor);
// From *slot downward (below 0 wrapping to 3) the first door slot other than `excluded`
// (-1 = none excluded), stored in *slot and returned; -1 after one cycle without one.
i16 building_find_door(i16 floor, i16 *slot, i16 excluded);
// A door slot of the floor chosen at random (salt names the call site); -1 when the floor has
// no door in its leading slots.
i16 building_random_door(i16 floor, u16 salt);

// One simulation step: lift, figures, and in the building the view. Returns the cabin y, or
// `a` unchanged when the title screen holds the simulation.
i16 building_step(i16 a);

// A recorded step: the view scroll, the cabin y and the step's time stamp in microseconds.
struct BuildingStepEntry {
    i16 scroll;
    i16 cabin_y;
    u64 stamp;
};
// The recorded steps, newest first; *count valid entries (0..4).
const BuildingStepEntry *building_step_history(int *count);
// Forgets the history and the frame-log switch (tests).
void building_forget_state();

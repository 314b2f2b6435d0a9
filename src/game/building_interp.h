// The building view's in-between frames: the view redrawn at interpolated positions once per
// new host frame, the sub-pixel remainder handed to the shell as overlays.
#pragma once
#include "game/building_model.h"
#include "shell/types.h"

// Where the view and the cabin stand at time t (us) between the recorded steps (newest first,
// count of them, at least one): the scroll in 1/256 pixel and the cabin's height. A jump of more
// than 8 pixels between the two steps is not slid; a non-zero fakefrac replaces the scroll's
// low byte.
struct BuildingInterpPosition {
    i32 scroll256;
    i16 cabin_y;
};
BuildingInterpPosition building_interp_position(const BuildingStepEntry *history, int count, i64 t,
                                                i32 fakefrac);

// One in-between frame; returns a unchanged when it does nothing (fewer than three recorded
// steps, another screen, the title's hold, a due switch between day and night), else 0. The
// image, the building image and the room view are left as they were.
i16 building_render_interpolated(i16 a);
// Forgets the switches read on first use (tests).
void building_interp_forget_state();

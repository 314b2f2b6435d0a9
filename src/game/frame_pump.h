// The frame pump that every waiting loop runs once per pass: the game's tick.
#pragma once
#include "shell/types.h"

constexpr u32 BLOCKS_STEP_COUNTER = 0x0D24;      // i16: passes since the last falling step

// One pass: input, pointer, rivals and, when due, the simulation step, then the clock step.
// Returns the room number of the door the human's figure has arrived at in the building, else 0.
i16 game_frame_pump();

// The frame pump that every waiting loop runs once per pass, and the present of the room view.
#pragma once
#include "shell/types.h"

constexpr u32 GFX_PRESENT_LAST_SCROLL = 0x0D26;  // i16: building view scroll at the last present
constexpr u32 BLOCKS_STEP_COUNTER = 0x0D24;      // i16: passes since the last falling step

// One pass: input, pointer, rivals and, when due, the simulation step, then the clock step.
// Returns the room number of the door the human's figure has arrived at in the building, else 0.
i16 game_frame_pump();
// Copies the room view to the screen after the retrace wait (the building band only while
// game_vars[63] is 1); returns the building view scroll.
i16 gfx_present();

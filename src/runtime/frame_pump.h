// The frame pump that every waiting loop runs once per pass, and the present of the room view.
#pragma once
#include "runtime/types.h"

// One pass: input, pointer, rivals and, when due, the simulation step. Returns the room number
// of the door the human's figure has arrived at, else 0.
i16 game_frame_pump();
// Copies the room view to the screen after the retrace wait; returns the building view scroll.
i16 gfx_present();

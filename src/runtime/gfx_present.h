// The present of the room view: the whole view, or only the building band while a building step
// asks for it, after the wait for the retrace.
#pragma once
#include "shell/types.h"

constexpr u32 GFX_PRESENT_LAST_SCROLL = 0x0D26;  // i16: building view scroll at the last present

// Copies the room view to the screen after the retrace wait (the building band only while
// game_vars[63] is 1); returns the building view scroll.
i16 gfx_present();
// The same without the retrace wait: the building step presents straight after its own wait.
i16 gfx_present_now();

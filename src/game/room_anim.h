// The rooms' scenery animation.
#pragma once
#include "shell/types.h"

// Mode 1 (or 3): one step, while no information box is shown; mode 2: reset, the save-under
// slots freed.
void room_animate(i16 mode);

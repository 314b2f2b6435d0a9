// The building view's in-between frames: the view redrawn at interpolated positions once per
// new host frame, the sub-pixel remainder handed to the shell as overlays.
#pragma once
#include "shell/types.h"

// One in-between frame; returns a unchanged when it does nothing.
i16 building_render_interpolated(i16 a);

// Timed reveals of a finished picture: every screen change copies the new picture to the screen
// piece by piece over a time proportional to its width, waiting one host frame between pieces.
#pragma once
#include "shell/types.h"

constexpr i16 REVEAL_FROM_EDGES = 1;   // any other mode grows from the centre (callers use 2)
constexpr i16 REVEAL_FROM_CENTRE = 2;

// Reveals the top-left width x rows of the bitmap at screen (x, y): mode 1 closes in from the
// four edges, other modes open from the centre; speed is ticks per 16 pixels of width (negative
// counts as 0). Returns once the whole rectangle is on the screen.
void gfx_reveal_bitmap(u32 bitmap, i16 x, i16 y, i16 width, i16 rows, i16 mode, i16 speed);
// Sets the clip window to the room view and, when kind is 4, reveals the whole room view.
void gfx_reveal_room_view(i16 mode, i16 speed, i16 kind);

// The falling-blocks game on the office computer.
#pragma once
#include "shell/types.h"

// One step of the game: fall 1 moves the piece down, 0 applies the pending move.
void blocks_step(i16 fall);
// The game's screen in a dialog mode (0 open, 1 close, 2 redraw).
void dlg_blocks_screen(i16 mode);

// The falling-blocks game on the office computer.
#pragma once
#include "runtime/types.h"

// The game's screen in its popup: mode 0 opens and draws, 1 closes, 2 redraws.
void dlg_blocks_screen(i16 mode);

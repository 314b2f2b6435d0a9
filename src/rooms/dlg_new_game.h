// The title room's set-up screen (players, names, difficulty and the three buttons) and the
// player lamps of the status panel.
#pragma once
#include "runtime/game_vars.h"
#include "shell/types.h"

// Draws the set-up screen into the room view; the name of player `editing` (1..3) is left out
// while it is being typed, 0 shows every name. The caller presents.
void dlg_new_game_setup(i16 editing);
// Redraws the TV-picture lamp and the three player lamps (out of game, watched, other) on the
// screen at x 16..87, y 188..198.
void dlg_player_lamps();

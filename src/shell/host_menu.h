// The native menu's side of the game: the state the menu shows, and the one-shot requests of its
// commands that the main loop takes once per pass.
#pragma once
#include "shell/types.h"

// Stores game state (1 no game running, 2 a game runs), speed, option bits (0 TV family,
// 1 TV picture, 2 music) and the pause mark, refreshing the menu when any of them changed.
void host_set_menu_state(i32 game_state, i32 speed, i32 option_bits, i32 paused);
// 1 once after the Pause item, else 0.
i32 host_take_pause_request();
// 1 once after a Yes to the New-game question, else 0.
i32 host_take_new_game_request();
// 20, 30 or 60 once after a speed item, else 0.
i32 host_take_speed_request();
// option x 2 + new value (0..5) once after an option item, else -1.
i32 host_take_option_toggle_request();

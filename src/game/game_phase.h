// The game phase (start, title, starting, running) that every pass of the main loop advances,
// and the exchange with the native menu that opens every pass.
#pragma once
#include "shell/types.h"

// The phase work of one pass, with the test automation of the title and running phases.
void game_phase_step();
// Exchanges state and requests with the native menu: pause, speed, options, new game.
void game_sync_window_menu();
// Back to the title from a running game: the new-game state, an empty stack, a new panel.
void game_restart();

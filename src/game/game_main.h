// The game's own entry: start-up order and main loop, and the game phase that the loop advances.
#pragma once
#include "shell/types.h"

constexpr u32 GAME_PHASE = 0x7C58;  // i16
constexpr i16 GAME_PHASE_START = 0;
constexpr i16 GAME_PHASE_TITLE = 1;
constexpr i16 GAME_PHASE_STARTING = 2;
constexpr i16 GAME_PHASE_RUNNING = 3;

// Runs the game with the program name and every argument not beginning with '-'; returns when
// the title's quit button has been pressed and the view has faded to black.
i32 game_main(i32 argc, char **argv);

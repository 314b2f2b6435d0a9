// The game's own entry: start-up order and main loop.
#pragma once
#include "runtime/types.h"

// Runs the game with the program name and every argument not beginning with '-'.
i32 game_main(i32 argc, char **argv);

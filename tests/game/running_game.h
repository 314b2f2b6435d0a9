// The game started up in process as the real program starts it (English, the generated data),
// with a game running and the simulation free to step: the fixtures of the building's events.
#pragma once
#include "game/game_main.h"
#include "game/game_phase_boot.h"
#include "runtime/seg.h"
#include "testhost/testhost.h"

inline void start_running_game()
{
    testhost_set_sleep_advances(1);
    char prog[] = "quenbo", lang[] = "E";
    char *argv[] = {prog, lang};
    game_read_arguments(2, argv);
    game_start_up();
    seg_set_i16(GAME_PHASE, GAME_PHASE_RUNNING);
    seg_set_i16(GAME_SIM_HOLD, 0);
}

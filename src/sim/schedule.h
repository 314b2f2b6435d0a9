// Programme planner rules the day needs: the programme covering a slot, the daily shift of
// tomorrow's plan into today, and the still-scheduled flag of films and series.
#pragma once
#include "runtime/game_vars.h"
#include "shell/types.h"

constexpr u32 SCHEDULE_DAY_BYTE = 0x71D0;   // cleared at every day start; no rule reads it

// The programme number covering slot s (1..14) of player p's grid: walks back over continuation
// cells; 0 for an empty cell, and for continuation cells with no start above them.
i16 schedule_programme_start(int p, int s);
// Daily shift: copies all four grids to yesterday's, moves cells 8..14 of players 1..3 to 1..7
// and clears 8..14; resets the hourly work to slot 0.
void schedule_start_day();
// Recomputes the still-scheduled bit of every film and series from the cells not yet aired.
void schedule_mark_planned();

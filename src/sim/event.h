// Building events and the award: the rules the day cycle and the broadcast engine call.
#pragma once
#include "shell/types.h"

// The award's daily step; returns the phase of the award cycle (1 = its collecting day).
i16 award_daily_jury();
// Chooses the building event of the day.
void event_choose_daily();
// One step of the building event's actor; the frame pump calls it every simulation step while
// an event runs.
void event_step_actor();
// The new game's stock: the players' first films, series and contracts.
void newgame_distribute_stock();

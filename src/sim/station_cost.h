// What an audience costs a player's network: the image share needed to reach a number of viewers.
#pragma once
#include "shell/types.h"

// The amount per hundredth of player p's full audience (reach x VIEWERS_PER_REACH), rounded;
// 0 for a player without reach.
i32 station_cost_per_viewers(int p, i32 amount);

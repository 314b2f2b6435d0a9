// The advert passes a rival runs from its office: checking placed spots against the audience,
// filling empty advert cells, moving and exchanging spots, and forcing spots before a deadline.
#pragma once
#include "shell/types.h"

void rival_check_adverts();
void rival_fill_adverts();
void rival_shift_adverts();
// Forces the spots contract c (list entry j) still needs into slots from..to of player p: mode 1
// into empty advert cells, mode 2 over other unfinished contracts' spots.
void rival_force_spots(int p, int c, int from, int to, int mode, int j);

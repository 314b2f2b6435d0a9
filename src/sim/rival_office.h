// A rival's work in its office at plan step 0: its live shows, programmes for the contracts that
// still need spots, and the filling of every open hour of today and tomorrow, one slot a tick.
#pragma once
#include "shell/types.h"

// The first slot a rival may still plan: the current one up to minute 5, else the next; slot 0
// counts as 1.
int rival_first_open_slot();
// The work of plan step 0 for the current rival, one unit per call.
void rival_office_step();
// Places the current rival's live films of today and tomorrow at their hours.
void rival_schedule_live_shows();
// Fills slot `counter` of the current rival; ends the step after slot 14.
void rival_plan_programme();
// Films and series of the current rival's library, one hour long, not scheduled.
int rival_count_short_items();
// The open slots of the current rival that start a free run of at least `hours` within their
// day, into list (room for 14); their count.
int rival_free_slots(i16 *list, int hours);
// The number of empty cells from s to the end of s's day in player p's grid, stopping at the
// first filled one.
int rival_free_run(int p, int s);
// 1 when genre g may carry the current rival's unfinished contracts.
int rival_genre_accepted(int g);

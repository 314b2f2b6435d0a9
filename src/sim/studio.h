// Studio production and studio rental: the rules the day cycle and the broadcast engine call.
#pragma once
#include "shell/types.h"

// Hourly: productions that are due end.
void studio_hourly_jobs();
// Studio s = 1..12 becomes free.
void studio_release(i16 s);
// Studio s = 1..12 is rented to player p.
void studio_rent(i16 s, i16 p);

// Measures the rivals judge by: yesterday's share and topicality, the size and freshness of a
// library, a series' topicality and an item's worth for its price.
#pragma once
#include "shell/types.h"

// Mode 0: player p's average share of yesterday's seven slots (10 on day 1); mode 1: the average
// maximum topicality of yesterday's programmes (15 on day 1).
i16 rival_yesterday_measure(int mode, int p);
// Hours of the films on shelves 1..10 and of the series on shelf 11 of player p.
i16 rival_library_hours(int p);
// The average topicality of the same items; 0 for an empty library.
i16 rival_library_topicality(int p);
// The average topicality of series n (given as n or 1000 + n) over its episodes; 0 without any.
i16 rival_series_topicality(int n);
// (t x hours x 20) / (price / 1000) in 16 bits for a film or a series (1000 + n); the genre (11
// for a series) and t through the outputs.
i16 rival_item_score(int item, i32 price, i16 *genre, i16 *topicality);

// The rivals' own estimate of the audience: the broadcast engine's arithmetic as a rival knows
// it (only the trends it has learnt, its own cap and news decay), used to judge every candidate.
#pragma once
#include "shell/types.h"

constexpr int ESTIMATE_SHARE = 0;
constexpr int ESTIMATE_VIEWERS = 1;
constexpr int ESTIMATE_RANK = 2;

// The current rival's share (mode 0), viewers (1) or rank 1..3 (2) in slot s (1..14) with the
// given programme in its own cell (0 = its schedule as it stands). While slot s is on air with
// the schedule as it stands, share and viewers are the engine's.
i32 rival_estimate_audience(int s, int programme, int mode);
// The local slot 1..7 of slot s, and the first slot of its day (1 or 8).
inline int rival_local_slot(int s) { return s <= 7 ? s : s - 7; }
inline int rival_day_first(int s) { return s <= 7 ? 1 : 8; }
inline int rival_day_last(int s) { return s <= 7 ? 7 : 14; }

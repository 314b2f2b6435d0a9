// The transmitter auction box of the map: the station's value, the two rivals' bids and the scrap
// choice.
#pragma once
#include "shell/types.h"

constexpr u32 DLG_AUCTION_SLOT = 0x8FF2;  // i16: the box's popup slot

// Mode 0 opens and draws the box, 2 redraws it, 1 closes it; the bids stand at
// STATION_AUCTION_BIDS. The caller presents.
void dlg_station_auction(i16 mode);

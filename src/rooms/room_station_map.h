// The transmitter map's click handler: buying transmitters by placing them, the half-country
// transmitters, the networks and coverage of the players, and selling through the auction box.
#pragma once
#include "shell/types.h"

constexpr u32 STATION_AUCTION_BIDS = 0x8EED;  // i32[2]: the rivals' bids, -1 = not taking part
constexpr i16 STATION_MAP_PLACING = 1;
constexpr i16 STATION_MAP_COVERAGE = 2;
constexpr i16 STATION_MAP_LIST = 3;
constexpr i16 STATION_MAP_AUCTION = 4;
constexpr i16 TEXT_TRANSMITTER_LIMIT = 98;
constexpr i16 TEXT_LAST_TRANSMITTER = 99;

void room_station_map_click();
// After a sale or a scrapped auction: the box closes and the next station is shown.
void room_station_map_next_station();
// The first station of the room's owner from k upward (past 32 to 1) or downward (below 1 to 32)
// that is active and not sold; the current selection when none is.
i16 room_archive_next(i16 k);
i16 room_archive_prev(i16 k);

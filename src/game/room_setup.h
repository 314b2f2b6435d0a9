// Room set-up: a room's background, the sheets of its ten slots, the programme-text caches its
// screens need, its fixed contents and its starting sub-state, built after the room manager has
// freed the previous room's blocks. The reveal that shows it is the room manager's.
#pragma once
#include "runtime/game_vars.h"
#include "shell/types.h"

constexpr u32 ROOM_BACKGROUND_SHEET = 0x8E5E;  // u32: the background sheet while it is drawn
constexpr int ESTATE_PILES_MAX = 10;

// Builds the room's screen in the room view; rooms without a set-up load and draw nothing.
void room_set_up(i16 room);
// Draws the background pair of code c: entry 1 of sheet c at (0, 4) and of sheet c - 50 at
// (160, 4), opaquely, with the view clipped to its 120 rows.
void room_draw_background(i16 c);
// The film agency's picture resource for the hour slot: by slots 0..7, kept from 01:00 on.
i16 room_film_agency_picture(i16 hour_slot);
// The estate agent's pile sheet resource for a pile count (clamped to 0..10).
i16 room_estate_pile_sheet(i16 piles);

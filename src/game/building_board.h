// The building as a board of signs: the short sign text of a door, the notice board and lift
// panel that list every door four to a row (rooms 13 and 61), and the estate agent's rental plan
// with one state icon per door (room 62).
#pragma once
#include "shell/types.h"

constexpr i16 BOARD_SIGN_CARRIED = 100;  // added to a sign's door slot while it is being moved

// 1 when {floor, door} names a door of the building (floor 1..13, slot 0..9, any carried mark
// removed); a board entry from a loaded file may name neither.
i16 building_sign_door_valid(i16 floor, i16 door);
// The board's text of object `door` of the floor as a new formatted text (the caller frees it):
// the short text (else the sign text), with the owner's name for an office and the owner's
// channel name for any other owned room.
char *building_door_sign_text(i16 floor, i16 door);
// The plate style of a board sign: 1 no room, 1 + owner for an owned room, else 5.
i16 building_sign_plate(i16 floor, i16 door);
// Screen position of a door's icon on the rental plan; floors 7 and below in the right column.
void building_sign_screen_pos(i16 floor, i16 door, i16 *x, i16 *y);
// The rental plan's icon of a door (sheet 160): its renter, owner or state.
i16 building_rental_icon(i16 floor, i16 door);

// Draws the notice board or the lift panel into the room view.
void room_board_draw();
// Draws the rental plan into the room view.
void room_rental_draw();

// The notice board of the ground floor (room 13) and the lift panel (room 61): thirteen rows of
// four signs, row r for floor r. On the notice board signs can be swapped, so that a door's sign
// hangs in another floor's row; the lift panel sends the figure to the floor of the row where
// the sign hangs. The board is drawn by game/building_board.h.
#pragma once
#include "shell/types.h"

constexpr i16 BOARD_SIGN_ROWS = 13;
constexpr i16 BOARD_SIGN_COLUMNS = 4;
constexpr u8 BOARD_COLUMN_DOOR_X[BOARD_SIGN_COLUMNS] = {80, 116, 180, 216};

// 1 when the hit point lies on the sign of row 1..13, column 0..3, else 0; *x, *y get the
// sign's top-left corner either way.
i16 room_board_sign_hit(i16 row, i16 column, i16 *x, i16 *y);
// 1 when the sign {floor, door} may be taken from the board or followed from the lift panel:
// it names a door of the building with a sign text, or a studio.
i16 room_board_sign_usable(i16 floor, i16 door);
// The notice board's click handler: sub-state 0 takes a sign, 1 carries one.
void room_board_click();
// Rebuilds the board from the building, undoing the day's swaps; row 1 stays empty.
void room_board_rebuild();

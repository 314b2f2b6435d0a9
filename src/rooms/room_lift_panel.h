// The lift panel (room 61): the board's signs inside the cabin; a sign sends the figure to the
// floor of the row it hangs in, and to the door in its column there.
#pragma once
#include "shell/types.h"

// The object of the floor a lift-panel sign in that column leads to: the door at the column's
// x; in row 1 the porter's desk (column 0) and the notice board (column 3); 4 when no object
// stands at that x.
i16 room_lift_panel_door(i16 floor, i16 column);
// The lift panel's click handler.
void room_lift_panel_click();

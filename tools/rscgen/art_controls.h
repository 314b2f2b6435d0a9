// The controls of the built screens as language-free icons, set into the room sheets that carry
// them at the sizes the screens draw them into.
#pragma once
#include "art_canvas.h"

#include <vector>

// Sheet 150: the planner's six tool buttons (1..6), its side and background tiles (7, 8), the
// today and tomorrow tabs (9, 10), the pressed highlight (11), the delete tool (33) and the
// lit message button (88).
void art_planner_controls(std::vector<Canvas> &sheet);
// Sheet 175: the chart and balance-sheet pieces (1..13, 20, 29..43) and the options panel
// (21..28).
void art_chart_controls(std::vector<Canvas> &sheet);
// Sheet 182, shared by the save room and the boss: save and load (1, 2), yes and no (3, 4), the
// empty name field (5), and the boss's answer arrows up and down (6, 7).
void art_save_room_controls(std::vector<Canvas> &sheet);
// Sheet 161: the board's plates (1 no room, 2..4 the players, 5 neutral), the divider (6) and
// the empty place (7).
void art_board_pieces(std::vector<Canvas> &sheet);
// Sheet 160: the rental plan's door icons (1 plain, 2..4 rented, 5..7 owned, 12 rentable, 13..15
// a rent waiting), the lift (8), the header (9), the number plate (10) and the floor line (11).
void art_rental_pieces(std::vector<Canvas> &sheet);
// Sheet 170: the studio's empty stage place (1), props (3 at (4, 79), 7 at (4, 30)), equipment
// level marks (4..6) and the studio menu's episode tick (8).
void art_studio_pieces(std::vector<Canvas> &sheet);
// Entry 1 of sheet 181: the open safe drawn over the office's safe, 27x50.
Canvas art_open_safe();

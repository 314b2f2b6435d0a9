// The building view: a 208x150 image of five floors that is shifted by whole floors as the view
// scrolls and redrawn only where it changed, the lift in every visible floor, the doors, and
// the street scenery of the side panels, all put together in the room view.
// The image, roof and side-sheet slots are the room manager's (game/room_manager.h).
#pragma once
#include "game/room_manager.h"
#include "runtime/game_vars.h"
#include "shell/types.h"

constexpr u32 BUILDING_SHEET_OBJECTS = 0x8C36;   // u32: doors, objects, lift shaft (resource 6)
constexpr u32 BUILDING_SHEET_PIECES = 0x7B12;    // u32: lift frame, plate, icons, street (11)
constexpr u32 BUILDING_SHEET_MARKS = 0x8362;     // u32: marks, side tiles, bubbles, lamps (13)
constexpr u32 BUILDING_SHEET_CROWD = 0x835E;     // u32: the start crowd (16)
constexpr u32 BUILDING_SIDE_LAST_SCROLL = 0x11A4; // i16: scroll of the last side-panel drawing
constexpr i16 BUILDING_IMAGE_WIDTH = 208;
constexpr i16 BUILDING_IMAGE_ROWS = 150;
constexpr i16 BUILDING_FLOOR_ROWS = 30;
constexpr i16 BUILDING_TOP_FLOOR = 13;

// The floor at the top of the view for a scroll: scroll / 30 + 5.
i16 building_top_for_scroll(i16 scroll);
// 1 when the floor lies in the five floors the building image holds, else 0.
i16 building_floor_visible(i16 floor);

// Day/night switch, then the whole image or the one floor that a one-floor scroll uncovered,
// then the lift of every visible floor.
void building_draw_floors(i16 scroll);
// The lift shaft, cabin, riders and doors of one visible floor.
void building_draw_lift(i16 floor);
// Door `slot` of the floor drawn open (state 1) or closed (2); only while the building is shown.
void building_draw_door(i16 floor, i16 slot, i16 state);
// The side columns of the room view in day (1) or night (2) style.
void building_draw_side_tiles(i16 style);
// The side panels at a third of the building's scroll, with the street pieces near the ground.
void building_draw_side_panels();
// The visible 208x109 window of the building image into the room view at (56, 4).
void building_blit_view();

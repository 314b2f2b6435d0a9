// The room manager: the screen shown (the building, a room or a popup laid over the room below),
// the stack of the screens below it, and the only ways in and out of a room. Entering pushes and
// builds the new room, leaving pops and rebuilds the one below, and going back (Escape, the
// right button) first closes what the room has open and only then runs its leave actions.
#pragma once
#include "runtime/game_vars.h"
#include "runtime/image_fields.h"
#include "shell/types.h"

constexpr u32 ROOM_STACK = 0x8A28;      // i16 entries 1..ROOM_STACK_MAX: the screens below
constexpr u32 ROOM_STACK_TOP = 0x8E6E;  // i16: 0 = empty
constexpr i16 ROOM_STACK_MAX = 9;       // DS:0x8A3C behind the last entry is the view top
constexpr u32 ROOM_PLAYER_RECORD = 0x8EF9;  // u32: the PlayerRecord the title screen works on
constexpr u32 ROOM_CLICK_CODE = 0x8EE3;     // i16: action code of the click being handled
constexpr u32 BUILDING_IMAGE = 0x8EBA;      // u32: the 208x150 building image
constexpr u32 BUILDING_VIEW_BITMAP = 0x8E6A;// u32: a 136x56 bitmap of the building view
constexpr u32 BUILDING_ROOF_SHEET = 0x00FC; // u32: sheet of cache slot 2 (resource 12)
constexpr u32 BUILDING_SIDE_SHEET = 0x00F4; // u32: cache slot 0 by day, 1 by night
constexpr u32 PAUSE_SAVED_SECONDS = 0x728E; // i32: the folded time when the pause began

// The owner (1..3, 0 nobody) of the room shown.
i16 room_owner();

// Pushes the current screen and makes `room` current; a room (> 0) is built and revealed, a
// popup (< 0) is drawn by its caller. Refused (and logged) when the stack is full.
void room_enter(i16 room);
// Pops the screen below and makes it current, rebuilding it; back in the building the building
// is redrawn and one frame pumped before the clock steps again. Refused (and logged) when the
// stack is empty.
void room_leave();
// Escape and the right button: closes the room's open dialog or carried item, else runs the
// room's leave actions and leaves it. Nothing in the building or on the title screen.
void room_back();
// Leaves every room until the building (or a popup-free screen at or below 0) is current.
void room_back_to_building();
// Walks the human's figure to the boss's room, pumping frames until it arrives, and enters it.
void room_walk_to_boss();
// Frees each of the fourteen room bitmap slots that holds a block and clears it.
void room_free_bitmaps();

// The pieces of room_back, by room (room_manager_tables.cpp):
// The room's leave actions; 1 when the room is to be left now, 0 when an action put up a notice
// whose close leaves it.
i16 room_leave_actions(i16 room);
// The room's answer to Escape while a dialog, menu or carried item is open (sub-state s != 0).
void room_escape_dialog(i16 room, u16 s);
// Escape on the save/load screen by sub-state; 1 when the screen is to be left now.
i16 room_save_load_back();
// The human's figure steps out of the door it entered.
void room_step_out_of_door();

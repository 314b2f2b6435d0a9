// The room manager: the screen shown (the building, a room or a popup laid over the room below),
// the stack of the screens below it, and the only ways in and out of a room. Entering pushes and
// builds the new room, leaving pops and rebuilds the one below, and going back (Escape, the
// right button) first closes what the room has open and only then runs its leave actions.
#pragma once
#include "rooms/room_office.h"  // ROOM_OFFICE, ROOM_STATION_MAP, ROOM_SAVE_LOAD
#include "runtime/game_vars.h"
#include "shell/types.h"

constexpr u32 ROOM_CURRENT = 0x836C;    // i16: 0 building, 1..65 rooms, negative popups
constexpr u32 ROOM_SUBSTATE = 0x8B84;   // u16: 0 = the room's base view
constexpr u32 ROOM_SHEETS = 0x0100;     // ten u32 slots of the current room's sheets and bitmaps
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

constexpr i16 ROOM_PLANNER = 31;
constexpr i16 ROOM_NEWS_STUDIO = 2;
constexpr i16 ROOM_BOSS = 3;
constexpr i16 ROOM_ARCHIVE = 4;
constexpr i16 ROOM_STUDIO = 5;
constexpr i16 ROOM_FILM_AGENCY = 8;
constexpr i16 ROOM_SCRIPT_AGENCY = 9;
constexpr i16 ROOM_ESTATE_AGENT = 10;
constexpr i16 ROOM_AD_AGENCY = 11;
constexpr i16 ROOM_SUPERMARKET = 12;
constexpr i16 ROOM_NOTICE_BOARD = 13;
constexpr i16 ROOM_SWEETHEART = 14;
constexpr i16 ROOM_TENANT_FIRST = 16;
constexpr i16 ROOM_TENANT_LAST = 24;
constexpr i16 ROOM_FREE_STUDIO = 54;
constexpr i16 ROOM_LIFT_PANEL = 61;
constexpr i16 ROOM_STUDIO_RENTAL = 62;
constexpr i16 ROOM_SHOPPING_LIST = 63;
constexpr i16 ROOM_PORTER = 64;
constexpr i16 ROOM_TITLE = 65;
constexpr i16 ROOM_POPUP_WARNING = -1;
constexpr i16 ROOM_POPUP_LEAVE = -3;
constexpr i16 ROOM_POPUP_STUDIO = -4;
constexpr i16 ROOM_PAUSE = -5;
constexpr i16 ROOM_POPUP_SPEECH = -6;
constexpr i16 ROOM_QUIT = 1000;

// The current screen and sub-state.
i16 room_current();
u16 room_substate();
void room_set_substate(u16 s);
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

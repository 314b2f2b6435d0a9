// The room manager: the current screen, its sub-state and the blocks that belong to it.
#pragma once
#include "runtime/types.h"

constexpr u32 ROOM_CURRENT = 0x836C;   // i16: 0 building, 1..65 rooms, negative popups
constexpr u32 ROOM_SUBSTATE = 0x8B84;  // u16: 0 = the room's base view
constexpr u32 ROOM_SHEETS = 0x0100;    // ten u32 slots of the current room's sheets and bitmaps
constexpr int GAME_VAR_ROOM_OWNER = 56;  // room_owner

constexpr i16 ROOM_NEWS_STUDIO = 2;
constexpr i16 ROOM_PAUSE = -5;
constexpr i16 ROOM_SHOPPING_LIST = 63;

// Frees each of the fourteen room bitmap slots that holds a block and clears it.
void room_free_bitmaps();

// The image fields that every layer shares: the screen shown, the human player, the room view
// with its sheet slots, and the building view's scroll. Each has one name and one accessor here;
// the check below keeps the named fields from overlapping.
#pragma once
#include "runtime/seg.h"
#include "shell/types.h"

constexpr u32 ROOM_SHEETS = 0x0100;     // ten u32 slots of the current room's sheets and bitmaps
constexpr u32 ROOM_CURRENT = 0x836C;    // i16: 0 building, 1..65 rooms, negative popups
constexpr u32 ROOM_SUBSTATE = 0x8B84;   // u16: 0 = the room's base view
constexpr u32 HUMAN_PLAYER = 0x8B88;    // i16: the human's player number 1..3
constexpr u32 BUILDING_VIEW_SCROLL = 0x8C2E;  // i16, 0..321
constexpr u32 GAME_SIM_HOLD = 0x012C;   // i16: 2 title, 1 start sequence, 0 in play
constexpr u32 GFX_ROOM_VIEW = 0x8E62;   // u32: the 320x120 BitmapBlock that rooms draw into
constexpr i16 GFX_ROOM_VIEW_WIDTH = 320;
constexpr i16 GFX_ROOM_VIEW_ROWS = 120;

// The values of ROOM_CURRENT that more than one screen names.
constexpr i16 ROOM_BUILDING = 0;
constexpr i16 ROOM_OFFICE = 1;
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
constexpr i16 ROOM_STATION_MAP = 25;
constexpr i16 ROOM_PLANNER = 31;
constexpr i16 ROOM_FREE_STUDIO = 54;
constexpr i16 ROOM_SAVE_LOAD = 58;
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

// The current screen and its sub-state.
inline i16 room_current() { return seg_i16(ROOM_CURRENT); }
inline u16 room_substate() { return seg_u16(ROOM_SUBSTATE); }
inline void room_set_substate(u16 s) { seg_set_u16(ROOM_SUBSTATE, s); }
inline void room_set_current(i16 room) { seg_set_i16(ROOM_CURRENT, room); }
// The human's player number 1..3.
inline i16 human_player() { return seg_i16(HUMAN_PLAYER); }
// The handle of the room view.
inline u32 room_view() { return seg_u32(GFX_ROOM_VIEW); }
// Slot k (0..9) of the current room's sheets and bitmaps.
inline u32 room_sheet(u32 k) { return seg_u32(ROOM_SHEETS + 4 * k); }
// The building view's scroll.
inline i16 view_scroll() { return seg_i16(BUILDING_VIEW_SCROLL); }

// Every field above with its byte count: none shares a byte with another.
constexpr SegSpan IMAGE_FIELD_SPANS[] = {
    {ROOM_SHEETS, 40}, {ROOM_CURRENT, 2}, {ROOM_SUBSTATE, 2}, {HUMAN_PLAYER, 2},
    {BUILDING_VIEW_SCROLL, 2}, {GAME_SIM_HOLD, 2}, {GFX_ROOM_VIEW, 4},
};
static_assert(seg_spans_disjoint(IMAGE_FIELD_SPANS, SEG_IMAGE_SIZE), "two shared image fields overlap");

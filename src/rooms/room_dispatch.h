// Click dispatch: a select event becomes an action code through the hotspot table and goes, in a
// fixed order, to the pause screen, the popup boxes, the status-panel buttons (TV-picture switch,
// player buttons, pause) and last to the current room's click handler. The pause is a room of its
// own that keeps the game clock where it stood. The room keys are in rooms/room_keys.h.
#pragma once
#include "runtime/game_vars.h"
#include "shell/types.h"

// The click code, the human's record and the kept pause time are the room manager's words
// (game/room_manager.h): ROOM_CLICK_CODE, ROOM_PLAYER_RECORD, PAUSE_SAVED_SECONDS.

constexpr i16 ROOM_CLOSING = 66;  // the closing sequence's screen

// Action code of the first hotspot row under the hit point that matches the current room and
// sub-state and, unless ignore_owner is 1, the owner test; 0 when none does.
i16 room_find_hotspot(i16 ignore_owner);
// Handles one select event (also the pause key's toggle).
void room_dispatch_click();
// Enters the pause screen, keeping game_seconds_acc and showing "Pause" in the clock line.
void room_pause_enter();
// Leaves the pause screen with game_seconds_acc back at its kept value.
void room_pause_leave();
// 1 when a pause may begin: not paused already and the simulation not held; else 0.
i16 room_pause_allowed();

// Click handlers of the rooms of later modules (forwarding stubs until they are built).
void room_news_click();
void room_archive_click();
void room_studio_click();
void room_film_agency_click();
void room_script_agency_click();
void room_ad_agency_click();
void room_supermarket_click();
void room_sweetheart_click();
void room_station_map_click();
void room_rental_click();
void room_shopping_list_click();

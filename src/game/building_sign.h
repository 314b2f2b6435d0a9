// What the building view draws over the building: greetings between figures that meet, the
// sign of the door under the pointer, the message line, the status-panel boxes, the start
// crowd and the marker of the day's building event.
#pragma once
#include "runtime/game_vars.h"
#include "shell/types.h"
constexpr u32 BUILDING_MESSAGE_AMOUNT = 0x7AD2;  // i32: the amount in texts 298 and 302

// Greetings, door sign, message line and status-panel hover, in that order, on the room view.
void building_draw_overlays();
// The sign of object `slot` of the floor as a new formatted text (the caller frees it), or null
// when there is no room behind it or its owner is out of the game.
char *building_door_sign(i16 slot, i16 floor);
// The start crowd and the event marker.
void building_draw_tenants();

// Room set-up: a room's background, sheets, caches, fixed contents and starting sub-state.
#pragma once
#include "runtime/types.h"

// Builds the room's screen in the room view after the previous room's blocks were freed.
void room_set_up(i16 room);

// Routines of other modules that the game's start-up, loop, room manager and room set-up call,
// declared here until their modules' own headers hold them; each is a forwarding stub in its
// subsystem's stubs.cpp until then. A declaration moves out of here when its header lands.
#pragma once
#include "game/room_anim.h"
#include "shell/types.h"


// Rooms: click handlers, dialogs and their drawings.

// Routines of other modules that the game's start-up, loop, room manager and room set-up call
// before their modules' own headers hold them; a declaration moves out of here when its header
// lands (the room scenery's is game/room_anim.h).
#pragma once
#include "game/room_anim.h"
#include "shell/types.h"


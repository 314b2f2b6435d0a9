// Room routines that are not built yet.
#include "game/room_manager.h"
#include "rooms/room_dispatch.h"
#include "runtime/game_vars.h"
#include "runtime/seg.h"
#include "shell/stub.h"
#include "shell/types.h"


// No information card follows the pointer.
// The rooms' Escape answers, leave actions, drawings and dialogs that the room manager and the
// room set-up call: nothing is drawn and nothing changes yet.

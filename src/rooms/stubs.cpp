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
void room_draw_office_pile() { QUENBO_STUB("room_draw_office_pile"); }
void room_draw_office_props() { QUENBO_STUB("room_draw_office_props"); }
void room_draw_film_agency_picture() { QUENBO_STUB("room_draw_film_agency_picture"); }
void room_draw_desk_items() { QUENBO_STUB("room_draw_desk_items"); }

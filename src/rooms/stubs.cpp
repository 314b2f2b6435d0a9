// Room routines that are not built yet.
#include "game/room_manager.h"
#include "rooms/room_dispatch.h"
#include "runtime/game_vars.h"
#include "runtime/seg.h"
#include "shell/stub.h"
#include "shell/types.h"

void room_archive_click() { QUENBO_STUB("room_archive_click"); }
void room_studio_click() { QUENBO_STUB("room_studio_click"); }
void room_rental_click() { QUENBO_STUB("room_rental_click"); }

// No information card follows the pointer.
// The rooms' Escape answers, leave actions, drawings and dialogs that the room manager and the
// room set-up call: nothing is drawn and nothing changes yet.
void room_archive_drop_to_shelf() { QUENBO_STUB("room_archive_drop_to_shelf"); }
void room_archive_drop_to_bag() { QUENBO_STUB("room_archive_drop_to_bag"); }
void room_archive_refresh_hook() { QUENBO_STUB("room_archive_refresh_hook"); }
void room_studio_drop_to_bag() { QUENBO_STUB("room_studio_drop_to_bag"); }
void room_studio_drop_to_studio() { QUENBO_STUB("room_studio_drop_to_studio"); }
void room_draw_office_pile() { QUENBO_STUB("room_draw_office_pile"); }
void room_draw_office_props() { QUENBO_STUB("room_draw_office_props"); }
void room_draw_film_agency_picture() { QUENBO_STUB("room_draw_film_agency_picture"); }
void room_draw_desk_items() { QUENBO_STUB("room_draw_desk_items"); }
void dlg_studio_menu(i16) { QUENBO_STUB("dlg_studio_menu"); }

// Room routines that are not built yet.
#include "game/room_manager.h"
#include "rooms/room_dispatch.h"
#include "runtime/game_vars.h"
#include "runtime/seg.h"
#include "shell/stub.h"
#include "shell/types.h"

void room_archive_click() { QUENBO_STUB("room_archive_click"); }
void room_studio_click() { QUENBO_STUB("room_studio_click"); }
void room_supermarket_click() { QUENBO_STUB("room_supermarket_click"); }
void room_sweetheart_click() { QUENBO_STUB("room_sweetheart_click"); }
void room_rental_click() { QUENBO_STUB("room_rental_click"); }
void room_shopping_list_click() { QUENBO_STUB("room_shopping_list_click"); }

// No information card follows the pointer.
// The rooms' Escape answers, leave actions, drawings and dialogs that the room manager and the
// room set-up call: nothing is drawn and nothing changes yet.
void room_archive_drop_to_shelf() { QUENBO_STUB("room_archive_drop_to_shelf"); }
void room_archive_drop_to_bag() { QUENBO_STUB("room_archive_drop_to_bag"); }
void room_archive_refresh_hook() { QUENBO_STUB("room_archive_refresh_hook"); }
void room_studio_drop_to_bag() { QUENBO_STUB("room_studio_drop_to_bag"); }
void room_studio_drop_to_studio() { QUENBO_STUB("room_studio_drop_to_studio"); }
void room_supermarket_return_item() { QUENBO_STUB("room_supermarket_return_item"); }
void room_supermarket_keep_present() { QUENBO_STUB("room_supermarket_keep_present"); }
void room_sweetheart_keep_present() { QUENBO_STUB("room_sweetheart_keep_present"); }
void room_shopping_list_redraw() { QUENBO_STUB("room_shopping_list_redraw"); }
void room_draw_office_pile() { QUENBO_STUB("room_draw_office_pile"); }
void room_draw_office_props() { QUENBO_STUB("room_draw_office_props"); }
void room_draw_film_agency_picture() { QUENBO_STUB("room_draw_film_agency_picture"); }
void room_draw_desk_items() { QUENBO_STUB("room_draw_desk_items"); }
void dlg_studio_menu(i16) { QUENBO_STUB("dlg_studio_menu"); }
void dlg_supermarket_menu(i16) { QUENBO_STUB("dlg_supermarket_menu"); }
void dlg_present_catalogue(i16) { QUENBO_STUB("dlg_present_catalogue"); }
void dlg_sweetheart_panel() { QUENBO_STUB("dlg_sweetheart_panel"); }
void dlg_shopping_list_panel() { QUENBO_STUB("dlg_shopping_list_panel"); }
void dlg_shopping_list_header() { QUENBO_STUB("dlg_shopping_list_header"); }

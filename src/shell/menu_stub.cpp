// The menu's requests on a platform without a native menu bar: nothing is shown and nothing is
// ever requested.
#include "shell/host_menu.h"

void host_set_menu_state(i32, i32, i32, i32) {}
i32 host_take_pause_request() { return 0; }
i32 host_take_new_game_request() { return 0; }
i32 host_take_speed_request() { return 0; }
i32 host_take_option_toggle_request() { return -1; }

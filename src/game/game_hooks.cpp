/*
 * Collects four game routines in one RuntimeHooks table and hands it to the runtime in a single
 * hooks_install call.
 */
#include "game/game_hooks.h"

#include "game/frame_pump.h"
#include "game/room_manager.h"
#include "rooms/dlg_save.h"
#include "rooms/room_keys.h"
#include "runtime/hooks.h"

void game_install_hooks()
{
    RuntimeHooks hooks;
    hooks.frame_pump = game_frame_pump;
    hooks.disk_prompt = dlg_disk_prompt;
    hooks.room_key = room_handle_key;
    hooks.enter_room = room_enter;
    hooks_install(hooks);
}

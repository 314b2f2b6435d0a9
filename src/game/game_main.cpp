// The game's own entry point. Alone in its file: the process probes link their own in its place.
#include "game/game_main.h"

#include "game/game_hooks.h"
#include "game/game_loop.h"
#include "game/game_phase_boot.h"
#include "game/room_manager.h"

i32 game_main(i32 argc, char **argv)
{
    game_install_hooks();
    game_read_arguments(argc, argv);
    game_start_up();
    if (room_current() != ROOM_QUIT)
        game_main_loop();
    return game_close();
}

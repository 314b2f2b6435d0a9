// Process entry: diagnostics, data-segment image, base folder, data check, platform, game.
#include "game/game_main.h"
#include "runtime/res.h"
#include "runtime/seg.h"
#include "shell/host.h"
#include "shell/host_platform.h"

#include <SDL.h>
#include <cstdio>
#include <cstring>
#include <vector>


namespace {
// The game's argument list lives for the program's life.
std::vector<char *> game_args;
}

int main(int argc, char **argv)
{
    host_set_resources(host_embedded_resources, host_embedded_resource_count);
    host_install_crash_filter();
    seg_register_with_host();
    host_start_diagnostics();
    seg_reset();

    if (char *base = SDL_GetBasePath()) {
        host_set_base_folder_from_platform(base);
        SDL_free(base);
    }

    // Checked before host_init, so missing data is reported before the platform is started. The
    // message is in both languages because no language has been chosen yet.
    if (!res_data_present()) {
        char msg[700];
        std::snprintf(msg, sizeof msg,
                      "Die Spieldaten fehlen. Kopiere SOURCE1.RSC und SOURCE2.RSC aus Quenbo in "
                      "diesen Ordner.\nGame data missing. Copy SOURCE1.RSC and SOURCE2.RSC from "
                      "Quenbo into this folder.\n\n%s",
                      host_base_folder());
        host_fatal(msg);
    }

    bool windowed = host_env_present("QUENBO_WINDOWED");
    // The environment variable or the switch is enough by itself, and neither can cancel the
    // other.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-window") == 0)
            windowed = true;

    if (host_init(windowed ? 1 : 0) != 0)
        host_fatal(SDL_GetError());

    // One slot more than argc, all null, so the list still ends in a null pointer when every
    // argument is kept, as argv does.
    game_args.assign((size_t)argc + 1, nullptr);
    i32 count = 0;
    if (argc > 0)
        game_args[count++] = argv[0];
    // Arguments starting with '-' are withheld from the game: "prog -window 3" arrives as "prog 3"
    // with count 2.
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] != '-')
            game_args[count++] = argv[i];

    game_main(count, game_args.data());
    host_exit_handler();
    return 0;
}

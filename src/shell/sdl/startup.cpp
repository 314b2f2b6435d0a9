// Platform start and tear-down.
#include "shell/host.h"
#include "shell/host_platform.h"

#include <SDL.h>
#include <cstdlib>

i32 host_init(i32 windowed)
{
    SDL_SetHint("SDL_MOUSE_FOCUS_CLICKTHROUGH", "1");
    SDL_SetHint("SDL_WINDOWS_INTRESOURCE_ICON", "1");
    SDL_SetHint("SDL_WINDOWS_INTRESOURCE_ICON_SMALL", "1");
    SDL_SetHint("SDL_WINDOWS_DPI_AWARENESS", "permonitorv2");
    SDL_SetHint("SDL_WINDOWS_DPI_SCALING", "1");
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO) != 0)
        return -1;
    if (host_video_init("Quenbo Vorlanth", 3) != 0)
        return -1;
    host_watch_display();
    // A windowed start never reads the setting, so the file keeps it unchanged.
    if (!windowed && host_settings_read("fullscreen", 0) == 1)
        host_toggle_fullscreen();
    host_update_relative_mouse();
    SDL_ShowCursor(0);
    std::atexit(host_exit_handler);
    return 0;
}

void host_exit_handler()
{
    // After a lost display even SDL's own tear-down would wait on the dead connection.
    if (host_display_lost())
        return;
    host_video_shutdown();
    SDL_Quit();
}

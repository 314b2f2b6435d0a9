// Fatal errors: the message on stderr and in an error box, then exit status 1.
#include "shell/host.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>

void host_fatal(const char *message)
{
    std::fprintf(stderr, "%s\n", message);
    std::fflush(stderr);
    // Without a display the box cannot be shown; SDL then returns at once with an error.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Quenbo", message, nullptr);
    std::exit(1);
}

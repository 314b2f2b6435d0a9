// A lost connection to the X display ends the program at once with status 1. Xlib's own handler
// would exit too, but the exit handler would then tear the window down through the dead
// connection and never return; here the video is marked gone first so nothing touches it again.
#include "shell/host_log.h"
#include "shell/host_platform.h"

#include <SDL.h>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>

namespace {

struct DisplayState {
    i32 gone = 0;
};
DisplayState display;

// Xlib calls this with the display locked; it must not return. Should an exit handler still
// reach the dead connection, the second call ends the process without running them again.
int on_display_io_error(void *)
{
    if (display.gone)
        std::_Exit(1);
    display.gone = 1;
    host_log("Verbindung zum Bildschirm verloren / Lost the connection to the display");
    std::exit(1);
}

}  // namespace

void host_watch_display()
{
    const char *driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0)
        return;
    // The X library SDL already loaded; the handler is process-wide, not per connection.
    void *x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!x11)
        return;
    typedef int (*IoHandler)(void *);
    typedef IoHandler (*SetIoHandler)(IoHandler);
    SetIoHandler set = (SetIoHandler)dlsym(x11, "XSetIOErrorHandler");
    if (set)
        set(on_display_io_error);
    dlclose(x11);
}

i32 host_display_lost() { return display.gone; }

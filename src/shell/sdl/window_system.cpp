// What the window system under the SDL window is, and on X11 the window manager's hints that
// keep the area below the menu bar at 4:3 while the user drags the frame. Xlib is reached at run
// time through the library SDL has already loaded, so nothing links against it.
#include "shell/sdl/menu_bar.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>
#include <cstring>
#include <dlfcn.h>

i32 host_window_on_window_system(SDL_Window *window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info))
        return 0;
    return info.subsystem == SDL_SYSWM_X11 || info.subsystem == SDL_SYSWM_WAYLAND;
}

void host_window_set_aspect_hints(SDL_Window *window, i32 base_height)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    void *x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!x11)
        return;
    typedef Status (*GetHints)(Display *, Window, XSizeHints *, long *);
    typedef void (*SetHints)(Display *, Window, XSizeHints *);
    typedef int (*Flush)(Display *);
    GetHints get = (GetHints)dlsym(x11, "XGetWMNormalHints");
    SetHints set = (SetHints)dlsym(x11, "XSetWMNormalHints");
    Flush flush = (Flush)dlsym(x11, "XFlush");
    if (get && set && flush) {
        // SDL's own hints (position, minimum size, resizable) stay; the aspect and base size are
        // added to them.
        XSizeHints hints;
        std::memset(&hints, 0, sizeof hints);
        long supplied = 0;
        if (!get(info.info.x11.display, info.info.x11.window, &hints, &supplied))
            std::memset(&hints, 0, sizeof hints);
        hints.flags |= PAspect | PBaseSize;
        hints.min_aspect.x = hints.max_aspect.x = 4;
        hints.min_aspect.y = hints.max_aspect.y = 3;
        hints.base_width = 0;
        hints.base_height = base_height;
        set(info.info.x11.display, info.info.x11.window, &hints);
        flush(info.info.x11.display);
    }
    dlclose(x11);
}

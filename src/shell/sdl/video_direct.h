// The presenter's own row stretch (video_direct.cpp), used by the presenter (video.cpp) on the
// software renderer where the picture keeps the pre-scaled width.
#pragma once
#include "shell/types.h"

#include <SDL.h>

// What a present asks of the stretch: the frame, where the picture goes and at what factors.
struct DirectTarget {
    const u8 *frame;  // 320 x 200 palette indices
    SDL_Window *window;
    SDL_Renderer *renderer;
    u32 format;     // the presenter's texture format (the window's where it can)
    bool software;  // the renderer is SDL's software renderer, drawing into the window surface
    SDL_Rect place;  // the picture's rectangle on the output, 320 x sx wide
    i32 sx, sy;      // the pre-scale factors
    bool overlays_as_shown;  // the overlays are those the last real present drew
};

// Where the picture went: nowhere (a pointer the picture's edge cuts, or nothing to draw into),
// straight into the window surface, or into host_direct_texture to be copied unscaled.
enum DirectResult { DIRECT_NONE, DIRECT_SURFACE, DIRECT_TEXTURE };

DirectResult host_direct_draw(const DirectTarget &t);
// Something else was drawn into the window surface (or may have been): the next picture is
// drawn whole.
void host_direct_forget();
SDL_Texture *host_direct_texture();
void host_direct_shutdown();

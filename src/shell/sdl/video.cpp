// The window, the renderer and the frame presenter: palette conversion, integer pre-scale into a
// render target with linear scaling, the pointer at sub-pixel position, full screen, screenshots.
// A present whose picture equals the last one shown is skipped: an idle screen costs next to
// nothing. On the software renderer the presenter's own row stretch (video_direct.cpp) draws
// the picture where it keeps the pre-scaled width.
#include "shell/host_log.h"
#include "shell/host_overlay.h"
#include "shell/host_platform.h"
#include "shell/host_video.h"
#include "shell/sdl/menu_bar.h"
#include "shell/sdl/video_direct.h"

#include <SDL.h>
#include <cmath>
#include <cstring>

namespace {

struct VideoState {
    SDL_Window *window = nullptr;
    SDL_Renderer *renderer = nullptr;
    SDL_Texture *screen_texture = nullptr;
    SDL_Texture *target_texture = nullptr;
    SDL_Texture *cursor_texture = nullptr;
    SDL_Texture *overlay_texture = nullptr;  // the picture with its overlays, made on first use
    i32 software = 0;     // the renderer is SDL's software renderer
    i32 direct_on = 1;    // host_video_set_direct_stretch
    i32 direct_drawn = 0;  // the last real present took that path
    i32 direct_covers_output = 0;  // ... and its picture fills the output exactly
    i32 overlay_rows = 0;
    i32 target_width = 0;
    i32 target_height = 0;
    // The window's own format where the renderer takes it (no conversion when the frame is
    // copied to the window), else ARGB8888.
    Uint32 texture_format = SDL_PIXELFORMAT_ARGB8888;
    i32 vsync = 0;
    // Set by expose, resize, full-screen switches and a lost device: the next present is real.
    i32 force_present = 1;
    i32 overlays_as_shown = 0;  // this present's overlays are those the last real one drew
    // Client size before entering full screen, restored on leaving it.
    i32 windowed_width = 0;
    i32 windowed_height = 0;
    // The window carries the drawn menu bar: the picture is letterboxed below it by hand
    // instead of by SDL's logical size.
    i32 bar = 0;
    i32 shown_once = 0;  // a present has shown a picture, which the menu loop draws again
    char screenshot_path[HOST_SCREENSHOT_PATH_MAX + 1] = {};
};
VideoState video;

u8 present_copy[64000];
u8 screenshot_copy[64000];
u32 cursor_texels[320 * 200];

// What the last real present showed: frame, palette, pointer and output size.
struct ShownPicture {
    u8 screen[64000] = {};
    u32 palette[256] = {};
    u8 cursor[200 * 320] = {};  // the pointer's pixels inside the frame, rows 320 apart
    HostCursorImage cursor_image = {};
    i32 output_width = 0;
    i32 output_height = 0;
};
ShownPicture shown;

// The pointer's pixels that can land in the frame: at most 320 x 200 of them.
void cursor_extent(const HostCursorImage *c, i32 *cols, i32 *rows)
{
    *cols = c->pixels ? (c->width < 320 ? c->width : 320) : 0;
    *rows = c->pixels ? (c->height < 200 ? c->height : 200) : 0;
    if (*cols < 0 || *rows < 0)
        *cols = *rows = 0;
}

bool cursor_unchanged(const HostCursorImage *c)
{
    const HostCursorImage *s = &shown.cursor_image;
    if ((c->pixels != nullptr) != (s->pixels != nullptr) || c->width != s->width ||
        c->height != s->height || c->x256 != s->x256 || c->y256 != s->y256)
        return false;
    i32 cols, rows;
    cursor_extent(c, &cols, &rows);
    for (i32 y = 0; y < rows; ++y)
        if (std::memcmp(shown.cursor + y * 320, c->pixels + y * c->stride, (size_t)cols) != 0)
            return false;
    return true;
}

// True when this present would show exactly the last picture; otherwise records it as shown.
// Comparing the 64,000 bytes costs a few microseconds, far below a present.
bool picture_unchanged(i32 w, i32 h)
{
    const HostCursorImage *c = host_cursor_image();
    // The overlays as the last real present drew them: what the window surface holds, too.
    bool overlays_same = host_overlay_same_as_shown() != 0;
    video.overlays_as_shown = overlays_same;
    bool same = !video.force_present && w == shown.output_width && h == shown.output_height &&
                std::memcmp(shown.screen, host_screen, sizeof shown.screen) == 0 &&
                std::memcmp(shown.palette, host_palette, sizeof shown.palette) == 0 &&
                overlays_same && cursor_unchanged(c);
    if (same)
        return true;
    if (video.force_present)
        host_direct_forget();
    video.force_present = 0;
    std::memcpy(shown.screen, host_screen, sizeof shown.screen);
    std::memcpy(shown.palette, host_palette, sizeof shown.palette);
    shown.cursor_image = *c;
    i32 cols, rows;
    cursor_extent(c, &cols, &rows);
    for (i32 y = 0; y < rows; ++y)
        std::memcpy(shown.cursor + y * 320, c->pixels + y * c->stride, (size_t)cols);
    shown.output_width = w;
    shown.output_height = h;
    host_overlay_set_shown();
    return false;
}

// Window and renderer events after which the window's contents must be drawn again.
int force_present_on_event(void *, SDL_Event *e)
{
    if (e->type == SDL_RENDER_TARGETS_RESET || e->type == SDL_RENDER_DEVICE_RESET)
        video.force_present = 1;
    if (e->type == SDL_WINDOWEVENT) {
        switch (e->window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            video.force_present = 1;
            // SDL writes the window manager's size hints anew on some of these.
            if (video.bar && e->window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                host_window_set_aspect_hints(video.window, MENU_BAR_HEIGHT);
            break;
        default:
            break;
        }
    }
    return 1;
}

// The window's pixel format when the renderer offers it for textures and it is 32-bit without
// alpha or ARGB (the layouts the palette conversion writes), else ARGB8888.
Uint32 choose_texture_format()
{
    Uint32 window_format = SDL_GetWindowPixelFormat(video.window);
    if (window_format != SDL_PIXELFORMAT_RGB888 && window_format != SDL_PIXELFORMAT_ARGB8888)
        return SDL_PIXELFORMAT_ARGB8888;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(video.renderer, &info) != 0)
        return SDL_PIXELFORMAT_ARGB8888;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (info.texture_formats[i] == window_format)
            return window_format;
    return SDL_PIXELFORMAT_ARGB8888;
}

// Accelerated with vsync first, honouring SDL_RENDER_DRIVER, else the first "direct3d11" driver,
// else SDL's choice. Where no driver offers those flags (the dummy video driver), the software
// renderer is taken instead of failing.
//
// The software renderer draws into the window surface, which SDL would show through a hidden
// OpenGL texture where it can (under X on a software GL that costs more than the frame itself):
// with the software renderer the surface goes to the window directly, unless the environment
// asks otherwise.
SDL_Renderer *create_renderer(SDL_Window *window)
{
    const Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer *r = nullptr;
    const char *hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (hint && std::strcmp(hint, "software") == 0)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!hint || !*hint) {
        for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n && !r; ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "direct3d11") == 0)
                r = SDL_CreateRenderer(window, i, flags);
        }
    }
    if (!r)
        r = SDL_CreateRenderer(window, -1, flags);
    if (!r) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    return r;
}

void destroy_texture(SDL_Texture **t)
{
    if (*t) {
        SDL_DestroyTexture(*t);
        *t = nullptr;
    }
}

void output_size(i32 *w, i32 *h)
{
    if (SDL_GetRendererOutputSize(video.renderer, w, h) != 0)
        *w = *h = 0;
}

// Output pixels per window point (2 on a doubled display), at least 1.
i32 output_scale(i32 output_height)
{
    int ww = 0, wh = 0;
    SDL_GetWindowSize(video.window, &ww, &wh);
    i32 k = wh > 0 ? output_height / wh : 1;
    return k < 1 ? 1 : k;
}

// The bar takes the top of the window, except in full screen where it is drawn over the picture.
i32 bar_reserved() { return video.bar && !host_is_fullscreen(); }

// The largest 4:3 rectangle centred in w x h below the bar's top rows.
SDL_Rect picture_rect(i32 w, i32 h, i32 top)
{
    i32 aw = w, ah = h - top > 0 ? h - top : 0;
    i32 pw = aw, ph = aw * 3 / 4;
    if (ph > ah) {
        ph = ah;
        pw = ah * 4 / 3;
    }
    return {(aw - pw) / 2, top + (ah - ph) / 2, pw, ph};
}

// The pre-scale factors of the picture's place on a w x h output.
void output_prescale(i32 w, i32 h, i32 *sx, i32 *sy)
{
    if (video.bar) {
        SDL_Rect r = picture_rect(w, h, bar_reserved() ? MENU_BAR_HEIGHT * output_scale(h) : 0);
        host_prescale_factors(r.w, r.h, sx, sy);
    } else {
        host_prescale_factors(w, h, sx, sy);
    }
}

// Black around a picture at r that the presenter drew into the window surface itself.
void clear_around(const SDL_Rect &r, i32 w, i32 h)
{
    SDL_Rect m[4] = {{0, 0, w, r.y},
                     {0, r.y + r.h, w, h - r.y - r.h},
                     {0, r.y, r.x, r.h},
                     {r.x + r.w, r.y, w - r.x - r.w, r.h}};
    SDL_Rect some[4];
    int n = 0;
    for (const SDL_Rect &e : m)
        if (e.w > 0 && e.h > 0)
            some[n++] = e;
    if (n == 0)
        return;
    SDL_SetRenderDrawColor(video.renderer, 0, 0, 0, 255);
    SDL_SetRenderDrawBlendMode(video.renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRects(video.renderer, some, n);
}

// Clears the output and copies the picture into its place: SDL's logical area without a bar,
// the rectangle below the bar (and the bar itself) with one. A picture already in the window
// surface (show null) keeps its place and only what lies around it is cleared.
void draw_picture(SDL_Texture *show, i32 w, i32 h)
{
    // Without a logical size SDL may keep the viewport of the size before a full-screen switch.
    if (video.bar)
        SDL_RenderSetViewport(video.renderer, nullptr);
    i32 k = output_scale(h);
    SDL_Rect r = video.bar ? picture_rect(w, h, bar_reserved() ? MENU_BAR_HEIGHT * k : 0)
                           : SDL_Rect{0, 0, w, h};
    if (!show) {
        // Without a bar that picture covers the output exactly.
        if (video.bar)
            clear_around(r, w, h);
    } else if (video.bar || show != host_direct_texture() || !video.direct_covers_output) {
        // The presenter's own picture without a bar covers the whole output: nothing to clear.
        SDL_SetRenderDrawColor(video.renderer, 0, 0, 0, 255);
        SDL_RenderClear(video.renderer);
    }
    if (!video.bar) {
        if (show)
            SDL_RenderCopy(video.renderer, show, nullptr, nullptr);
        return;
    }
    if (show)
        SDL_RenderCopy(video.renderer, show, nullptr, &r);
    if (host_menu_bar_drawn()) {
        host_menu_bar_draw(k, w);
        // Over the full screen the bar covers the picture's top.
        if (!bar_reserved())
            host_direct_forget();
    }
}

// A target of the size the factors give; re-made when the output size changes them.
void ensure_target(i32 sx, i32 sy)
{
    i32 w = HOST_SCREEN_WIDTH * sx, h = HOST_SCREEN_HEIGHT * sy;
    if (video.target_texture && video.target_width == w && video.target_height == h)
        return;
    destroy_texture(&video.target_texture);
    video.target_texture = SDL_CreateTexture(video.renderer, video.texture_format,
                                             SDL_TEXTUREACCESS_TARGET, w, h);
    if (!video.target_texture)
        return;
    SDL_SetTextureScaleMode(video.target_texture, SDL_ScaleModeLinear);
    video.target_width = w;
    video.target_height = h;
}

void draw_cursor_texture(i32 sx, i32 sy)
{
    const HostCursorImage *c = host_cursor_image();
    SDL_Rect dst;
    if (!host_cursor_target_rect(c, sx, sy, &dst.x, &dst.y, &dst.w, &dst.h))
        return;
    if (!video.cursor_texture) {
        video.cursor_texture = SDL_CreateTexture(video.renderer, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_STREAMING, 320, 200);
        if (!video.cursor_texture)
            return;
        SDL_SetTextureScaleMode(video.cursor_texture, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(video.cursor_texture, SDL_BLENDMODE_BLEND);
    }
    SDL_Rect src = {0, 0, dst.w / sx, dst.h / sy};
    host_convert_cursor(c->pixels, src.w, src.h, c->stride, cursor_texels, 320 * 4);
    SDL_UpdateTexture(video.cursor_texture, &src, cursor_texels, 320 * 4);
    SDL_RenderCopy(video.renderer, video.cursor_texture, &src, &dst);
}

// With overlays queued, the picture is composed in memory at the target's height (each screen
// row sy rows tall) and stretched across only: one upload and one copy, where drawing a strip and
// six full layers one by one costs the software renderer more than a 60 Hz frame.
bool draw_composed(i32 sx, i32 sy)
{
    (void)sx;
    if (host_overlay_strip_count() == 0 && host_overlay_layer_count() == 0)
        return false;
    i32 rows = HOST_SCREEN_HEIGHT * sy;
    if (video.overlay_texture && video.overlay_rows != rows)
        destroy_texture(&video.overlay_texture);
    if (!video.overlay_texture) {
        video.overlay_texture = SDL_CreateTexture(video.renderer, SDL_PIXELFORMAT_ARGB8888,
                                                  SDL_TEXTUREACCESS_STREAMING, 320, rows);
        if (!video.overlay_texture)
            return false;  // retried at the next present; meanwhile the plain frame
        SDL_SetTextureScaleMode(video.overlay_texture, SDL_ScaleModeNearest);
        video.overlay_rows = rows;
    }
    void *texels;
    int pitch;
    if (SDL_LockTexture(video.overlay_texture, nullptr, &texels, &pitch) != 0)
        return false;
    host_overlay_compose(present_copy, sy, (u32 *)texels, pitch);
    SDL_UnlockTexture(video.overlay_texture);
    SDL_RenderCopy(video.renderer, video.overlay_texture, nullptr, nullptr);
    return true;
}

// The output rectangle the picture fills when the direct path can draw it, else false.
bool direct_rect(i32 w, i32 h, i32 sx, i32 sy, SDL_Rect *r)
{
    if (!video.software || !video.direct_on)
        return false;
    if (video.bar)
        *r = picture_rect(w, h, bar_reserved() ? MENU_BAR_HEIGHT * output_scale(h) : 0);
    else if (w * 3 == h * 4)
        *r = {0, 0, w, h};  // SDL's logical area covers the output exactly
    else
        return false;
    return r->w == HOST_SCREEN_WIDTH * sx && r->h >= 1 && r->h <= HOST_SCREEN_HEIGHT * sy;
}

// The whole output as a 32-bit BMP, read before the present so it is exactly this frame.
void write_output_screenshot(i32 w, i32 h)
{
    SDL_Surface *s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s) {
        // The logical size limits reads to the letterboxed viewport: lift it for the read.
        if (!video.bar)
            SDL_RenderSetLogicalSize(video.renderer, 0, 0);
        if (SDL_RenderReadPixels(video.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels,
                                 s->pitch) == 0)
            SDL_SaveBMP(s, video.screenshot_path);
        if (!video.bar)
            SDL_RenderSetLogicalSize(video.renderer, HOST_LOGICAL_WIDTH, HOST_LOGICAL_HEIGHT);
        SDL_FreeSurface(s);
    }
    video.screenshot_path[0] = 0;
}

// The picture of present_copy with the pointer and the overlays for a w x h output: drawn by the
// presenter's own stretch where it can (null when that went into the window surface), else
// through the render target; the texture to put on the output.
SDL_Texture *draw_frame(i32 w, i32 h)
{
    i32 sx, sy;
    output_prescale(w, h, &sx, &sy);
    SDL_Rect place = {0, 0, 0, 0};
    DirectResult done = DIRECT_NONE;
    if (direct_rect(w, h, sx, sy, &place))
        done = host_direct_draw({present_copy, video.window, video.renderer, video.texture_format,
                                 video.software != 0, place, sx, sy,
                                 video.overlays_as_shown != 0});
    video.direct_covers_output = place.w == w && place.h == h;
    video.direct_drawn = done != DIRECT_NONE;
    if (done != DIRECT_SURFACE)
        host_direct_forget();
    if (done != DIRECT_NONE)
        return done == DIRECT_SURFACE ? nullptr : host_direct_texture();
    // Without a target the pointer goes into the frame itself, in whole pixels.
    ensure_target(sx, sy);
    if (!video.target_texture)
        host_draw_cursor_software(present_copy, host_cursor_image());

    void *texels;
    int pitch;
    // A failed lock keeps the previous picture.
    if (SDL_LockTexture(video.screen_texture, nullptr, &texels, &pitch) == 0) {
        host_convert_frame(present_copy, texels, pitch);
        SDL_UnlockTexture(video.screen_texture);
    }

    SDL_Texture *show = video.screen_texture;
    if (video.target_texture && SDL_SetRenderTarget(video.renderer, video.target_texture) == 0) {
        if (!draw_composed(sx, sy))
            SDL_RenderCopy(video.renderer, video.screen_texture, nullptr, nullptr);
        draw_cursor_texture(sx, sy);
        SDL_SetRenderTarget(video.renderer, nullptr);
        show = video.target_texture;
    }
    return show;
}

// Puts the finished picture on the output, with an armed output screenshot of it; 1. A null
// picture is one the presenter drew into the window surface itself.
i32 show_frame(SDL_Texture *show, i32 w, i32 h)
{
    video.shown_once = 1;
    draw_picture(show, w, h);
    if (video.screenshot_path[0])
        write_output_screenshot(w, h);
    SDL_RenderPresent(video.renderer);
    return 1;
}

}  // namespace

i32 host_video_init(const char *title, i32 scale)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return -1;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    video.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    320 * scale, 240 * scale,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!video.window)
        return -1;
    video.renderer = create_renderer(video.window);
    if (!video.renderer)
        return -1;
    // A real window system gets the menu bar: the window grows by it, so the picture below keeps
    // its 4:3 size, and the presenter places the picture itself.
    video.bar = host_window_on_window_system(video.window);
    if (video.bar) {
        SDL_SetWindowSize(video.window, 320 * scale, 240 * scale + MENU_BAR_HEIGHT);
        SDL_SetWindowPosition(video.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        host_window_set_aspect_hints(video.window, MENU_BAR_HEIGHT);
        host_menu_bar_open(video.window, video.renderer);
    } else {
        SDL_RenderSetLogicalSize(video.renderer, HOST_LOGICAL_WIDTH, HOST_LOGICAL_HEIGHT);
    }
    // The software renderer accepts the vsync flag but never waits.
    SDL_RendererInfo info;
    video.software = SDL_GetRendererInfo(video.renderer, &info) == 0 &&
                     std::strcmp(info.name, "software") == 0;
    video.vsync = !video.software && (info.flags & SDL_RENDERER_PRESENTVSYNC) ? 1 : 0;
    video.texture_format = choose_texture_format();
    video.force_present = 1;
    SDL_AddEventWatch(force_present_on_event, nullptr);
    video.screen_texture = SDL_CreateTexture(video.renderer, video.texture_format,
                                             SDL_TEXTUREACCESS_STREAMING, 320, 200);
    if (!video.screen_texture)
        return -1;
    SDL_SetTextureScaleMode(video.screen_texture, SDL_ScaleModeNearest);
    host_clear_screen(0);
    for (u32 &c : host_palette)
        c = 0xFF000000u;
    return 0;
}

void host_video_shutdown()
{
    SDL_DelEventWatch(force_present_on_event, nullptr);
    host_menu_bar_close();
    video.bar = 0;
    video.shown_once = 0;
    destroy_texture(&video.target_texture);
    destroy_texture(&video.cursor_texture);
    destroy_texture(&video.overlay_texture);
    host_direct_shutdown();
    destroy_texture(&video.screen_texture);
    if (video.renderer) {
        SDL_DestroyRenderer(video.renderer);
        video.renderer = nullptr;
    }
    if (video.window) {
        SDL_DestroyWindow(video.window);
        video.window = nullptr;
    }
    video.target_width = video.target_height = 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

i32 host_present_frame()
{
    if (!video.renderer)
        return 0;
    i32 w, h;
    output_size(&w, &h);
    // The overlays stay only while the building band equals their snapshot, target or not.
    host_overlay_check();
    // An output screenshot reads the renderer, so that present is always real.
    if (picture_unchanged(w, h) && !video.screenshot_path[0])
        return 0;
    std::memcpy(present_copy, host_screen, sizeof present_copy);
    return show_frame(draw_frame(w, h), w, h);
}

void host_video_set_direct_stretch(i32 on)
{
    video.direct_on = on;
    video.force_present = 1;
}

i32 host_video_direct_drawn() { return video.direct_drawn; }

void host_video_redraw()
{
    if (!video.renderer || !video.shown_once)
        return;
    i32 w, h;
    output_size(&w, &h);
    // The last frame drawn whole again, as a present at the output's size now would draw it
    // (the window surface holds the dropdown over it; the size may have changed since).
    host_direct_forget();
    draw_picture(draw_frame(w, h), w, h);
    host_direct_forget();
    if (video.screenshot_path[0])
        write_output_screenshot(w, h);
    SDL_RenderPresent(video.renderer);
    video.force_present = 1;
}

void host_video_force_present() { video.force_present = 1; }

void host_video_picture_in_window(float *x, float *y, float *points_per_unit)
{
    int ww = HOST_LOGICAL_WIDTH, wh = HOST_LOGICAL_HEIGHT;
    if (video.window)
        SDL_GetWindowSize(video.window, &ww, &wh);
    if (!video.bar) {
        // SDL's logical size: the largest scale that fits, centred.
        float s = std::fmin((float)ww / HOST_LOGICAL_WIDTH, (float)wh / HOST_LOGICAL_HEIGHT);
        *x = (ww - HOST_LOGICAL_WIDTH * s) / 2;
        *y = (wh - HOST_LOGICAL_HEIGHT * s) / 2;
        *points_per_unit = s;
        return;
    }
    SDL_Rect r = picture_rect(ww, wh, bar_reserved() ? MENU_BAR_HEIGHT : 0);
    *x = (float)r.x;
    *y = (float)r.y;
    *points_per_unit = r.w > 0 ? (float)r.w / HOST_LOGICAL_WIDTH : 1.0f;
}

void host_video_window_to_logical(i32 x, i32 y, i32 *lx, i32 *ly)
{
    if (!video.bar) {
        *lx = x;
        *ly = y;
        return;
    }
    float ox, oy, s;
    host_video_picture_in_window(&ox, &oy, &s);
    *lx = (i32)std::floor(((float)x - ox) / s);
    *ly = (i32)std::floor(((float)y - oy) / s);
}

float host_video_logical_per_point()
{
    if (!video.bar)
        return 1.0f;
    float ox, oy, s;
    host_video_picture_in_window(&ox, &oy, &s);
    return 1.0f / s;
}

i32 host_present_waits_for_vblank() { return video.vsync; }

void host_toggle_fullscreen()
{
    if (!video.window)
        return;
    video.force_present = 1;
    if (!host_is_fullscreen()) {
        // The bar is not drawn in full screen until Alt shows it.
        SDL_GetWindowSize(video.window, &video.windowed_width, &video.windowed_height);
        SDL_SetWindowFullscreen(video.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        host_menu_refresh();
        return;
    }
    host_menu_hide_over_fullscreen();
    SDL_SetWindowFullscreen(video.window, 0);
    // Some drivers (dummy, X without a window manager) keep the full-screen size. The saved
    // size includes the bar, so the client area below it is the one before.
    if (video.windowed_width > 0)
        SDL_SetWindowSize(video.window, video.windowed_width, video.windowed_height);
    if (video.bar)
        host_window_set_aspect_hints(video.window, MENU_BAR_HEIGHT);
    host_menu_refresh();
}

i32 host_is_fullscreen()
{
    if (!video.window)
        return 0;
    return (SDL_GetWindowFlags(video.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
           SDL_WINDOW_FULLSCREEN_DESKTOP;
}

u32 host_window_id() { return video.window ? SDL_GetWindowID(video.window) : 0; }

i32 host_display_refresh_rate()
{
    if (!video.window)
        return 60;
    int index = SDL_GetWindowDisplayIndex(video.window);
    SDL_DisplayMode mode;
    if (index < 0 || SDL_GetDesktopDisplayMode(index, &mode) != 0 || mode.refresh_rate <= 0)
        return 60;
    return mode.refresh_rate;
}

void host_request_screenshot(const char *path)
{
    size_t n = std::strlen(path);
    if (n > (size_t)HOST_SCREENSHOT_PATH_MAX) {
        // A cut path would name another file.
        host_log("Screenshot-Pfad zu lang, nicht geschrieben: %s", path);
        return;
    }
    std::memcpy(video.screenshot_path, path, n + 1);
}

i32 host_save_screenshot_indexed(const char *path)
{
    std::memcpy(screenshot_copy, host_screen, sizeof screenshot_copy);
    host_draw_cursor_software(screenshot_copy, host_cursor_image());
    SDL_Surface *s = SDL_CreateRGBSurfaceWithFormatFrom(screenshot_copy, 320, 200, 8, 320,
                                                        SDL_PIXELFORMAT_INDEX8);
    if (!s)
        return -1;
    SDL_Color colours[256];
    for (i32 i = 0; i < 256; ++i)
        colours[i] = {(Uint8)(host_palette[i] >> 16), (Uint8)(host_palette[i] >> 8),
                      (Uint8)host_palette[i], 255};
    SDL_SetPaletteColors(s->format->palette, colours, 0, 256);
    i32 result = SDL_SaveBMP(s, path) == 0 ? 0 : -1;
    SDL_FreeSurface(s);
    return result;
}

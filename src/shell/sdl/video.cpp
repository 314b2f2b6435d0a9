// The window, the renderer and the frame presenter: palette conversion, integer pre-scale into a
// render target with linear scaling, the pointer at sub-pixel position, full screen, screenshots.
// A present whose picture equals the last one shown is skipped: an idle screen costs next to
// nothing.
#include "shell/host_log.h"
#include "shell/host_overlay.h"
#include "shell/host_platform.h"
#include "shell/host_stretch.h"
#include "shell/host_video.h"
#include "shell/sdl/menu_bar.h"

#include <SDL.h>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

struct VideoState {
    SDL_Window *window = nullptr;
    SDL_Renderer *renderer = nullptr;
    SDL_Texture *screen_texture = nullptr;
    SDL_Texture *target_texture = nullptr;
    SDL_Texture *cursor_texture = nullptr;
    SDL_Texture *overlay_texture = nullptr;  // the picture with its overlays, made on first use
    // The finished picture at output size, for the software renderer (below).
    SDL_Texture *direct_texture = nullptr;
    i32 direct_width = 0;
    i32 direct_height = 0;
    i32 software = 0;     // the renderer is SDL's software renderer
    i32 direct_on = 1;    // host_video_set_direct_stretch
    i32 direct_drawn = 0;  // the last real present took that path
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

void direct_forget();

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
        direct_forget();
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
    } else if (video.bar || show != video.direct_texture || video.direct_width != w ||
               video.direct_height != h) {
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
            direct_forget();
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

// The software renderer's linear stretch filters in two dimensions, through a render target,
// and costs most of a present. Where the picture keeps the pre-scaled width (the output is a
// multiple of 320 wide), only rows blend: the presenter composes the finished picture itself,
// exactly as the renderer would, into a texture of the output's size, copied unscaled.
struct DirectWork {
    // The frame's 200 rows converted (320 wide), with the frame and palette they came from:
    // only rows that differ are converted again.
    std::vector<u32> rows;
    u8 rows_screen[64000] = {};
    u32 rows_palette[256] = {};
    i32 rows_valid = 0;
    bool changed[HOST_SCREEN_HEIGHT] = {};  // screen rows converted anew at this present
    std::vector<HostStretchRow> stretch;
    std::vector<u32> wide[2];  // target rows the pointer crosses, at output width
    std::vector<u32> blend;    // a 320-wide blend
    std::vector<u32> line;     // the output row in the making
    i32 src_rows = 0, dst_rows = 0;
    // What the window surface holds from the last picture drawn into it, so that output rows
    // whose sources are unchanged are left as they are.
    i32 kept = 0;
    const u8 *kept_pixels = nullptr;
    int kept_pitch = 0;
    SDL_Rect kept_rect = {0, 0, 0, 0};
    i32 kept_sy = 0;
    SDL_Rect kept_cursor = {0, 0, 0, 0};  // in target rows
    std::vector<u8> kept_touched;  // target rows the overlays touched
    std::vector<u8> dirty;         // target rows to draw now
};
DirectWork direct;

// Something else was drawn into the window surface (or may have been): draw it all next time.
void direct_forget() { direct.kept = 0; }

void convert_changed_rows()
{
    direct.rows.resize((size_t)HOST_SCREEN_WIDTH * HOST_SCREEN_HEIGHT);
    bool same_palette = direct.rows_valid &&
                        std::memcmp(direct.rows_palette, host_palette, sizeof host_palette) == 0;
    for (i32 y = 0; y < HOST_SCREEN_HEIGHT; ++y) {
        const u8 *now = present_copy + y * HOST_SCREEN_WIDTH;
        u8 *was = direct.rows_screen + y * HOST_SCREEN_WIDTH;
        direct.changed[y] = !same_palette || std::memcmp(was, now, HOST_SCREEN_WIDTH) != 0;
        if (!direct.changed[y])
            continue;
        std::memcpy(was, now, HOST_SCREEN_WIDTH);
        u32 *out = direct.rows.data() + (size_t)y * HOST_SCREEN_WIDTH;
        for (i32 x = 0; x < HOST_SCREEN_WIDTH; ++x)
            out[x] = host_palette[now[x]];
    }
    std::memcpy(direct.rows_palette, host_palette, sizeof host_palette);
    direct.rows_valid = 1;
}

// Marks the target rows whose picture differs from what the surface holds (which came from the
// rows as converted before this present); false when the surface holds nothing of use and
// every row is to be drawn.
bool mark_dirty_rows(const SDL_Rect &r, const u8 *pixels, int pitch, i32 sy)
{
    i32 rows = HOST_SCREEN_HEIGHT * sy;
    bool kept = direct.kept && direct.kept_pixels == pixels && direct.kept_pitch == pitch &&
                direct.kept_rect.x == r.x && direct.kept_rect.y == r.y &&
                direct.kept_rect.w == r.w && direct.kept_rect.h == r.h && direct.kept_sy == sy;
    direct.dirty.assign((size_t)rows, kept ? 0 : 1);
    std::vector<u8> touched((size_t)rows);
    for (i32 ty = 0; ty < rows; ++ty)
        touched[(size_t)ty] = (u8)host_overlay_touches(ty);
    if (kept) {
        const bool *changed = direct.changed;
        bool overlays_changed = !video.overlays_as_shown;
        for (i32 ty = 0; ty < rows; ++ty) {
            i32 y = ty / sy;
            // A strip moves at most one screen row down into a target row.
            bool overlaid = touched[(size_t)ty] || direct.kept_touched[(size_t)ty];
            direct.dirty[(size_t)ty] =
                changed[y] || (overlaid && (overlays_changed || (y > 0 && changed[y - 1])));
        }
    }
    direct.kept_touched.swap(touched);
    return kept;
}

// The surface now holds this picture.
void keep_direct(const SDL_Rect &r, const u8 *pixels, int pitch, i32 sy, const SDL_Rect &cur)
{
    direct.kept = 1;
    direct.kept_pixels = pixels;
    direct.kept_pitch = pitch;
    direct.kept_rect = r;
    direct.kept_sy = sy;
    direct.kept_cursor = cur;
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

// One target row (the pre-scaled picture with the pointer) at output width.
void direct_wide_row(const u32 *src, i32 sx, i32 y, const SDL_Rect &cur, i32 cur_sy, u32 *out)
{
    host_widen_row(src, HOST_SCREEN_WIDTH, sx, out);
    if (y < cur.y || y >= cur.y + cur.h)
        return;
    const u32 *t = cursor_texels + (size_t)((y - cur.y) / cur_sy) * 320;
    for (i32 x = 0; x < cur.w; ++x) {
        u32 c = t[x / sx];
        if (c >> 24)  // the pointer's texels are opaque or clear
            out[cur.x + x] = c;
    }
}

// Where the direct path writes: the software renderer's own window surface when it has the
// picture's format (nothing to copy afterwards), else a texture of the output's size.
bool direct_destination(const SDL_Rect &r, u8 **pixels, int *pitch, bool *in_surface)
{
    SDL_Surface *s = video.software ? SDL_GetWindowSurface(video.window) : nullptr;
    if (s && s->format->format == video.texture_format && !SDL_MUSTLOCK(s) &&
        r.x + r.w <= s->w && r.y + r.h <= s->h) {
        *pixels = (u8 *)s->pixels + (size_t)r.y * s->pitch + (size_t)r.x * 4;
        *pitch = s->pitch;
        *in_surface = true;
        return true;
    }
    *in_surface = false;
    if (video.direct_texture && (video.direct_width != r.w || video.direct_height != r.h))
        destroy_texture(&video.direct_texture);
    if (!video.direct_texture) {
        video.direct_texture = SDL_CreateTexture(video.renderer, video.texture_format,
                                                 SDL_TEXTUREACCESS_STREAMING, r.w, r.h);
        if (!video.direct_texture)
            return false;
        SDL_SetTextureBlendMode(video.direct_texture, SDL_BLENDMODE_NONE);
        video.direct_width = r.w;
        video.direct_height = r.h;
    }
    void *texels;
    if (SDL_LockTexture(video.direct_texture, nullptr, &texels, pitch) != 0)
        return false;
    *pixels = (u8 *)texels;
    return true;
}

// The finished picture drawn by the presenter itself: DIRECT_NONE when this output cannot take
// it, else where it went.
enum DirectResult { DIRECT_NONE, DIRECT_SURFACE, DIRECT_TEXTURE };

DirectResult draw_direct(i32 w, i32 h, i32 sx, i32 sy)
{
    SDL_Rect r;
    if (!direct_rect(w, h, sx, sy, &r))
        return DIRECT_NONE;
    const HostCursorImage *c = host_cursor_image();
    SDL_Rect cur = {0, 0, 0, 0};
    i32 target_rows = HOST_SCREEN_HEIGHT * sy;
    if (host_cursor_target_rect(c, sx, sy, &cur.x, &cur.y, &cur.w, &cur.h)) {
        // A pointer the target would cut is left to the renderer's own clipping.
        if (cur.x < 0 || cur.y < 0 || cur.x + cur.w > r.w || cur.y + cur.h > target_rows)
            return DIRECT_NONE;
        host_convert_cursor(c->pixels, cur.w / sx, cur.h / sy, c->stride, cursor_texels, 320 * 4);
    }
    if (direct.src_rows != target_rows || direct.dst_rows != r.h) {
        direct.stretch.resize((size_t)r.h);
        host_stretch_rows(target_rows, r.h, direct.stretch.data());
        direct.src_rows = target_rows;
        direct.dst_rows = r.h;
    }
    // Target rows come from the overlay composer: the frame's own rows each sy tall, and rows
    // the overlays touch composed as they are needed.
    convert_changed_rows();
    host_overlay_rows_begin(direct.rows.data(), sy);
    // A row's identity: a screen row for the frame's own rows, else the target row.
    auto fetch = [&](i32 ty, i32 *key) {
        i32 touched;
        const u32 *p = host_overlay_row(ty, &touched);
        *key = touched ? HOST_SCREEN_HEIGHT + ty : ty / sy;
        return p;
    };
    for (std::vector<u32> &v : direct.wide)
        v.resize((size_t)r.w);
    direct.line.resize((size_t)r.w);
    direct.blend.resize(HOST_SCREEN_WIDTH);

    u8 *texels;
    int pitch;
    bool in_surface;
    if (!direct_destination(r, &texels, &pitch, &in_surface))
        return DIRECT_NONE;
    bool partial = in_surface && mark_dirty_rows(r, texels, pitch, sy);
    const SDL_Rect &was = direct.kept_cursor;
    // Each row is made in a row of its own and streamed to the output, which is never read.
    u32 *line = direct.line.data();
    i32 last_a = -1, last_b = -1, last_weight = -1;
    for (i32 y = 0; y < r.h; ++y) {
        u32 *out = (u32 *)(texels + (size_t)y * pitch);
        i32 top = direct.stretch[(size_t)y].top, weight = direct.stretch[(size_t)y].weight;
        i32 low = top + 1 < target_rows ? top + 1 : top;
        if (partial && !direct.dirty[(size_t)top] && !direct.dirty[(size_t)low] &&
            !(was.h > 0 && low >= was.y && top < was.y + was.h) &&
            !(cur.h > 0 && low >= cur.y && top < cur.y + cur.h)) {
            last_a = -1;  // the line no longer holds the row above
            continue;
        }
        i32 ka, kb;
        const u32 *a = fetch(top, &ka), *b = fetch(low, &kb);
        bool pointer = cur.h > 0 && low >= cur.y && top < cur.y + cur.h;
        if (ka == kb || weight == 0) {
            b = a;
            kb = ka;
            weight = 0;
        }
        // Most output rows repeat the one above: the same source rows at the same weight.
        bool repeat = !pointer && ka == last_a && kb == last_b && weight == last_weight;
        last_a = pointer ? -1 : ka;
        last_b = kb;
        last_weight = weight;
        if (pointer) {
            direct_wide_row(a, sx, top, cur, sy, direct.wide[0].data());
            direct_wide_row(b, sx, low, cur, sy, direct.wide[1].data());
            host_blend_row(direct.wide[0].data(), direct.wide[1].data(), weight, line, r.w);
        } else if (repeat) {
            // the line still holds the row above
        } else if (weight == 0) {
            host_widen_row(a, HOST_SCREEN_WIDTH, sx, line);
        } else {
            host_blend_row(a, b, weight, direct.blend.data(), HOST_SCREEN_WIDTH);
            host_widen_row(direct.blend.data(), HOST_SCREEN_WIDTH, sx, line);
        }
        host_stream_row(line, out, r.w);
    }
    host_stream_end();
    if (in_surface) {
        keep_direct(r, texels, pitch, sy, cur);
        return DIRECT_SURFACE;
    }
    SDL_UnlockTexture(video.direct_texture);
    return DIRECT_TEXTURE;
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
    DirectResult done = draw_direct(w, h, sx, sy);
    video.direct_drawn = done != DIRECT_NONE;
    if (done != DIRECT_SURFACE)
        direct_forget();
    if (done != DIRECT_NONE)
        return done == DIRECT_SURFACE ? nullptr : video.direct_texture;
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
    destroy_texture(&video.direct_texture);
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
    direct_forget();
    draw_picture(draw_frame(w, h), w, h);
    direct_forget();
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

// The presenter's own row stretch on the software renderer. That renderer's linear stretch
// filters in two dimensions, through a render target, and costs most of a present. Where the
// picture keeps the pre-scaled width (the output is a multiple of 320 wide), only rows blend:
// the presenter composes the finished picture itself, exactly as the renderer would, and
// streams it row by row into the window surface the renderer draws into (or, where the surface
// has another format, a texture of the picture's size), leaving rows whose sources did not
// change as the surface holds them.
#include "shell/sdl/video_direct.h"

#include "shell/host_overlay.h"
#include "shell/host_stretch.h"
#include "shell/host_video.h"

#include <SDL.h>
#include <cstring>
#include <vector>

namespace {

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
    std::vector<u8> touched;       // target rows the overlays touch now
    // Where the picture goes when the window surface cannot take it: a texture of its size.
    SDL_Texture *texture = nullptr;
    i32 texture_width = 0;
    i32 texture_height = 0;
    u32 cursor[320 * 200];  // the pointer's texels, 320 apart
};
DirectWork direct;

void convert_changed_rows(const u8 *frame)
{
    direct.rows.resize((size_t)HOST_SCREEN_WIDTH * HOST_SCREEN_HEIGHT);
    bool same_palette = direct.rows_valid &&
                        std::memcmp(direct.rows_palette, host_palette, sizeof host_palette) == 0;
    for (i32 y = 0; y < HOST_SCREEN_HEIGHT; ++y) {
        const u8 *now = frame + y * HOST_SCREEN_WIDTH;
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
bool mark_dirty_rows(const SDL_Rect &r, const u8 *pixels, int pitch, i32 sy,
                     bool overlays_as_shown)
{
    i32 rows = HOST_SCREEN_HEIGHT * sy;
    bool kept = direct.kept && direct.kept_pixels == pixels && direct.kept_pitch == pitch &&
                direct.kept_rect.x == r.x && direct.kept_rect.y == r.y &&
                direct.kept_rect.w == r.w && direct.kept_rect.h == r.h && direct.kept_sy == sy;
    direct.dirty.assign((size_t)rows, kept ? 0 : 1);
    std::vector<u8> &touched = direct.touched;
    touched.resize((size_t)rows);
    for (i32 ty = 0; ty < rows; ++ty)
        touched[(size_t)ty] = (u8)host_overlay_touches(ty);
    if (kept) {
        const bool *changed = direct.changed;
        bool overlays_changed = !overlays_as_shown;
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

// One target row (the pre-scaled picture with the pointer) at output width.
void direct_wide_row(const u32 *src, i32 sx, i32 y, const SDL_Rect &cur, i32 cur_sy, u32 *out)
{
    host_widen_row(src, HOST_SCREEN_WIDTH, sx, out);
    if (y < cur.y || y >= cur.y + cur.h)
        return;
    const u32 *t = direct.cursor + (size_t)((y - cur.y) / cur_sy) * 320;
    for (i32 x = 0; x < cur.w; ++x) {
        u32 c = t[x / sx];
        if (c >> 24)  // the pointer's texels are opaque or clear
            out[cur.x + x] = c;
    }
}

// Where the picture goes: the software renderer's own window surface when it has the picture's
// format (nothing to copy afterwards), else a texture of the picture's size.
bool destination(const DirectTarget &t, const SDL_Rect &r, u8 **pixels, int *pitch,
                 bool *in_surface)
{
    SDL_Surface *s = t.software ? SDL_GetWindowSurface(t.window) : nullptr;
    if (s && s->format->format == t.format && !SDL_MUSTLOCK(s) && r.x + r.w <= s->w &&
        r.y + r.h <= s->h) {
        *pixels = (u8 *)s->pixels + (size_t)r.y * s->pitch + (size_t)r.x * 4;
        *pitch = s->pitch;
        *in_surface = true;
        return true;
    }
    *in_surface = false;
    if (direct.texture && (direct.texture_width != r.w || direct.texture_height != r.h))
        host_direct_shutdown();
    if (!direct.texture) {
        direct.texture = SDL_CreateTexture(t.renderer, t.format, SDL_TEXTUREACCESS_STREAMING,
                                           r.w, r.h);
        if (!direct.texture)
            return false;
        SDL_SetTextureBlendMode(direct.texture, SDL_BLENDMODE_NONE);
        direct.texture_width = r.w;
        direct.texture_height = r.h;
    }
    void *texels;
    if (SDL_LockTexture(direct.texture, nullptr, &texels, pitch) != 0)
        return false;
    *pixels = (u8 *)texels;
    return true;
}

}  // namespace

DirectResult host_direct_draw(const DirectTarget &t)
{
    const SDL_Rect &r = t.place;
    i32 sx = t.sx, sy = t.sy;
    const HostCursorImage *c = host_cursor_image();
    SDL_Rect cur = {0, 0, 0, 0};
    i32 target_rows = HOST_SCREEN_HEIGHT * sy;
    if (host_cursor_target_rect(c, sx, sy, &cur.x, &cur.y, &cur.w, &cur.h)) {
        // A pointer the target would cut is left to the renderer's own clipping.
        if (cur.x < 0 || cur.y < 0 || cur.x + cur.w > r.w || cur.y + cur.h > target_rows)
            return DIRECT_NONE;
        host_convert_cursor(c->pixels, cur.w / sx, cur.h / sy, c->stride, direct.cursor, 320 * 4);
    }
    if (direct.src_rows != target_rows || direct.dst_rows != r.h) {
        direct.stretch.resize((size_t)r.h);
        host_stretch_rows(target_rows, r.h, direct.stretch.data());
        direct.src_rows = target_rows;
        direct.dst_rows = r.h;
    }
    // Target rows come from the overlay composer: the frame's own rows each sy tall, and rows
    // the overlays touch composed as they are needed.
    convert_changed_rows(t.frame);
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
    if (!destination(t, r, &texels, &pitch, &in_surface))
        return DIRECT_NONE;
    bool partial = in_surface && mark_dirty_rows(r, texels, pitch, sy, t.overlays_as_shown);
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
    SDL_UnlockTexture(direct.texture);
    return DIRECT_TEXTURE;
}

void host_direct_forget() { direct.kept = 0; }

SDL_Texture *host_direct_texture() { return direct.texture; }

void host_direct_shutdown()
{
    if (direct.texture)
        SDL_DestroyTexture(direct.texture);
    direct.texture = nullptr;
    direct.texture_width = direct.texture_height = 0;
}


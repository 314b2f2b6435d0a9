// The game's frame, its palette and pointer image, and the pure arithmetic of the presenter.
#include "shell/host_video.h"

#include <cmath>
#include <cstring>

// Holds the game picture as one palette index per byte, and turns it into 32-bit pixels. The
// convert functions look colours up in host_palette when they are called, so a palette change
// shows at the next conversion without touching the frame. The pointer image can be drawn into a
// frame as indices before conversion, or converted by itself and placed with
// host_cursor_target_rect.
u8 host_screen[64000] = {};
u32 host_palette[256] = {};

namespace {

struct PointerState {
    HostCursorImage image = {nullptr, 0, 0, 0, 0, 0};
    CursorProvider provider = nullptr;
};
PointerState pointer;

}  // namespace

void host_set_palette(const u8 rgb[768])
{
    // Each entry is opaque, with red in bits 16 to 23: 255, 128, 0 becomes 0xFFFF8000.
    for (i32 i = 0; i < 256; ++i)
        host_palette[i] = 0xFF000000u | (u32)rgb[3 * i] << 16 | (u32)rgb[3 * i + 1] << 8 |
                          (u32)rgb[3 * i + 2];
}

void host_clear_screen(i32 colour) { std::memset(host_screen, (u8)colour, sizeof host_screen); }

void host_set_cursor_provider(CursorProvider provider) { pointer.provider = provider; }

CursorProvider host_cursor_provider() { return pointer.provider; }

// Only the address is kept, so the pixels must stay valid while this image is in use. Null pixels
// mean no pointer is drawn.
void host_set_cursor(const u8 *pixels, i32 width, i32 height, i32 stride, i32 x256, i32 y256)
{
    pointer.image = {pixels, width, height, stride, x256, y256};
}

const HostCursorImage *host_cursor_image() { return &pointer.image; }

void host_prescale_factors(i32 w, i32 h, i32 *sx, i32 *sy)
{
    // The smaller ratio makes the whole picture fit in both directions.
    float s = std::fmin((float)w / HOST_LOGICAL_WIDTH, (float)h / HOST_LOGICAL_HEIGHT);
    // Adding 319 before the division rounds up to a whole factor: a scaled width of 960 gives 3,
    // 961 gives 4.
    i32 x = (i32)std::floor((HOST_LOGICAL_WIDTH * s + 319) / 320);
    i32 y = (i32)std::floor((HOST_LOGICAL_HEIGHT * s + 199) / 200);
    *sx = x < 1 ? 1 : x;
    *sy = y < 1 ? 1 : y;
}

void host_draw_cursor_software(u8 *frame, const HostCursorImage *c)
{
    if (!c->pixels || c->height <= 0)
        return;
    // Positions are in 1/256 pixel, and the shift rounds down: -128 becomes column -1, not 0, so a
    // pointer crossing the left edge is clipped correctly.
    i32 left = c->x256 >> 8;
    i32 top = c->y256 >> 8;
    for (i32 r = 0; r < c->height; ++r) {
        i32 y = top + r;
        if (y < 0 || y >= HOST_SCREEN_HEIGHT)
            continue;
        for (i32 col = 0; col < c->width; ++col) {
            i32 x = left + col;
            u8 v = c->pixels[(size_t)r * c->stride + col];
            // Index 0 is transparent.
            if (v != 0 && x >= 0 && x < HOST_SCREEN_WIDTH)
                frame[y * HOST_SCREEN_WIDTH + x] = v;
        }
    }
}

void host_convert_frame(const u8 *frame, void *texels, i32 pitch)
{
    for (i32 y = 0; y < HOST_SCREEN_HEIGHT; ++y) {
        // The pitch counts bytes, so the row is found through a byte pointer before the cast to
        // u32.
        u32 *row = (u32 *)((u8 *)texels + (size_t)y * pitch);
        const u8 *src = frame + y * HOST_SCREEN_WIDTH;
        for (i32 x = 0; x < HOST_SCREEN_WIDTH; ++x)
            row[x] = host_palette[src[x]];
    }
}

void host_convert_cursor(const u8 *pixels, i32 cols, i32 rows, i32 stride, u32 *texels, i32 pitch)
{
    for (i32 r = 0; r < rows; ++r) {
        u32 *row = (u32 *)((u8 *)texels + (size_t)r * pitch);
        const u8 *src = pixels + (size_t)r * stride;
        // Index 0 needs its own case because its palette entry is opaque.
        for (i32 c = 0; c < cols; ++c)
            row[c] = src[c] == 0 ? 0u : host_palette[src[c]];
    }
}

i32 host_cursor_target_rect(const HostCursorImage *c, i32 sx, i32 sy, i32 *x, i32 *y, i32 *w,
                            i32 *h)
{
    // On 0 the outputs are left unset.
    if (!c->pixels || c->width <= 0 || c->height <= 0)
        return 0;
    i32 cw = c->width < HOST_SCREEN_WIDTH ? c->width : HOST_SCREEN_WIDTH;
    i32 ch = c->height < HOST_SCREEN_HEIGHT ? c->height : HOST_SCREEN_HEIGHT;
    // Truncating division: the pointer moves in steps of 1/sx and 1/sy screen pixel.
    *x = (i32)((i64)c->x256 * sx / 256);
    *y = (i32)((i64)c->y256 * sy / 256);
    *w = cw * sx;
    *h = ch * sy;
    return 1;
}

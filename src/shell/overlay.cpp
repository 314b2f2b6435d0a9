// The smooth-scroll overlay queues and their snapshot of the building band.
#include "shell/host_overlay.h"

#include "shell/host_video.h"

#include <cstring>

namespace {

struct OverlayState {
    OverlayStrip strips[HOST_OVERLAY_STRIPS] = {};
    OverlayLayer layers[HOST_OVERLAY_LAYERS] = {};
    i32 strip_count = 0;
    i32 layer_count = 0;
    u8 snapshot[HOST_OVERLAY_BAND_ROWS * 320] = {};
    i32 valid = 0;
    u32 generation = 0;
};
OverlayState ov;

const u8 *band() { return host_screen + HOST_OVERLAY_BAND_TOP * 320; }

i32 clamp_byte(i32 v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

}  // namespace

void host_overlay_clear()
{
    ov.strip_count = ov.layer_count = 0;
    ov.valid = 0;
    ++ov.generation;
}

void host_overlay_commit()
{
    std::memcpy(ov.snapshot, band(), sizeof ov.snapshot);
    ov.valid = 1;
    ++ov.generation;
}

void host_overlay_add_strip(i32 x, i32 y, i32 width, i32 rows, i32 fraction, const u8 *pixels)
{
    if (fraction <= 0 || !pixels || width <= 0 || x < 0 || x + width > 320 || rows <= 0 ||
        ov.strip_count >= HOST_OVERLAY_STRIPS)
        return;
    OverlayStrip *s = &ov.strips[ov.strip_count++];
    *s = {x, y, width, rows, fraction > 255 ? 255 : fraction, {}};
    std::memcpy(s->pixels, pixels, (size_t)width);
    ++ov.generation;
}

void host_overlay_add_layer(i32 x, i32 y, i32 width, i32 height, i32 fraction, const u8 *pixels,
                            i32 stride, i32 zero_is_transparent, const u8 *mask)
{
    if (ov.layer_count >= HOST_OVERLAY_LAYERS || width < 1 || width > 320 || height < 1 ||
        height > 200 || x < 0 || x + width > 320 || !pixels)
        return;
    OverlayLayer *l = &ov.layers[ov.layer_count++];
    l->x = x;
    l->y = y;
    l->width = width;
    l->height = height;
    l->fraction = clamp_byte(fraction);
    for (i32 r = 0; r <= height; ++r) {
        const u8 *src = pixels + (size_t)r * stride;
        u8 *dst = l->pixels + r * width;
        u8 *m = l->mask + r * width;
        std::memcpy(dst, src, (size_t)width);
        for (i32 c = 0; c < width; ++c) {
            if (mask)
                m[c] = mask[(size_t)r * stride + c] != 0;
            else
                m[c] = dst[c] != 0 || zero_is_transparent == 0;
        }
    }
    ++ov.generation;
}

void host_overlay_check()
{
    if (ov.valid && std::memcmp(ov.snapshot, band(), sizeof ov.snapshot) != 0) {
        ov.valid = 0;
        ++ov.generation;
    }
    if (!ov.valid && (ov.strip_count || ov.layer_count)) {
        ov.strip_count = ov.layer_count = 0;
        ++ov.generation;
    }
}

i32 host_overlay_strip_count() { return ov.strip_count; }
i32 host_overlay_layer_count() { return ov.layer_count; }
const OverlayStrip *host_overlay_strip(i32 i) { return &ov.strips[i]; }
const OverlayLayer *host_overlay_layer(i32 i) { return &ov.layers[i]; }
i32 host_overlay_valid() { return ov.valid; }
u32 host_overlay_generation() { return ov.generation; }

i32 host_overlay_offset(i32 fraction, i32 sy) { return (fraction * sy + 128) >> 8; }

void host_overlay_convert_layer(const OverlayLayer *l, u32 *texels, i32 pitch)
{
    for (i32 r = 0; r <= l->height; ++r) {
        u32 *row = (u32 *)((u8 *)texels + (size_t)r * pitch);
        const u8 *p = l->pixels + r * l->width;
        const u8 *m = l->mask + r * l->width;
        for (i32 c = 0; c < l->width; ++c)
            row[c] = m[c] ? host_palette[p[c]] : 0u;
    }
}

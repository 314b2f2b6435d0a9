// The smooth-scroll overlay queues and their snapshot of the building band.
#include "shell/host_overlay.h"

#include "shell/host_video.h"

#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

u32 *row_at(u32 *texels, i32 pitch, i32 ty) { return (u32 *)((u8 *)texels + (size_t)ty * pitch); }

// Target rows [*first, *end) of an area of `rows` screen rows from row y, cut to the picture.
void area_rows(i32 y, i32 rows, i32 sy, i32 *first, i32 *end)
{
    i32 total = 200 * sy;
    *first = y * sy < 0 ? 0 : y * sy;
    *end = (y + rows) * sy > total ? total : (y + rows) * sy;
}

// The area's content moved down by off rows (from the unshifted picture), the entering row in
// the gap at its top.
void compose_strip(const OverlayStrip *s, const u8 *screen, i32 sy, u32 *texels, i32 pitch)
{
    i32 off = host_overlay_offset(s->fraction, sy);
    if (off <= 0)
        return;
    i32 first, end;
    area_rows(s->y, s->rows, sy, &first, &end);
    u32 entering[320];
    for (i32 c = 0; c < s->width; ++c)
        entering[c] = host_palette[s->pixels[c]];
    // Bottom up, so every row is taken from the screen and not from a row already moved.
    for (i32 ty = end - 1; ty >= first; --ty) {
        u32 *dst = row_at(texels, pitch, ty) + s->x;
        i32 from = ty - off;
        if (from < s->y * sy) {
            std::memcpy(dst, entering, (size_t)s->width * 4);
            continue;
        }
        if (from < 0)
            continue;  // its source lies above the picture: the row stays as the copy drew it
        const u8 *src = screen + (from / sy) * 320 + s->x;
        for (i32 c = 0; c < s->width; ++c)
            dst[c] = host_palette[src[c]];
    }
}

// Each image row is converted once, with a whole-pixel mask, and laid over the sy target rows
// it covers without a test per pixel.
void compose_layer(const OverlayLayer *l, i32 sy, u32 *texels, i32 pitch)
{
    i32 off = host_overlay_offset(l->fraction, sy);
    i32 first, end;
    area_rows(l->y, l->height, sy, &first, &end);
    i32 top = l->y * sy - sy + off;  // where image row 0 begins
    u32 colour[320], keep[320];
    i32 converted = -1;
    for (i32 ty = first; ty < end; ++ty) {
        i32 r = (ty - top) / sy;
        if (ty < top || r > l->height)
            continue;
        if (r != converted) {
            const u8 *p = l->pixels + r * l->width;
            const u8 *m = l->mask + r * l->width;
            for (i32 c = 0; c < l->width; ++c) {
                keep[c] = m[c] ? 0u : ~0u;
                colour[c] = m[c] ? host_palette[p[c]] : 0u;
            }
            converted = r;
        }
        u32 *dst = row_at(texels, pitch, ty) + l->x;
        i32 c = 0;
#ifdef __SSE2__
        for (; c + 4 <= l->width; c += 4) {
            __m128i d = _mm_loadu_si128((const __m128i *)(dst + c));
            __m128i k = _mm_loadu_si128((const __m128i *)(keep + c));
            __m128i v = _mm_loadu_si128((const __m128i *)(colour + c));
            _mm_storeu_si128((__m128i *)(dst + c), _mm_or_si128(_mm_and_si128(d, k), v));
        }
#endif
        for (; c < l->width; ++c)
            dst[c] = (dst[c] & keep[c]) | colour[c];
    }
}

}  // namespace

void host_overlay_clear()
{
    // Clearing an empty queue changes no picture, so an idle present can still be skipped.
    if (ov.strip_count == 0 && ov.layer_count == 0 && ov.valid == 0)
        return;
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

void host_overlay_compose(const u8 *screen, i32 sy, u32 *texels, i32 pitch)
{
    for (i32 y = 0; y < 200; ++y) {
        u32 *first = row_at(texels, pitch, y * sy);
        const u8 *src = screen + y * 320;
        for (i32 x = 0; x < 320; ++x)
            first[x] = host_palette[src[x]];
        for (i32 k = 1; k < sy; ++k)
            std::memcpy(row_at(texels, pitch, y * sy + k), first, 320 * 4);
    }
    for (i32 i = 0; i < ov.strip_count; ++i)
        compose_strip(&ov.strips[i], screen, sy, texels, pitch);
    for (i32 j = 0; j < ov.layer_count; ++j)
        compose_layer(&ov.layers[j], sy, texels, pitch);
}

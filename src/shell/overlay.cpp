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

// The queues as the last real present drew them: the used part of each entry, so that queues
// made again with the same content (the building's in-between frame while nothing in view
// moves) count as unchanged.
struct ShownQueues {
    i32 strip_count = 0;
    i32 layer_count = 0;
    u32 generation = 0;
    OverlayStrip strips[HOST_OVERLAY_STRIPS] = {};
    OverlayLayer layers[HOST_OVERLAY_LAYERS] = {};
};
ShownQueues shown;

i32 layer_bytes(const OverlayLayer *l) { return (l->height + 1) * l->width; }

bool same_layer(const OverlayLayer *a, const OverlayLayer *b)
{
    if (a->x != b->x || a->y != b->y || a->width != b->width || a->height != b->height ||
        a->fraction != b->fraction)
        return false;
    size_t n = (size_t)layer_bytes(a);
    return std::memcmp(a->pixels, b->pixels, n) == 0 && std::memcmp(a->mask, b->mask, n) == 0;
}

bool same_strip(const OverlayStrip *a, const OverlayStrip *b)
{
    return a->x == b->x && a->y == b->y && a->width == b->width && a->rows == b->rows &&
           a->fraction == b->fraction && std::memcmp(a->pixels, b->pixels, (size_t)a->width) == 0;
}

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

// Composed target rows, made one at a time from the converted screen rows: a row no overlay
// touches is the screen row itself, so nothing is copied for it.
struct RowComposer {
    const u32 *converted = nullptr;  // 200 rows of 320
    i32 sy = 1;
    u32 entering[HOST_OVERLAY_STRIPS][320];
    // Each layer's image row in force, converted once with a whole-pixel mask.
    u32 colour[HOST_OVERLAY_LAYERS][320];
    u32 keep[HOST_OVERLAY_LAYERS][320];
    i32 layer_row[HOST_OVERLAY_LAYERS];
    // Two rows in the making: the rows a stretch blends are neighbours, so they never share one.
    u32 scratch[2][320];
    i32 scratch_row[2];
};
RowComposer rc;

// The area's content moved down by off rows (from the unshifted picture), the entering row in
// the gap at its top. False when the strip leaves target row ty as it is.
bool strip_row(i32 i, i32 ty, u32 *out)
{
    const OverlayStrip *s = &ov.strips[i];
    i32 off = host_overlay_offset(s->fraction, rc.sy);
    i32 first, end;
    area_rows(s->y, s->rows, rc.sy, &first, &end);
    if (off <= 0 || ty < first || ty >= end)
        return false;
    i32 from = ty - off;
    const u32 *src;
    if (from < s->y * rc.sy)
        src = rc.entering[i];
    else if (from < 0)
        return false;  // its source lies above the picture: the row stays as the copy drew it
    else
        src = rc.converted + (from / rc.sy) * 320 + s->x;
    if (out)
        std::memcpy(out + s->x, src, (size_t)s->width * 4);
    return true;
}

// The layer laid over target row ty through its mask; false when it does not reach the row.
bool layer_row(i32 j, i32 ty, u32 *out)
{
    const OverlayLayer *l = &ov.layers[j];
    i32 off = host_overlay_offset(l->fraction, rc.sy);
    i32 area_first, area_end;
    area_rows(l->y, l->height, rc.sy, &area_first, &area_end);
    i32 top = l->y * rc.sy - rc.sy + off;  // where image row 0 begins
    if (ty < area_first || ty >= area_end || ty < top)
        return false;
    i32 r = (ty - top) / rc.sy;
    // A row without a drawn pixel leaves the target row as it is.
    if (r > l->height || l->span_first[r] >= l->span_end[r])
        return false;
    if (!out)
        return true;
    i32 first = l->span_first[r], end = l->span_end[r];
    u32 *colour = rc.colour[j], *keep = rc.keep[j];
    if (r != rc.layer_row[j]) {
        const u8 *p = l->pixels + r * l->width;
        const u8 *m = l->mask + r * l->width;
        for (i32 c = first; c < end; ++c) {
            keep[c] = m[c] ? 0u : ~0u;
            colour[c] = m[c] ? host_palette[p[c]] : 0u;
        }
        rc.layer_row[j] = r;
    }
    u32 *dst = out + l->x;
    i32 c = first;
#ifdef __SSE2__
    for (; c + 4 <= end; c += 4) {
        __m128i d = _mm_loadu_si128((const __m128i *)(dst + c));
        __m128i k = _mm_loadu_si128((const __m128i *)(keep + c));
        __m128i v = _mm_loadu_si128((const __m128i *)(colour + c));
        _mm_storeu_si128((__m128i *)(dst + c), _mm_or_si128(_mm_and_si128(d, k), v));
    }
#endif
    for (; c < end; ++c)
        dst[c] = (dst[c] & keep[c]) | colour[c];
    return true;
}

bool row_touched(i32 ty)
{
    for (i32 i = 0; i < ov.strip_count; ++i)
        if (strip_row(i, ty, nullptr))
            return true;
    for (i32 j = 0; j < ov.layer_count; ++j)
        if (layer_row(j, ty, nullptr))
            return true;
    return false;
}

}  // namespace

namespace {

// The first and one past the last non-zero byte of a mask row (width when none), eight bytes at
// a time: most rows of a layer of signs and figures are empty or nearly so.
i32 span_start(const u8 *m, i32 n)
{
    i32 i = 0;
    for (u64 w; i + 8 <= n; i += 8) {
        std::memcpy(&w, m + i, 8);
        if (w)
            break;
    }
    while (i < n && !m[i])
        ++i;
    return i;
}

i32 span_stop(const u8 *m, i32 n)
{
    i32 e = n;
    for (u64 w; e >= 8; e -= 8) {
        std::memcpy(&w, m + e - 8, 8);
        if (w)
            break;
    }
    while (e > 0 && !m[e - 1])
        --e;
    return e;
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
        if (mask) {
            const u8 *given = mask + (size_t)r * stride;
            for (i32 c = 0; c < width; ++c)
                m[c] = given[c] != 0;
        } else if (zero_is_transparent) {
            for (i32 c = 0; c < width; ++c)
                m[c] = dst[c] != 0;
        } else {
            std::memset(m, 1, (size_t)width);
        }
        i32 first = span_start(m, width);
        i32 end = first == width ? first : span_stop(m, width);
        l->span_first[r] = (i16)first;
        l->span_end[r] = (i16)end;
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

void host_overlay_rows_begin(const u32 *converted, i32 sy)
{
    rc.converted = converted;
    rc.sy = sy < 1 ? 1 : sy;
    for (i32 i = 0; i < ov.strip_count; ++i)
        for (i32 c = 0; c < ov.strips[i].width; ++c)
            rc.entering[i][c] = host_palette[ov.strips[i].pixels[c]];
    for (i32 &r : rc.layer_row)
        r = -1;
    rc.scratch_row[0] = rc.scratch_row[1] = -1;
}

i32 host_overlay_touches(i32 ty) { return row_touched(ty) ? 1 : 0; }

const u32 *host_overlay_row(i32 ty, i32 *touched)
{
    const u32 *plain = rc.converted + (ty / rc.sy) * 320;
    u32 *out = rc.scratch[ty & 1];
    if (rc.scratch_row[ty & 1] == ty) {
        *touched = 1;
        return out;
    }
    if (!row_touched(ty)) {
        *touched = 0;
        return plain;
    }
    // Strips first, then layers, in queue order, as each would be drawn over the whole picture.
    std::memcpy(out, plain, 320 * 4);
    for (i32 i = 0; i < ov.strip_count; ++i)
        strip_row(i, ty, out);
    for (i32 j = 0; j < ov.layer_count; ++j)
        layer_row(j, ty, out);
    rc.scratch_row[ty & 1] = ty;
    *touched = 1;
    return out;
}

void host_overlay_compose(const u8 *screen, i32 sy, u32 *texels, i32 pitch)
{
    static u32 converted[200 * 320];
    for (i32 y = 0; y < 200; ++y)
        for (i32 x = 0; x < 320; ++x)
            converted[y * 320 + x] = host_palette[screen[y * 320 + x]];
    host_overlay_rows_begin(converted, sy);
    for (i32 ty = 0; ty < 200 * sy; ++ty) {
        i32 touched;
        std::memcpy(row_at(texels, pitch, ty), host_overlay_row(ty, &touched), 320 * 4);
    }
}

i32 host_overlay_same_as_shown()
{
    if (ov.generation == shown.generation)
        return 1;
    if (ov.strip_count != shown.strip_count || ov.layer_count != shown.layer_count)
        return 0;
    for (i32 i = 0; i < ov.strip_count; ++i)
        if (!same_strip(&ov.strips[i], &shown.strips[i]))
            return 0;
    for (i32 j = 0; j < ov.layer_count; ++j)
        if (!same_layer(&ov.layers[j], &shown.layers[j]))
            return 0;
    return 1;
}

void host_overlay_set_shown()
{
    if (ov.generation == shown.generation)
        return;
    shown.generation = ov.generation;
    shown.strip_count = ov.strip_count;
    shown.layer_count = ov.layer_count;
    for (i32 i = 0; i < ov.strip_count; ++i)
        shown.strips[i] = ov.strips[i];
    for (i32 j = 0; j < ov.layer_count; ++j) {
        const OverlayLayer *l = &ov.layers[j];
        OverlayLayer *c = &shown.layers[j];
        size_t n = (size_t)layer_bytes(l);
        c->x = l->x;
        c->y = l->y;
        c->width = l->width;
        c->height = l->height;
        c->fraction = l->fraction;
        std::memcpy(c->pixels, l->pixels, n);
        std::memcpy(c->mask, l->mask, n);
    }
}

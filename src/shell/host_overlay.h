// Smooth-scroll overlays: strips and layers the game queues to show part of the picture moved
// down by a fraction of a row, drawn by every present into the pre-scaled picture for as long as
// the screen's building band (rows 4..112) equals the snapshot the game committed.
#pragma once
#include "shell/types.h"

constexpr i32 HOST_OVERLAY_STRIPS = 4;
constexpr i32 HOST_OVERLAY_LAYERS = 6;
constexpr i32 HOST_OVERLAY_LAYER_BYTES = 320 * 201;
constexpr i32 HOST_OVERLAY_BAND_TOP = 4;     // first screen row of the snapshot
constexpr i32 HOST_OVERLAY_BAND_ROWS = 109;  // rows 4..112

// An area shown moved down by fraction/256 row, the entering row filling the gap at its top.
struct OverlayStrip {
    i32 x;
    i32 y;
    i32 width;     // 1..320, also the pixels used
    i32 rows;
    i32 fraction;  // 1..255
    u8 pixels[320];
};

// height + 1 rows drawn over an area moved down by fraction/256 row; row 0 lies just above it.
struct OverlayLayer {
    i32 x;
    i32 y;
    i32 width;     // 1..320
    i32 height;    // 1..200
    i32 fraction;  // 0..255
    u8 pixels[HOST_OVERLAY_LAYER_BYTES];  // (height + 1) rows of width, packed
    u8 mask[HOST_OVERLAY_LAYER_BYTES];    // 1 = drawn
    // Per row, the columns [span_first, span_end) that hold every drawn pixel (empty: none).
    i16 span_first[201];
    i16 span_end[201];
};

// Both queues emptied, the snapshot invalid.
void host_overlay_clear();
// Snapshot of screen rows 4..112; the queues are drawn from now on while the band equals it.
void host_overlay_commit();
// Appends a strip; refused (nothing happens) unless fraction > 0, pixels given, width > 0,
// x >= 0, x + width <= 320, rows > 0 and fewer than 4 are queued. Fraction stored as at most 255.
void host_overlay_add_strip(i32 x, i32 y, i32 width, i32 rows, i32 fraction, const u8 *pixels);
// Appends a layer of height + 1 source rows (row r at pixels + r * stride); refused unless fewer
// than 6 are queued, 1 <= width <= 320, 1 <= height <= 200, x >= 0 and x + width <= 320. A pixel
// is drawn where the mask image (same layout) is not 0, or without one where it is not 0 or
// zero_is_transparent is 0. Fraction stored clamped to 0..255.
void host_overlay_add_layer(i32 x, i32 y, i32 width, i32 height, i32 fraction, const u8 *pixels,
                            i32 stride, i32 zero_is_transparent, const u8 *mask);

// The presenter's check: a committed queue whose band changed becomes invalid; an invalid one
// is emptied.
void host_overlay_check();
// The queued overlays, in queue order.
i32 host_overlay_strip_count();
i32 host_overlay_layer_count();
const OverlayStrip *host_overlay_strip(i32 i);
const OverlayLayer *host_overlay_layer(i32 i);
// 1 after a commit until a clear or a change of the band.
i32 host_overlay_valid();
// Counts every change of the queues or their validity, so a present can tell that the picture
// it would draw differs from the last one.
u32 host_overlay_generation();
// 1 when the queues draw what they drew at the last host_overlay_set_shown (the same entries
// with the same content, however often they were made again since); the presenter's check for
// an unchanged picture.
i32 host_overlay_same_as_shown();
void host_overlay_set_shown();
// The shift of a fraction in target pixels at pre-scale sy: (f * sy + 128) >> 8.
i32 host_overlay_offset(i32 fraction, i32 sy);
// The picture with the queued overlays drawn, as the presenter shows it before the pointer: 320
// columns by 200 x sy rows (each screen row sy rows tall), rows pitch bytes apart. Strips first,
// then layers, in queue order; each is cut to its area, shifted down by host_overlay_offset.
void host_overlay_compose(const u8 *screen, i32 sy, u32 *texels, i32 pitch);
// The same picture a row at a time, for a presenter that stretches as it goes: begin with the
// 200 screen rows converted (320 wide, kept by the caller), then ask for target rows in rising
// order. A row no overlay touches is the converted screen row itself (*touched 0); any other
// is composed into one of two rows that stay valid until the row two further on is asked for.
void host_overlay_rows_begin(const u32 *converted, i32 sy);
const u32 *host_overlay_row(i32 ty, i32 *touched);
// 1 when a queued overlay touches target row ty (after host_overlay_rows_begin).
i32 host_overlay_touches(i32 ty);

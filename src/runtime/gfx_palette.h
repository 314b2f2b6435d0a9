// The game palette and the thin adapters to the shell's screen services: clearing, the retrace
// wait, present control and the smooth-scroll overlays of the building view.
#pragma once
#include "shell/types.h"

constexpr i32 RES_PALETTE = 1;          // the game palette, set after the game data is loaded
constexpr i32 RES_START_PALETTE = 299;  // set before the intro

// A 6-bit component (low six bits) widened to 8 bits: v x 255 / 63.
u8 gfx_widen_component(u8 v);
// Sets the palette from a PaletteResource block (u16 count, count RGB triples of 0..63): the first
// min(count, 256) colours widened, the rest black.
void gfx_set_palette(u32 palette);
// The shell clears the screen to colour 0.
void gfx_clear_screen();
// The shell's 70 Hz retrace wait.
void gfx_wait_retrace();
// Non-zero keeps the shell from presenting while the game composes a frame.
void gfx_suppress_present(i32 flag);
// Presents so far.
u32 gfx_frame_count();
// The overlay queue of the building view's smooth scroll.
void gfx_overlay_add_strip(i32 x, i32 y, i32 width, i32 rows, i32 fraction, const u8 *pixels);
void gfx_overlay_clear();
void gfx_overlay_commit();
// A layer from a bitmap's pixels (row stride width8 x 8, no mask image).
void gfx_overlay_add_bitmap(i32 x, i32 y, i32 width, i32 height, i32 fraction, u32 bitmap,
                            i32 zero_is_transparent);
// A layer with fraction 0 from raw pixels and a mask image of the same stride.
void gfx_overlay_add_masked(i32 x, i32 y, i32 width, i32 height, const u8 *pixels, const u8 *mask,
                            i32 stride);

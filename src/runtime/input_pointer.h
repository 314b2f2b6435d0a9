// The game's pointer: its position inside adjustable limits, the hit point of the rooms' hit
// tests, the visibility counter and shape stack, and the cursor provider that hands the shell the
// pointer picture (arrow, hand, busy sign, or the image being carried) at every present.
#pragma once
#include "runtime/game_vars.h"
#include "shell/types.h"

constexpr u32 INPUT_POINTER_X = 0x7BD6;          // i16, screen pixels
constexpr u32 INPUT_POINTER_Y = 0x7BD8;
constexpr u32 INPUT_POINTER_SHAPES = 0x8E78;     // 3 x u32: SpriteEntry of arrow, hand, busy
constexpr u32 INPUT_CARRIED_IMAGE = 0x0390;      // CarriedImage
constexpr u32 UI_POINTER_COUNTER = 0x8AAC;       // i16: shape shown at 1, carried image at 0
constexpr u32 UI_POINTER_SHAPE_STACK = 0x8F02;   // i16[UI_POINTER_SHAPE_STACK_MAX]
constexpr u32 UI_POINTER_SHAPE_DEPTH = 0x0D28;   // i16
constexpr int UI_POINTER_SHAPE_STACK_MAX = 5;    // the room up to DS:0x8F0C

constexpr i16 POINTER_ARROW = 1;
constexpr i16 POINTER_HAND = 2;
constexpr i16 POINTER_BUSY = 3;

// The image riding on the pointer while the human carries something.
struct CarriedImage {
    u32 entry;   // SpriteEntry, 0 = nothing carried
    i16 width;   // pixels
    i16 rows;
    i16 grab_x;  // the point of the image held under the pointer
    i16 grab_y;
} PACKED;
static_assert(sizeof(CarriedImage) == 12, "CarriedImage is 12 bytes");

CarriedImage *input_carried_image();
// Limits 0, 0, 303, 189.
void input_reset_pointer_limits();
// A coordinate clamped into the pointer limits.
i16 input_clamp_x(i16 x);
i16 input_clamp_y(i16 y);
// The pointer step: the pending motion moves the pointer within its limits and is used up (the
// frame pump skips it while the human's figure holds the pointer).
void input_apply_pointer_motion();
// The rooms' hit point: pointer - grab point while carrying, pointer + 5 with the hand.
i16 input_hotspot_x();
i16 input_hotspot_y();
// 1 when the hit point lies in x1..x2 x y1..y2, edges included; else 0.
i16 input_pointer_in_rect(i16 x1, i16 y1, i16 x2, i16 y2);
// The same for a hit point (x, y) taken once for many rectangles.
inline i16 input_point_in_rect(i16 x, i16 y, i16 x1, i16 y1, i16 x2, i16 y2)
{
    return x1 <= x && x <= x2 && y1 <= y && y <= y2 ? 1 : 0;
}
// Registers input_cursor_callback as the shell's cursor provider.
void input_install_cursor();
// The cursor provider: clamps the position (1/256 pixel) and returns the pointer's pixels with
// their sizes, or null when no pointer is drawn.
const u8 *input_cursor_callback(i32 *width, i32 *height, i32 *stride, i32 *x256, i32 *y256,
                                i32 moved);
// The visibility counter up and down; drawing code hides the pointer while it changes the screen.
void ui_pointer_show();
void ui_pointer_hide();
// Pushes the current shape and shows shape, or for 0 pops the saved one; nothing while carrying.
void ui_pointer_shape(i16 shape);

// Pointer position, hit point, shapes and the cursor provider.
#include "runtime/input_pointer.h"

#include "runtime/gfx_bitmap.h"
#include "runtime/input.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "shell/host_video.h"

namespace {

// If the limits are crossed (hi below lo), the result is lo for every v. The cursor callback
// relies on this for a carried picture 320 pixels wide: its upper limit is -256, and it is placed
// at 0.
i32 clamp32(i32 v, i32 lo, i32 hi) { return v > hi ? (hi < lo ? lo : hi) : v < lo ? lo : v; }

i16 clamp16(i16 v, i16 lo, i16 hi) { return (i16)clamp32(v, lo, hi); }

bool carrying() { return input_carried_image()->entry != 0; }

void set_counter(i16 v) { seg_set_i16(UI_POINTER_COUNTER, v); }

}  // namespace

CarriedImage *input_carried_image() { return seg_at<CarriedImage>(INPUT_CARRIED_IMAGE); }

void input_reset_pointer_limits()
{
    game_var_set(GAME_VAR_POINTER_MIN_X, 0);
    game_var_set(GAME_VAR_POINTER_MIN_Y, 0);
    game_var_set(GAME_VAR_POINTER_MAX_X, 303);
    game_var_set(GAME_VAR_POINTER_MAX_Y, 189);
}

i16 input_clamp_x(i16 x)
{
    return clamp16(x, game_var(GAME_VAR_POINTER_MIN_X), game_var(GAME_VAR_POINTER_MAX_X));
}

i16 input_clamp_y(i16 y)
{
    return clamp16(y, game_var(GAME_VAR_POINTER_MIN_Y), game_var(GAME_VAR_POINTER_MAX_Y));
}

void input_apply_pointer_motion()
{
    i16 dx = game_var(GAME_VAR_PENDING_DX), dy = game_var(GAME_VAR_PENDING_DY);
    // Without motion the position is not clamped again, so narrowing the limits takes effect on
    // the stored pointer only at the next movement.
    if (dx == 0 && dy == 0)
        return;
    // Motion past a limit is lost, not saved up: from x = 300 with 10 pending and a limit of 303,
    // the pointer stops at 303 and pending goes back to 0.
    seg_set_i16(INPUT_POINTER_X, input_clamp_x((i16)(seg_i16(INPUT_POINTER_X) + dx)));
    seg_set_i16(INPUT_POINTER_Y, input_clamp_y((i16)(seg_i16(INPUT_POINTER_Y) + dy)));
    game_var_set(GAME_VAR_PENDING_DX, 0);
    game_var_set(GAME_VAR_PENDING_DY, 0);
}

i16 input_hotspot_x()
{
    i16 x = seg_i16(INPUT_POINTER_X);
    // Carrying is tested first, so the hand's offset plays no part then. With the pointer at 100
    // and grab_x 12, the hit point is 88, the picture's left edge before the callback's clamping.
    if (carrying())
        return (i16)(x - input_carried_image()->grab_x);
    return game_var(GAME_VAR_POINTER_SHAPE) == POINTER_HAND ? (i16)(x + 5) : x;
}

i16 input_hotspot_y()
{
    i16 y = seg_i16(INPUT_POINTER_Y);
    if (carrying())
        return (i16)(y - input_carried_image()->grab_y);
    return game_var(GAME_VAR_POINTER_SHAPE) == POINTER_HAND ? (i16)(y + 5) : y;
}

i16 input_pointer_in_rect(i16 x1, i16 y1, i16 x2, i16 y2)
{
    return input_point_in_rect(input_hotspot_x(), input_hotspot_y(), x1, y1, x2, y2);
}

void input_install_cursor() { host_set_cursor_provider(input_cursor_callback); }

const u8 *input_cursor_callback(i32 *width, i32 *height, i32 *stride, i32 *x256, i32 *y256,
                                i32 moved)
{
    // Positions are in 1/256 pixel. With moved at 0 the game's own pointer is used; otherwise the
    // caller's position is clamped to the same limits, and the stored pointer is left as it is.
    i32 x, y;
    if (moved == 0) {
        x = seg_i16(INPUT_POINTER_X) * 256;
        y = seg_i16(INPUT_POINTER_Y) * 256;
    } else {
        x = clamp32(*x256, game_var(GAME_VAR_POINTER_MIN_X) * 256, game_var(GAME_VAR_POINTER_MAX_X) * 256);
        y = clamp32(*y256, game_var(GAME_VAR_POINTER_MIN_Y) * 256, game_var(GAME_VAR_POINTER_MAX_Y) * 256);
    }
    i16 counter = seg_i16(UI_POINTER_COUNTER);
    i16 shape = game_var(GAME_VAR_POINTER_SHAPE);
    // Shapes count from 1 but the handle table from 0, hence shape - 1. Any path that returns null
    // leaves the output arguments untouched.
    if (counter == 1 && shape >= POINTER_ARROW && shape <= POINTER_BUSY) {
        GfxImage img = gfx_image(mem_field(seg_ptr(INPUT_POINTER_SHAPES + 4u * (u32)(shape - 1))));
        if (!img.pixels)
            return nullptr;
        *width = *stride = img.stride;
        *height = img.rows;
        *x256 = x;
        *y256 = y;
        return img.pixels;
    }
    const CarriedImage *c = input_carried_image();
    // A carried picture needs the counter one lower than a shape does. Its corner is the pointer
    // minus the grab point; at a width of 40 the corner goes no further right than 279, so the
    // last column is 318.
    if (counter == 0 && c->entry != 0) {
        GfxImage img = gfx_image(c->entry);
        if (!img.pixels)
            return nullptr;
        // The shell reads no further than the entry's own pixels.
        *width = c->width < img.stride ? c->width : img.stride;
        *height = c->rows < img.rows ? c->rows : img.rows;
        *stride = img.stride;
        // The carried picture keeps inside the room view, one pixel short of the right edge.
        *x256 = clamp32(x - 256 * c->grab_x, 0, 256 * (319 - c->width));
        *y256 = clamp32(y - 256 * c->grab_y, 0, 256 * (120 - c->rows));
        return img.pixels;
    }
    return nullptr;
}

void ui_pointer_show() { set_counter((i16)(seg_i16(UI_POINTER_COUNTER) + 1)); }

void ui_pointer_hide() { set_counter((i16)(seg_i16(UI_POINTER_COUNTER) - 1)); }

void ui_pointer_shape(i16 shape)
{
    // While something is carried, pushes and pops are both ignored and the depth stays put, so a
    // push and its pop must fall on the same side of a pick-up or put-down.
    if (carrying())
        return;
    // Hiding here and showing at the end leaves the counter as it was. In between, a counter of 1
    // drops to 0, and with nothing carried the callback then draws no pointer.
    ui_pointer_hide();
    i16 depth = seg_i16(UI_POINTER_SHAPE_DEPTH);
    if (shape != 0) {
        // The stack has five places; deeper pushes are counted but not saved, so their pops
        // keep the shape they find.
        if (depth >= 0 && depth < UI_POINTER_SHAPE_STACK_MAX)
            seg_set_i16(UI_POINTER_SHAPE_STACK + 2u * (u32)depth, game_var(GAME_VAR_POINTER_SHAPE));
        // The depth rises even when nothing was saved, which keeps pushes and pops paired.
        seg_set_i16(UI_POINTER_SHAPE_DEPTH, (i16)(depth + 1));
        game_var_set(GAME_VAR_POINTER_SHAPE, shape);
    } else if (depth > 0) {
        // The depth falls before the read because it names the next empty place. After six pushes
        // the first pop goes from 6 to 5 and restores nothing; the next goes to 4 and restores the
        // fifth saved shape. A pop at depth 0 changes nothing.
        depth = (i16)(depth - 1);
        seg_set_i16(UI_POINTER_SHAPE_DEPTH, depth);
        if (depth < UI_POINTER_SHAPE_STACK_MAX)
            game_var_set(GAME_VAR_POINTER_SHAPE, seg_i16(UI_POINTER_SHAPE_STACK + 2u * (u32)depth));
    }
    ui_pointer_show();
}

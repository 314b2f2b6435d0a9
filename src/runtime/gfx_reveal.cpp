// The timed reveal of screen changes.
#include "runtime/gfx_reveal.h"

#include "runtime/gfx_blit.h"
#include "runtime/gfx_draw.h"
#include "runtime/seg.h"
#include "runtime/timer.h"
#include "shell/host_clock.h"

namespace {

// One piece of the reveal after h of the duration D (both in 1/256 ticks, 0 <= h < D).
void reveal_piece(u32 bitmap, i16 x, i16 y, i16 width, i16 rows, i16 mode, u64 h, u64 d)
{
    // w grows from 0 towards half the width and m keeps the rows in proportion. Half way through a
    // 320 x 120 picture w is 80 and m is 30: the edge mode shows 30 rows at top and bottom and 80
    // columns at each side, the centre mode a 160 x 60 box at (80, 30).
    i64 half = width / 2;
    i16 w = (i16)((u64)half * h / d);
    i16 m = (i16)((i64)rows * w / width);
    if (mode == REVEAL_FROM_EDGES) {
        if (m > 0) {
            gfx_put_rows(bitmap, 0, 0, width, m, x, y);
            gfx_put_rows(bitmap, 0, (i16)(rows - m), width, m, x, (i16)(y + rows - m));
        }
        i16 middle = (i16)(rows - 2 * m);
        if (w > 0 && middle > 0) {
            gfx_put_rows(bitmap, 0, m, w, middle, x, (i16)(y + m));
            gfx_put_rows(bitmap, (i16)(width - w), m, w, middle, (i16)(x + width - w), (i16)(y + m));
        }
        return;
    }
    if (w <= 0)
        return;
    i16 sx = (i16)(half - w), sy = (i16)(rows / 2 - m);
    gfx_put_rows(bitmap, sx, sy, (i16)(2 * w), (i16)(2 * m), (i16)(x + sx), (i16)(y + sy));
}

}  // namespace

void gfx_reveal_bitmap(u32 bitmap, i16 x, i16 y, i16 width, i16 rows, i16 mode, i16 speed)
{
    if (speed < 0)
        speed = 0;
    // Width 320 at speed 2 lasts 20 x 2 = 40 ticks, or 10240 fine units. A width below 16 gives 0
    // and skips the loop, so reveal_piece never divides by a zero width.
    i64 duration = (i64)(width >> 4) * speed * 256;
    if (duration > 0) {
        u64 d = (u64)duration;
        u64 start = timer_read_fine();
        for (;;) {
            u64 h = timer_read_fine() - start;
            if (h >= d)
                break;
            reveal_piece(bitmap, x, y, width, rows, mode, h, d);
            host_wait_frame();
        }
    }
    // The loop stops before the full size is reached, so this copy completes the picture.
    gfx_put_rows(bitmap, 0, 0, width, rows, x, y);
}

void gfx_reveal_room_view(i16 mode, i16 speed, i16 kind)
{
    gfx_clip_room_view();
    if (kind == 4)
        gfx_reveal_bitmap(room_view(), 0, 0, GFX_ROOM_VIEW_WIDTH, GFX_ROOM_VIEW_ROWS, mode, speed);
}

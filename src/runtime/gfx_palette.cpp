// Palette widening and the screen adapters.
#include "runtime/gfx_palette.h"

#include "runtime/mem.h"
#include "runtime/res.h"
#include "runtime/gfx_bitmap.h"
#include "shell/host_clock.h"
#include "shell/host_overlay.h"
#include "shell/host_video.h"

// The mask keeps the product within 63 x 255, so the result fits a byte. Division rounds down: 63
// gives 255 and 32 gives 129.
u8 gfx_widen_component(u8 v) { return (u8)((v & 0x3F) * 255 / 63); }

void gfx_set_palette(u32 palette)
{
    // Starting from zeros makes every colour that is not filled in below black, including all 256
    // when the palette handle gives null.
    u8 rgb[768] = {};
    const u8 *p = mem_at<u8>(palette);
    if (p) {
        // The count is stored low byte first.
        u32 count = (u32)(p[0] | p[1] << 8);
        if (count > 256)
            count = 256;
        // Colours the block does not really hold stay black.
        u32 room = res_block_room(p, 2 + 768);
        // Only whole triples count: a room of 50 bytes holds (50 - 2) / 3 = 16 colours. The test
        // for more than 2 keeps the unsigned subtraction from wrapping.
        u32 have = room > 2 ? (room - 2) / 3 : 0;
        if (count > have)
            count = have;
        for (u32 i = 0; i < 3 * count; ++i)
            rgb[i] = gfx_widen_component(p[2 + i]);
    }
    host_set_palette(rgb);
}

void gfx_clear_screen() { host_clear_screen(0); }

void gfx_wait_retrace() { host_wait_retrace(); }

void gfx_suppress_present(i32 flag) { host_set_present_suppressed(flag); }

u32 gfx_frame_count() { return host_frame_count(); }

void gfx_overlay_add_strip(i32 x, i32 y, i32 width, i32 rows, i32 fraction, const u8 *pixels)
{
    host_overlay_add_strip(x, y, width, rows, fraction, pixels);
}

void gfx_overlay_clear() { host_overlay_clear(); }

void gfx_overlay_commit() { host_overlay_commit(); }

// The shell reads height + 1 rows of width pixels: a bitmap that holds fewer queues nothing.
void gfx_overlay_add_bitmap(i32 x, i32 y, i32 width, i32 height, i32 fraction, u32 bitmap,
                            i32 zero_is_transparent)
{
    // The stride and row checks keep the shell's reads inside the bitmap: a height of 100 needs
    // 101 rows.
    GfxImage img = gfx_image(bitmap);
    if (!img.pixels || width < 1 || height < 0 || img.stride < width || img.rows < height + 1)
        return;
    host_overlay_add_layer(x, y, width, height, fraction, img.pixels, img.stride,
                           zero_is_transparent, nullptr);
}

void gfx_overlay_add_masked(i32 x, i32 y, i32 width, i32 height, const u8 *pixels, const u8 *mask,
                            i32 stride)
{
    host_overlay_add_layer(x, y, width, height, 0, pixels, stride, 0, mask);
}

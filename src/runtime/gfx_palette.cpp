// Palette widening and the screen adapters.
#include "runtime/gfx_palette.h"

#include "runtime/mem.h"
#include "runtime/res.h"
#include "shell/host_clock.h"
#include "shell/host_video.h"
#include "shell/stub.h"

u8 gfx_widen_component(u8 v) { return (u8)((v & 0x3F) * 255 / 63); }

void gfx_set_palette(u32 palette)
{
    u8 rgb[768] = {};
    const u8 *p = mem_at<u8>(palette);
    if (p) {
        u32 count = (u32)(p[0] | p[1] << 8);
        if (count > 256)
            count = 256;
        // Colours the block does not really hold stay black.
        u32 room = res_block_room(p, 2 + 768);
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

// The shell's overlay queue has no interface yet: these forward nothing until it has.
void gfx_overlay_add_strip(i32, i32, i32, i32, i32, const u8 *) { QUENBO_STUB("gfx_overlay_add_strip"); }
void gfx_overlay_clear() { QUENBO_STUB("gfx_overlay_clear"); }
void gfx_overlay_commit() { QUENBO_STUB("gfx_overlay_commit"); }
void gfx_overlay_add_bitmap(i32, i32, i32, i32, i32, u32, i32) { QUENBO_STUB("gfx_overlay_add_bitmap"); }
void gfx_overlay_add_masked(i32, i32, i32, i32, const u8 *, const u8 *, i32)
{
    QUENBO_STUB("gfx_overlay_add_masked");
}

// Row-by-row copies of whole bytes, without allocation.
#include "runtime/gfx_blit.h"

#include "runtime/gfx_bitmap.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "shell/host_video.h"

#include <cstring>

namespace {

// Wrapping the screen as an image lets copy_rows use it as source or target with the same bounds
// checks as an arena picture.
GfxImage screen_image()
{
    return GfxImage{host_screen, HOST_SCREEN_WIDTH, HOST_SCREEN_HEIGHT, sizeof host_screen};
}

// rows rows of len bytes, each row's start offset wrapping at 64 KB as the game's addresses do;
// every row is cut to the bytes both images really have.
void copy_rows(const GfxImage &src, u32 src_at, i32 src_step, const GfxImage &dst, u32 dst_at,
               i32 dst_step, i32 len, i32 rows, bool transparent)
{
    // gfx_image answers a bad handle with null pixels, so the callers pass its result on unchecked
    // and the copy ends here.
    if (!src.pixels || !dst.pixels || len <= 0)
        return;
    for (i32 r = 0; r < rows; ++r) {
        // Both starts are byte offsets, so a negative y wraps high. With a 320x120 target (38400
        // bytes) and y = -1, row 0 starts at 65216 and is skipped, while row 1 starts at 0 and is
        // drawn. That is why an out-of-range row continues the loop instead of ending it.
        u32 so = (u16)(src_at + (u32)(r * src_step));
        u32 d = (u16)(dst_at + (u32)(r * dst_step));
        if (so >= src.bytes || d >= dst.bytes)
            continue;
        u32 n = (u32)len;
        // The cut is at the end of the image, not at the end of the row: a run that passes the
        // right edge goes on at the left of the next row. Callers must keep x and width within the
        // stride.
        if (n > src.bytes - so)
            n = src.bytes - so;
        if (n > dst.bytes - d)
            n = dst.bytes - d;
        const u8 *s = src.pixels + so;
        u8 *t = dst.pixels + d;
        if (!transparent) {
            // memmove keeps a row intact when source and target are the same image and the two
            // runs overlap.
            std::memmove(t, s, n);
            continue;
        }
        for (u32 i = 0; i < n; ++i)
            if (s[i] != 0)
                t[i] = s[i];
    }
}

// Positions and widths are in 8-pixel cells here, so the target column must be a multiple of 8;
// area sends other columns to gfx_blit_shifted.
void aligned(const BlitRect *r, bool transparent)
{
    if (r->width8 <= 0 || r->rows <= 0)
        return;
    GfxImage src = gfx_image(r->source);
    GfxImage dst = gfx_image(r->target);
    copy_rows(src, (u32)r->src_y * (u32)src.stride + 8u * (u32)r->src_x8, src.stride, dst,
              (u32)r->y * (u32)dst.stride + 8u * (u32)r->x8, dst.stride, 8 * r->width8, r->rows,
              transparent);
}

// Rows clipped by the clip window, then the copy aligned or shifted by the target column.
void area(u32 source, u32 target, i16 x, i16 y, i16 src_x, i16 src_y, i16 width, i16 rows,
          bool transparent)
{
    const ClipWindow *c = gfx_clip();
    i32 ty = y, sy = src_y, n = rows;
    if (c->enabled == 1) {
        // Each cut moves ty and n by opposite amounts, so the bottom row stays put. With top 0, y
        // -5 and 20 rows, the copy starts 5 source rows lower and draws 15 rows at ty 0. Columns
        // are not clipped.
        if (ty < c->top) {
            sy += c->top - ty;
            n -= c->top - ty;
            ty = c->top;
        }
        if (ty + n > c->bottom)
            n = c->bottom - ty;
        // Source rows above the picture do not exist, so the target start moves down instead: sy =
        // -3 gives ty + 3 and n - 3. The bottom limit applied above still holds.
        if (sy < 0) {
            ty -= sy;
            n += sy;
            sy = 0;
        }
    }
    if (width <= 0 || n <= 0)
        return;
    // Width rounds up and the source column rounds down to whole cells: width 13 copies 16 pixels,
    // and src_x 13 starts at pixel 8.
    i16 width8 = (i16)((width + 7) / 8);
    i16 src_x8 = (i16)(src_x >> 3);
    if ((x & 7) == 0) {
        BlitRect r{source, src_x8, (u16)sy, width8, (i16)n, target, (i16)(x / 8), (u16)ty};
        aligned(&r, transparent);
        return;
    }
    // The shift right by 3 rounds down, which keeps negative columns correct: x = -3 gives cell -1
    // and shift 5, and -8 + 5 = -3.
    ShiftedBlitRect r{source, (i16)(x & 7), (u16)src_x8, (u16)sy, width8, (i16)n,
                      target, (i16)(x >> 3), (u16)ty};
    gfx_blit_shifted(&r, transparent);
}

}  // namespace

// The window lives in game memory and stays in force until it is overwritten. Here only
// gfx_blit_area and gfx_copy_area obey it.
ClipWindow *gfx_clip() { return seg_at<ClipWindow>(GFX_CLIP); }

void gfx_clip_room_view() { *gfx_clip() = ClipWindow{1, 0, 0, 320, 120}; }

void gfx_clip_panel() { *gfx_clip() = ClipWindow{1, 0, 0, 320, 80}; }

// The bitmap's own stride and rows set the size of the area taken.
void gfx_grab_screen(u32 bitmap, i16 x8, i16 y)
{
    GfxImage dst = gfx_image(bitmap);
    copy_rows(screen_image(), (u32)(y * HOST_SCREEN_WIDTH + 8 * x8), HOST_SCREEN_WIDTH, dst, 0,
              dst.stride, dst.stride, dst.rows, false);
}

void gfx_put_screen(u32 bitmap, i16 x8, i16 y)
{
    GfxImage src = gfx_image(bitmap);
    copy_rows(src, 0, src.stride, screen_image(), (u32)(y * HOST_SCREEN_WIDTH + 8 * x8),
              HOST_SCREEN_WIDTH, src.stride, src.rows, false);
}

void gfx_put_rect(const ScreenRect *r)
{
    if (r->width8 <= 0 || r->rows <= 0)
        return;
    GfxImage src = gfx_image(r->image);
    copy_rows(src, (u32)(r->src_y * src.stride + 8 * r->src_x8), src.stride, screen_image(),
              (u32)(r->y * HOST_SCREEN_WIDTH + 8 * r->x8), HOST_SCREEN_WIDTH, 8 * r->width8,
              r->rows, false);
}

// Unlike gfx_put_rect, byte_x, length and x count single pixels, so no 8-pixel alignment is
// needed.
void gfx_put_rows(u32 image, i16 byte_x, i16 first_row, i16 length, i16 rows, i16 x, i16 y)
{
    GfxImage src = gfx_image(image);
    copy_rows(src, (u32)(first_row * src.stride + byte_x), src.stride, screen_image(),
              (u32)(y * HOST_SCREEN_WIDTH + x), HOST_SCREEN_WIDTH, length, rows, false);
}

void gfx_fill_rect(u32 image, i16 x8, i16 y, i16 width8, i16 rows, u8 colour)
{
    GfxImage dst = gfx_image(image);
    if (!dst.pixels || width8 <= 0)
        return;
    for (i32 r = 0; r < rows; ++r) {
        // The offset wraps and the run is cut as in copy_rows, so rows outside the image are
        // skipped.
        u32 d = (u16)((u32)((y + r) * dst.stride + 8 * x8));
        if (d >= dst.bytes)
            continue;
        u32 n = 8u * (u32)width8;
        std::memset(dst.pixels + d, colour, n < dst.bytes - d ? n : dst.bytes - d);
    }
}

void gfx_copy_bitmap(u32 source, u32 target, i16 x8, i16 y)
{
    GfxImage src = gfx_image(source);
    GfxImage dst = gfx_image(target);
    copy_rows(src, 0, src.stride, dst, (u32)(y * dst.stride + 8 * x8), dst.stride, src.stride,
              src.rows, false);
}

void gfx_copy_rect(const BlitRect *r) { aligned(r, false); }

void gfx_blit_transparent(const BlitRect *r) { aligned(r, true); }

void gfx_blit_shifted(const ShiftedBlitRect *r, i16 transparent)
{
    if (r->width8 <= 0 || r->rows <= 0)
        return;
    GfxImage src = gfx_image(r->source);
    GfxImage dst = gfx_image(r->target);
    i32 w = 8 * r->width8;
    i32 sx = 8 * r->src_x8;
    i32 shift = r->shift;
    u32 src_at = (u32)r->src_y * (u32)src.stride + (u32)sx;
    u32 dst_at = (u32)r->y * (u32)dst.stride + 8u * (u32)r->x8 + (u32)shift;
    // The target's last, partly covered cell takes the source pixels right of the rectangle,
    // unless the rectangle ends at the source's right edge.
    i32 len = sx + w == src.stride ? w : w + 8 - shift;
    // Away from the source's left edge (a source x of 256 counts as the edge) the first, partly
    // covered cell takes the pixels left of it.
    if (((u32)sx & 0xF8u) != 0) {
        src_at -= (u32)shift;
        dst_at -= (u32)shift;
        len += shift;
    }
    // Transparent copies run in whole groups of 8 pixels, opaque ones in pairs. For two cells at
    // source x 8, stride 32 and shift 3, len is 21, then 24 with the left pixels. At source x 0 it
    // stays 21 and becomes 16 or 20.
    len = transparent ? len & ~7 : len & ~1;
    copy_rows(src, src_at, src.stride, dst, dst_at, dst.stride, len, r->rows, transparent != 0);
}

void gfx_copy_rect_shifted(const ShiftedBlitRect *r) { gfx_blit_shifted(r, 0); }

void gfx_blit_transparent_shifted(const ShiftedBlitRect *r) { gfx_blit_shifted(r, 1); }

// Each pixel is tested against the target's edges, so a glyph partly outside is clipped instead of
// running into the next row. Exactly 8 columns are drawn, whatever the entry's width.
void gfx_draw_glyph(const GlyphBlit *g)
{
    const SpriteEntry *e = mem_at<SpriteEntry>(g->entry);
    GfxImage src = gfx_image(g->entry);
    GfxImage dst = gfx_image(g->target);
    if (!e || !src.pixels || !dst.pixels)
        return;
    // The row count's low byte, 0 meaning 256.
    i32 rows = (u8)e->rows == 0 ? 256 : (u8)e->rows;
    i32 left = 8 * g->x8 + g->shift;
    for (i32 r = 0; r < rows; ++r) {
        i32 ty = g->y + r;
        u32 so = (u32)(r * src.stride);
        if (so + 8 > src.bytes)
            break;
        if (ty < 0 || ty >= dst.rows)
            continue;
        for (i32 i = 0; i < 8; ++i) {
            u8 v = src.pixels[so + (u32)i];
            i32 tx = left + i;
            if (v != 0 && tx >= 0 && tx < dst.stride)
                dst.pixels[(u32)(ty * dst.stride + tx)] = v;
        }
    }
}

void gfx_blit_area(u32 source, u32 target, i16 x, i16 y, i16 src_x, i16 src_y, i16 width, i16 rows)
{
    area(source, target, x, y, src_x, src_y, width, rows, true);
}

void gfx_copy_area(u32 source, u32 target, i16 x, i16 y, i16 src_x, i16 src_y, i16 width, i16 rows)
{
    area(source, target, x, y, src_x, src_y, width, rows, false);
}

void gfx_refresh_region(i16 k)
{
    struct Region {
        u16 field;  // 4-byte field holding the bitmap
        i16 x8;
        i16 y;
    };
    static const Region regions[10] = {
        {0, 0, 0},       {0x0114, 29, 12}, {0, 0, 0},      {0x0118, 26, 32}, {0x0110, 29, 49},
        {0x0118, 2, 18}, {0x0118, 0, 30},  {0x0118, 15, 69}, {0x0118, 0, 20}, {0x010C, 31, 40},
    };
    // Field 0 marks a number without a picture, such as 2; entry 0 only lets k index the table
    // directly.
    if (k < 1 || k > 9 || regions[k].field == 0)
        return;
    // The field is read at each call, so a replaced bitmap is picked up. Region 4 puts the one at
    // 0x0110 at x 232, y 49.
    gfx_put_screen(mem_field(seg_ptr(regions[k].field)), regions[k].x8, regions[k].y);
}

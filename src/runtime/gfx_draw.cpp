// Whole-entry blits, tile frames, bands and the room-view border.
#include "runtime/gfx_draw.h"

#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_blit.h"
#include "runtime/image_fields.h"
#include "runtime/input_pointer.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "runtime/txt_font.h"

namespace {

constexpr u32 TILE_BYTES = 8;              // one SpriteEntry record
constexpr i16 TILE_SET_A_FIRST = 4;
constexpr i16 TILE_SET_B_FIRST = 13;
constexpr u32 ROOM_SLOT_TALL_FRAME = ROOM_SHEETS + 4;

// A handle for which mem_at gives null counts as 0 pixels wide, and entry_rows treats it the same
// way, so callers ask for an empty copy instead of reading through null.
i16 entry_width(u32 entry)
{
    const SpriteEntry *e = mem_at<SpriteEntry>(entry);
    return e ? (i16)(8 * e->width8) : 0;
}

i16 entry_rows(u32 entry)
{
    const SpriteEntry *e = mem_at<SpriteEntry>(entry);
    return e ? e->rows : 0;
}

// Draws tile k from the set and target that gfx_draw_tile_frame has put in the two fields, so
// those must be stored first. The pixel column splits into a cell and a shift: x = 21 gives cell 2
// and shift 5, and x = -3 gives cell -1 and shift 5, since the shift right rounds down.
void tile(i16 k, i32 x, i32 y)
{
    GlyphBlit g{seg_u32(GFX_TILE_SET) + TILE_BYTES * (u32)k, (i16)(x & 7), seg_u32(GFX_TILE_TARGET),
                (i16)(x >> 3), (i16)y};
    gfx_draw_glyph(&g);
}

// Entry n of the sheet, copied opaquely into the room view (x cell-aligned).
void view_piece(u32 sheet, i16 n, i16 x, i16 y) { gfx_copy_to(gfx_sheet_entry(sheet, n), room_view(), x, y); }

// The border pieces shared by both view frames: bottom row at `bottom`, sides every `step` rows
// from 8 up to `last_side`, the lower side caps at `lower_caps`.
void view_border(u32 sheet, i16 bottom, i16 step, i16 last_side, i16 lower_caps)
{
    // Columns 8 to 304 are the 38 cells between the corner columns 0 and 312.
    for (i16 x = 8; x <= 304; x = (i16)(x + 8)) {
        view_piece(sheet, 11, x, 0);
        view_piece(sheet, 2, x, bottom);
    }
    for (i16 y = 8; y <= last_side; y = (i16)(y + step)) {
        view_piece(sheet, 4, 0, y);
        view_piece(sheet, 7, 312, y);
    }
    // The copies are opaque, so wherever pieces overlap the later one wins: corners and caps must
    // follow the runs of edge pieces.
    view_piece(sheet, 10, 0, 0);
    view_piece(sheet, 12, 312, 0);
    view_piece(sheet, 1, 0, bottom);
    view_piece(sheet, 3, 312, bottom);
    view_piece(sheet, 5, 0, 4);
    view_piece(sheet, 6, 0, lower_caps);
    view_piece(sheet, 8, 312, 4);
    view_piece(sheet, 9, 312, lower_caps);
}

}  // namespace

void gfx_blit_to_view(u32 entry, i16 x, i16 y) { gfx_blit_entry(entry, room_view(), x, y); }

void gfx_blit_entry(u32 entry, u32 target, i16 x, i16 y)
{
    gfx_blit_area(entry, target, x, y, 0, 0, entry_width(entry), entry_rows(entry));
}

void gfx_draw_on_carry(u32 entry) { gfx_blit_entry(entry, input_carried_image()->entry, 0, 0); }

// The offset is in bytes from the start of the sheet, not an entry number. Entry n has its record
// at 8 n - 6, so entry 3 is offset 18.
void gfx_blit_cur_entry(u16 offset, i16 x, i16 y)
{
    gfx_blit_entry(seg_u32(GFX_CUR_SHEET) + offset, seg_u32(GFX_CUR_TARGET), x, y);
}

void gfx_blit_cur_entry_x(u16 offset, i16 x) { gfx_blit_cur_entry(offset, x, seg_i16(GFX_CUR_Y)); }

void gfx_put_on_view(u32 bitmap, i16 x, i16 y) { gfx_copy_to(bitmap, room_view(), x, y); }

// The division drops the odd pixels: x = 13 lands at column 8.
void gfx_copy_to(u32 bitmap, u32 target, i16 x, i16 y) { gfx_copy_bitmap(bitmap, target, (i16)(x / 8), y); }

void gfx_copy_to_origin(u32 bitmap, u32 target) { gfx_copy_to(bitmap, target, 0, 0); }

void gfx_copy_whole(u32 source, u32 target, i16 x, i16 y)
{
    gfx_copy_area(source, target, x, y, 0, 0, entry_width(source), entry_rows(source));
}

void gfx_grab_view(u32 bitmap, i16 x, i16 y)
{
    gfx_copy_area(room_view(), bitmap, 0, 0, x, y, entry_width(bitmap), entry_rows(bitmap));
}

// Must run before the first tile frame, which reads its set from these fields. Only the first
// record's handle is kept; tile() reaches the other eight by adding multiples of TILE_BYTES.
void gfx_set_tile_sets(u32 ui_sheet)
{
    seg_set_u32(GFX_TILE_SETS, gfx_sheet_entry(ui_sheet, TILE_SET_A_FIRST));
    seg_set_u32(GFX_TILE_SETS + 4, gfx_sheet_entry(ui_sheet, TILE_SET_B_FIRST));
}

void gfx_draw_tile_frame(i16 x1, i16 y1, i16 x2, i16 y2, u32 target, i16 style)
{
    seg_set_u32(GFX_TILE_TARGET, target);
    seg_set_u32(GFX_TILE_SET, seg_u32(GFX_TILE_SETS + (style == 1 ? 0 : 4)));
    // Fill and the top and bottom edges only when there is a column between the corners.
    if (x1 + 8 < x2) {
        // With x1 = 0 and x2 = 20 the columns are 8 and 16, and the second runs under the right
        // edge at 20, which is drawn later. The i32 counters cannot wrap near the top of the i16
        // range.
        for (i32 x = x1 + 8; x < x2; x += 8)
            for (i32 y = y1 + 8; y < y2; y += 8)
                tile(TILE_FILL, x, y);
        for (i32 x = x1 + 8; x < x2; x += 8) {
            tile(TILE_TOP, x, y1);
            tile(TILE_BOTTOM, x, y2);
        }
    }
    for (i32 y = y1 + 8; y < y2; y += 8) {
        tile(TILE_LEFT, x1, y);
        tile(TILE_RIGHT, x2, y);
    }
    tile(TILE_TOP_LEFT, x1, y1);
    tile(TILE_TOP_RIGHT, x2, y1);
    tile(TILE_BOTTOM_RIGHT, x2, y2);
    tile(TILE_BOTTOM_LEFT, x1, y2);
}

// x2 and y2 name the cells of the far corner tiles, so x1 = 2 and x2 = 5 make a box four cells
// wide, pixels 16..47.
void gfx_draw_tile_frame_cells(i16 x1, i16 y1, i16 x2, i16 y2, u32 target, i16 style)
{
    gfx_draw_tile_frame((i16)(8 * x1), (i16)(8 * y1), (i16)(8 * x2), (i16)(8 * y2), target, style);
}

void ui_draw_text_frame(i16 x1, i16 y1, i16 x2, i16 y2, char *text)
{
    gfx_draw_tile_frame_cells(x1, y1, x2, y2, room_view(), 1);
    txt_draw_box_on_free((i16)(8 * x1 + 4), (i16)(8 * y1 - 4), text, (i16)(x2 - x1), TXT_BREAK_AT_BLANKS,
                         room_view());
}

void ui_draw_text_frame_if(i16 x1, i16 y1, i16 x2, i16 y2, char *text, i16 kind)
{
    // For another kind the text is not freed here and still belongs to the caller.
    if (kind == 1)
        ui_draw_text_frame(x1, y1, x2, y2, text);
}

void gfx_draw_band(i16 x8, i16 y, i16 count, i16 height, i16 style, u32 target)
{
    // Heights below 8 would never finish the row loop; they draw nothing.
    if (height < 8)
        return;
    u32 caps = seg_u32(GFX_UI_SHEET), middles = seg_u32(GFX_BAND_SHEET);
    // n is the height still to cover after the first row of pieces, each row counting as 8 pixels.
    // Height 20 starts with n = 12 and draws rows at y, y + 8 and y + 12, ending at y + 20.
    i32 x = 8 * x8, n = height - 8;
    for (;;) {
        gfx_blit_entry(gfx_sheet_entry(caps, (i16)(3 * style + 21)), target, (i16)(x + 2), y);
        gfx_blit_entry(gfx_sheet_entry(caps, (i16)(3 * style + 19)), target, (i16)(x + 8 * count), y);
        // The middles fill the count - 1 cells after the first, so a count of 1 draws caps alone.
        // They are opaque and come after the caps, covering whatever part of a cap reaches into
        // their cells.
        for (i32 i = 1; i <= count - 1; ++i)
            gfx_copy_to(gfx_sheet_entry(middles, (i16)(style + 14)), target, (i16)(x + 8 * i), y);
        if (n >= 8) {
            y = (i16)(y + 8);
            n -= 8;
        } else if (n > 0) {
            // The last row overlaps the one before so that the band ends at its height.
            y = (i16)(y + n);
            n = 0;
        } else {
            return;
        }
    }
}

void gfx_draw_band_on_view(i16 x8, i16 y, i16 count, i16 height, i16 style)
{
    gfx_draw_band(x8, y, count, height, style, room_view());
}

void ui_draw_view_frame()
{
    // The clip stays off until the next clip set-up.
    gfx_clip()->enabled = 0;
    // The sides take 17 pieces each, at rows 8, 14 and so on to 104.
    view_border(seg_u32(GFX_VIEW_FRAME_SHEET), 114, 6, 104, 110);
}

void ui_draw_view_frame_tall()
{
    // The fill has to come first, since it would wipe the border.
    gfx_fill_rect(room_view(), 0, 0, GFX_ROOM_VIEW_WIDTH / 8, GFX_ROOM_VIEW_ROWS, 0);
    view_border(seg_u32(ROOM_SLOT_TALL_FRAME), 117, 4, 108, 113);
}

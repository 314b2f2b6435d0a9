// Panel frames, the carry-case panel, the carried image and the line editor.
#include "ui/ui_widgets.h"

#include "runtime/game_vars.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_draw.h"
#include "runtime/gfx_present.h"
#include "runtime/image_fields.h"
#include "runtime/input.h"
#include "runtime/input_pointer.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "runtime/seg_init_data.h"
#include "runtime/txt_font.h"
#include "runtime/util.h"
#include "sim/records.h"
#include "ui/ui_popup.h"

namespace {

// Draws panel frames and the carry-case panel, manages the image carried by the pointer, and runs
// a one-line text editor. ui_draw_panel_frame first stores the current sheet and target in the
// data segment, and the single pieces are then drawn from those. ui_bag_panel opens a plain popup
// and remembers its slot, so that closing can bring the view back. ui_carry_pick_up and
// ui_carry_drop share one carried-image record, in which an entry of 0 means that nothing is
// carried.
void cur_piece(i16 entry, i16 x, i16 y) { gfx_blit_cur_entry(gfx_entry_offset(entry), x, y); }

// Cell rectangle of a carry-case panel kind 1..7.
struct BagRect {
    i16 x1, y1, x2, y2;
};
BagRect bag_rect(i16 kind)
{
    // Four bytes per kind, counted from 1, so kind 2 starts at offset 4. The kind is not checked
    // here; ui_bag_panel does that first.
    u32 at = UI_BAG_PANEL_RECTS + 4u * (u32)(kind - 1);
    return {seg_u8(at), seg_u8(at + 1), seg_u8(at + 2), seg_u8(at + 3)};
}

void bag_frame(const BagRect &r)
{
    u32 sheet = room_sheet(2);
    auto piece = [sheet](i16 n, i32 x, i32 y) { gfx_blit_to_view(gfx_sheet_entry(sheet, n), (i16)x, (i16)y); };
    piece(1, 8 * r.x1, 8 * r.y1);
    piece(2, 8 * r.x2, 8 * r.y1);
    piece(3, 8 * r.x1, 8 * r.y2);
    piece(4, 8 * r.x2, 8 * r.y2);
    // The edges leave out the corner cells, which already have pieces 1 to 4.
    for (i32 c = r.x1 + 1; c <= r.x2 - 1; ++c) {
        piece(5, 8 * c, 8 * r.y1);
        piece(8, 8 * c, 8 * r.y2);
    }
    for (i32 c = r.y1 + 1; c <= r.y2 - 1; ++c) {
        piece(7, 8 * r.x1, 8 * c);
        piece(6, 8 * r.x2, 8 * c);
    }
    for (i32 cy = r.y1 + 1; cy <= r.y2 - 1; ++cy)
        for (i32 cx = r.x1 + 1; cx <= r.x2 - 1; ++cx)
            piece(9, 8 * cx, 8 * cy);
    // Drawn last so that it lies over the top edge. With x1 = 2 and x2 = 11 it goes to cell 2 + 4
    // = 6, pixel 48.
    piece(10, (r.x1 + (r.x2 - r.x1) / 2) * 8, 8 * r.y1);
}

// count pictures of the entry: column i mod per_row (or i when per_row is 0) dx apart, row
// i div per_row dy apart, from (x, y).
void bag_row(u32 entry, i16 count, i32 x, i32 y, i32 per_row, i32 dy)
{
    for (i32 i = 0; i < count; ++i) {
        // A per_row of 0 means a single row and also avoids dividing by zero. With 5 per row,
        // picture 7 is in column 2 of row 1, at x + 18 and y + dy.
        i32 col = per_row ? i % per_row : i, row = per_row ? i / per_row : 0;
        gfx_blit_to_view(entry, (i16)(x + 9 * col), (i16)(y + dy * row));
    }
}

// The human's carried present as a picture number: 0 none, values above 100 less 100.
i16 carried_present()
{
    i16 p = seg_i8(CARRIED_PRESENT + (u32)human_player());
    // A stored 105 gives picture 5, the same as a stored 5.
    return p > 100 ? (i16)(p - 100) : p;
}

void bag_contents(const BagRect &r, i16 kind)
{
    i32 x = 8 * r.x1, y = 8 * r.y1;
    u32 pictures = room_sheet(1);
    switch (kind) {
    case 1: bag_row(gfx_sheet_entry(pictures, 1), seg_i16(BAG_COUNT), x + 8, y + 8, 0, 0); break;
    // The same count as kind 1, but wrapped after five pictures.
    case 2: bag_row(gfx_sheet_entry(pictures, 1), seg_i16(BAG_COUNT), x + 8, y + 8, 5, 30); break;
    case 3:
        bag_row(gfx_sheet_entry(pictures, 2), seg_i16(CONTRACT_COUNTS + 2u * (u32)human_player()), x + 12, y + 8, 5, 32);
        break;
    case 4:
        bag_row(gfx_sheet_entry(pictures, 6), seg_i16(SCRIPT_HOLDING_COUNTS + 2u * (u32)human_player()), x + 10, y + 9, 0, 0);
        break;
    case 5: {
        // This kind counts for the renter of the studio on show, not for the human player.
        i16 player = studio_record(game_var(GAME_VAR_STUDIO_SHOWN))->renter;
        bag_row(gfx_sheet_entry(room_sheet(0), 2), seg_i16(SCRIPT_HOLDING_COUNTS + 2u * (u32)player), x + 10, y + 9, 0, 0);
        break;
    }
    case 6:
    case 7: {
        // Kinds 6 and 7 show the same present, from room sheet 3 or 0. Without a present the panel
        // stays empty.
        i16 p = carried_present();
        if (p != 0)
            gfx_copy_to(gfx_sheet_entry(room_sheet(kind == 6 ? 3 : 0), p), room_view(), (i16)(x + 8), (i16)(y + 8));
        break;
    }
    default: break;
    }
}

}  // namespace

void ui_draw_panel_frame(i16 x1, i16 y1, i16 x2, i16 y2, i16 style, u32 target)
{
    // Clipping stays off after the call, so a caller that needs a window must set it again.
    gfx_clip()->enabled = 0;
    seg_set_u32(GFX_CUR_SHEET, room_sheet(0));
    seg_set_u32(GFX_CUR_TARGET, target);
    // The style's byte is the first of nine pieces in a 3 x 3 order: b to b + 2 on top, b + 3 to b
    // + 5 in the middle, b + 6 to b + 8 at the bottom.
    i16 b = seg_u8(UI_PANEL_FRAME_STYLES + (u32)style);
    // Corners are in pixels, with x2 and y2 just outside the frame. From x1 = 0 to x2 = 48 the
    // inner columns start at 8, 16, 24 and 32, and the right one at 40. The borders at the sides
    // come later, so they cover an inner column that reaches too far when the width is no multiple
    // of 8.
    for (i32 x = x1 + 8; x < x2 - 8; x += 8) {
        cur_piece((i16)(b + 1), (i16)x, y1);
        cur_piece((i16)(b + 7), (i16)x, (i16)(y2 - 2));
        for (i32 y = y1 + 2; y < y2 - 2; y += 2)
            cur_piece((i16)(b + 4), (i16)x, (i16)y);
    }
    cur_piece(b, x1, y1);
    cur_piece((i16)(b + 2), (i16)(x2 - 8), y1);
    cur_piece((i16)(b + 6), x1, (i16)(y2 - 2));
    cur_piece((i16)(b + 8), (i16)(x2 - 8), (i16)(y2 - 2));
    for (i32 y = y1 + 2; y < y2 - 2; y += 2) {
        cur_piece((i16)(b + 3), x1, (i16)y);
        cur_piece((i16)(b + 5), (i16)(x2 - 8), (i16)y);
    }
}

void ui_draw_panel_frame_on_view(i16 x1, i16 y1, i16 x2, i16 y2, i16 style)
{
    ui_draw_panel_frame(x1, y1, x2, y2, style, room_view());
}

void ui_bag_panel(i16 mode, i16 kind)
{
    gfx_clip_room_view();
    if (mode == 1) {
        // After a failed opening the remembered slot is -1, which ui_popup_close ignores.
        ui_popup_close(seg_i16(UI_BAG_PANEL_POPUP));
        return;
    }
    if (mode != 0 && mode != 2)
        return;
    if (kind < 1 || kind > 7)
        return;
    BagRect r = bag_rect(kind);
    // Only mode 0 takes a slot; mode 2 draws again over the panel already open. Neither presents
    // the result.
    if (mode == 0) {
        i16 slot = ui_popup_open(r.x1, r.y1, r.x2, r.y2, nullptr, UI_POPUP_PLAIN);
        seg_set_i16(UI_BAG_PANEL_POPUP, slot);
        // Without a slot there is no background to put back: nothing is drawn.
        if (slot < 0)
            return;
    }
    bag_frame(r);
    bag_contents(r, kind);
}

void ui_carry_pick_up(i16 width, i16 height, i16 x, i16 y, char *text, i16 kind)
{
    CarriedImage *c = input_carried_image();
    // One image can be carried at a time; a further pick-up leaves the first as it is.
    if (c->entry != 0)
        return;
    ui_pointer_hide();
    u32 image = gfx_new_bitmap(width, height);
    c->entry = image;
    // The text gets one cell less than the image's width and two pixel rows less than its height.
    // An image of 64 x 16 gives 7 cells and 14 rows, which is two lines of 7.
    i16 cells = (i16)(width / 8 - 1), room = (i16)(height - 2);
    if (kind == 0 || kind == 10 || (kind >= 21 && kind <= 24)) {
        // Kinds 21 to 24 become frame styles 4 to 7; kinds 0 and 10 use style 0.
        ui_draw_panel_frame(0, 0, width, height, kind >= 21 ? (i16)(kind - 17) : 0, image);
        if (kind == 0) {
            // The font switch is shared state, so it is set back to 0 right after the drawing.
            seg_set_i16(TXT_ALT_FONT, 1);
            txt_draw_lines_on_free(1, -6, text, cells, TXT_BREAK_AT_BLANKS, image, (i16)(room / 7));
            seg_set_i16(TXT_ALT_FONT, 0);
        } else {
            i16 at = kind == 10 ? 1 : 2;
            txt_draw_lines_on_free(at, -7, text, cells, TXT_BREAK_AT_BLANKS, image, (i16)(room / 8));
        }
    } else if (kind >= 1 && kind <= 9) {
        gfx_fill_rect(image, 0, 0, 9, 8, 0);
        gfx_blit_entry(gfx_sheet_entry(room_sheet(0), kind), image, 0, 0);
        seg_set_i16(TXT_ALT_FONT, 1);
        txt_draw_lines_on_free(2, -6, text, cells, TXT_BREAK_AT_BLANKS, image, (i16)(room / 7));
        seg_set_i16(TXT_ALT_FONT, 0);
    } else if (kind == 11) {
        // Kind 11 is an empty image, cleared as a whole, and its text is not used.
        GfxImage im = gfx_image(image);
        gfx_fill_rect(image, 0, 0, (i16)(im.stride / 8), (i16)im.rows, 0);
    }
    c->width = width;
    c->rows = height;
    // An x of -1 keeps the grab offsets already in the record.
    if (x != -1) {
        // Holds the grab point at least 16 pixels from the right edge: pointer 100, x 60 and width
        // 48 give min(40, 32) = 32.
        c->grab_x = util_min16((i16)(seg_i16(INPUT_POINTER_X) - x), (i16)(width - 16));
        // This offset also sets the lowest pointer row below: with 5 and a height of 20 the limit
        // is 105, where the picture covers rows 100 to 119.
        c->grab_y = (i16)(seg_i16(INPUT_POINTER_Y) - y);
    }
    game_var_set(GAME_VAR_POINTER_SHAPE, POINTER_HAND);
    // The picture cannot leave the room view at the bottom.
    game_var_set(GAME_VAR_POINTER_MAX_Y, (i16)(c->grab_y - height + 120));
}

void ui_carry_drop()
{
    CarriedImage *c = input_carried_image();
    if (c->entry == 0)
        return;
    mem_free(c->entry);
    c->entry = 0;
    game_var_set(GAME_VAR_POINTER_SHAPE, POINTER_ARROW);
    // Lifts the lower limit that ui_carry_pick_up set for the image's height.
    input_reset_pointer_limits();
    ui_pointer_show();
}

i16 ui_edit_line(i16 x, i16 y, i16 cells, char *buffer, u16 capacity)
{
    ui_pointer_hide();
    u32 save = gfx_new_bitmap((i16)(8 * cells + 16), 8);
    // The save-under is a plain copy: a box's clip window left set would cut it to nothing.
    ClipWindow clip = *gfx_clip();
    gfx_clip()->enabled = 0;
    gfx_grab_view(save, x, y);
    *gfx_clip() = clip;
    i16 result = 0;
    for (;;) {
        i16 key = input_read_key();
        // Both keys leave the buffer as edited, so a caller that wants the old text after Esc must
        // keep a copy. The last drawn text and cursor also stay in the view.
        if (key == KEY_ENTER || key == KEY_ESC) {
            result = key == KEY_ENTER ? 0 : -1;
            break;
        }
        // Wipes the previous text and cursor. Drawing comes before the key is applied, so a new
        // character appears on the next pass.
        gfx_put_on_view(save, x, y);
        txt_draw_glyphs(x, y, buffer, room_view(), 0);
        txt_draw_glyphs((i16)(x + txt_width(buffer)), y, seg_str(UI_EDIT_CURSOR), room_view(), 0);
        gfx_present();
        u16 length = txt_length(buffer);
        // The last cell is kept for the cursor: with 10 cells the field is full from a text width
        // of 72 pixels.
        bool full = txt_width(buffer) / 8 >= cells - 1;
        // Handled before the check for a full field, so deleting still works there.
        if (key == KEY_BACKSPACE) {
            if (length > 0)
                buffer[length - 1] = 0;
            continue;
        }
        char c = 0;
        // The first letter is a capital and later ones are small, also after the line was emptied.
        // This relies on the letter key codes being consecutive.
        if (key >= KEY_A && key <= KEY_A + 25)
            c = (char)((length == 0 ? 'A' : 'a') + (key - KEY_A));
        else if (key >= KEY_0 && key <= KEY_0 + 9)
            c = (char)('0' + (key - KEY_0));
        else if (key == KEY_SPACE)
            c = ' ';
        // The buffer's own size bounds the text as well as the field's width does.
        if (c != 0 && !full && (u32)length + 1 < capacity) {
            // The closing zero needs a place too: with a capacity of 10 the last character goes to
            // index 8 and the zero to index 9.
            buffer[length] = c;
            buffer[length + 1] = 0;
        }
    }
    mem_free(save);
    ui_pointer_show();
    return result;
}

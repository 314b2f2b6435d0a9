// Popup slots, off-screen text boxes, and the warning, message and yes/no boxes.
#include "ui/ui_popup.h"

#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_draw.h"
#include "runtime/gfx_present.h"
#include "runtime/hooks.h"
#include "runtime/image_fields.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "runtime/txt_font.h"
#include "runtime/txt_format.h"
#include "runtime/txt_table.h"
#include "shell/host_video.h"
#include "ui/ui_window.h"

namespace {

// Shows boxes over the room view and keeps their geometry and bitmaps in slot arrays in the data
// segment. For slots 1 to 4, ui_popup_open stores a picture of the view beneath, which
// ui_popup_close copies back and frees. Slot 0 works the other way round: ui_text_box_build stores
// the finished box itself there, and ui_text_box_show or ui_text_box_put puts it on the screen and
// releases it. The warning, message and yes/no boxes use no slot here directly; they open through
// ui_window_box_std and then draw their text.
constexpr u32 ROOM_SLOT_ANSWER_ICONS = ROOM_SHEETS + 8;  // DS:0x0108

// The width is the element size in bytes and must fit the array: 2 for the i16 arrays, 4 for
// UI_POPUP_SAVED. Slot 3 of UI_POPUP_X is at 0x7B08 + 6 = 0x7B0E.
u32 at(u32 array, i16 slot, u32 width) { return array + width * (u32)slot; }
u32 saved(i16 slot) { return seg_u32(at(UI_POPUP_SAVED, slot, 4)); }
void set_saved(i16 slot, u32 b) { seg_set_u32(at(UI_POPUP_SAVED, slot, 4), b); }

void record(i16 slot, i16 x1, i16 y1, i16 x2, i16 y2, u32 bitmap)
{
    seg_set_i16(at(UI_POPUP_X, slot, 2), x1);
    seg_set_i16(at(UI_POPUP_Y, slot, 2), y1);
    // Both corners belong to the box, hence the + 1: cells 2..5 are 4 wide.
    seg_set_i16(at(UI_POPUP_W, slot, 2), (i16)(x2 - x1 + 1));
    seg_set_i16(at(UI_POPUP_H, slot, 2), (i16)(y2 - y1 + 1));
    seg_set_i16(at(UI_POPUP_USED, slot, 2), 1);
    set_saved(slot, bitmap);
}

void free_text(char *text) { mem_free(mem_handle(text)); }

// rows rows of width8 cells from screen pixel (sx, sy) into the image at pixel (x, y); both
// rectangles are cut to their images.
void screen_to_image(u32 image, i32 x, i32 y, i32 sx, i32 sy, i32 width8, i32 rows)
{
    GfxImage dst = gfx_image(image);
    if (!dst.pixels)
        return;
    for (i32 r = 0; r < rows; ++r) {
        // Pixels outside either image are skipped, not shifted, so the remaining ones keep their
        // places.
        if (sy + r < 0 || sy + r >= HOST_SCREEN_HEIGHT || y + r < 0 || y + r >= dst.rows)
            continue;
        for (i32 c = 0; c < 8 * width8; ++c) {
            if (sx + c < 0 || sx + c >= HOST_SCREEN_WIDTH || x + c < 0 || x + c >= dst.stride)
                continue;
            dst.pixels[(y + r) * dst.stride + x + c] = host_screen[(sy + r) * HOST_SCREEN_WIDTH + sx + c];
        }
    }
}

// The planner's block when it holds a box of w x h cells, its header rewritten; else 0.
u32 reuse_block(i16 w, i16 h)
{
    u32 block = seg_u32(UI_TEXT_BOX_REUSE);
    if (block == 0 || w <= 0 || h <= 0)
        return 0;
    // An 8-byte header plus 64 one-byte pixels per cell: a box of 10 x 4 cells needs 8 + 64 * 40 =
    // 2568 bytes.
    u32 need = 8u + 64u * (u32)w * (u32)h;
    // A box larger than the block gets a bitmap of its own.
    if (need > mem_block_size(block))
        return 0;
    BitmapBlock *b = mem_at<BitmapBlock>(block);
    b->width8 = w;
    b->rows = (i16)(8 * h);
    b->pixels = block + 8;
    return block;
}

void release_text_box()
{
    // The planner's block is borrowed, so it must survive; a bitmap allocated for this box is
    // freed. Slot 0 is cleared in both cases.
    u32 box = saved(0);
    if (box != seg_u32(UI_TEXT_BOX_REUSE))
        mem_free(box);
    set_saved(0, 0);
}

void message_text(const char *text)
{
    txt_draw_box(84, 28, text, 19, TXT_BREAK_AT_BLANKS);
}

}  // namespace

i16 ui_popup_open(i16 x1, i16 y1, i16 x2, i16 y2, char *text, i16 kind)
{
    // An unknown kind is refused before a slot is taken, and its text stays with the caller.
    if (kind != UI_POPUP_TEXT && kind != UI_POPUP_PLAIN)
        return -1;
    // The search starts at 1 because slot 0 belongs to the text box.
    i16 slot = 1;
    while (slot < UI_POPUP_SLOTS && saved(slot) != 0)
        ++slot;
    u32 bitmap = slot < UI_POPUP_SLOTS ? gfx_new_bitmap((i16)(8 * (x2 - x1 + 1)), (i16)(8 * (y2 - y1 + 1))) : 0;
    if (bitmap == 0) {
        // Every slot taken: the popup is not opened, and the text handed over is let go.
        if (kind == UI_POPUP_TEXT && text)
            free_text(text);
        return -1;
    }
    record(slot, x1, y1, x2, y2, bitmap);
    // The view must be grabbed before the frame is drawn, or closing would bring the popup itself
    // back.
    gfx_grab_view(bitmap, (i16)(8 * x1), (i16)(8 * y1));
    if (kind == UI_POPUP_TEXT) {
        ui_draw_text_frame(x1, y1, x2, y2, text);
        gfx_present();
    }
    return slot;
}

void ui_popup_close(i16 slot)
{
    if (slot < 0 || slot >= UI_POPUP_SLOTS)
        return;
    // The saved bitmap decides whether the slot is open, since closing leaves the used mark at 1.
    // A second close therefore does nothing.
    if (seg_i16(at(UI_POPUP_USED, slot, 2)) == 0 || saved(slot) == 0)
        return;
    // The x position goes in as cells but y as pixels, so just y is multiplied by 8.
    gfx_copy_bitmap(saved(slot), room_view(), seg_i16(at(UI_POPUP_X, slot, 2)),
                    (i16)(8 * seg_i16(at(UI_POPUP_Y, slot, 2))));
    gfx_present();
    mem_free(saved(slot));
    set_saved(slot, 0);
}

u32 ui_text_box_build(i16 x1, i16 y1, i16 x2, i16 y2)
{
    i16 w = (i16)(x2 - x1 + 1), h = (i16)(y2 - y1 + 1);
    u32 box = reuse_block(w, h);
    if (box == 0)
        box = gfx_new_bitmap((i16)(8 * w), (i16)(8 * h));
    // Recorded even when the allocation failed, which leaves 0 in slot 0.
    record(0, x1, y1, x2, y2, box);
    if (box == 0)
        return 0;
    // The screen under the border ring shows through the frame's transparent pixels.
    i32 sx = 8 * x1, sy = 8 * y1;
    screen_to_image(box, 0, 0, sx, sy, w, 8);
    screen_to_image(box, 0, 8 * (h - 1), sx, sy + 8 * (h - 1), w, 8);
    // The side columns run between the top and bottom rows, so a box under 3 cells high has none.
    if (h >= 3) {
        screen_to_image(box, 0, 8, sx, sy + 8, 1, 8 * (h - 2));
        screen_to_image(box, 8 * (w - 1), 8, sx + 8 * (w - 1), sy + 8, 1, 8 * (h - 2));
    }
    gfx_draw_tile_frame(0, 0, (i16)(8 * (w - 1)), (i16)(8 * (h - 1)), box, 1);
    return box;
}

void ui_text_box_show(i16 x1, i16 y1, i16 x2, i16 y2, char *text)
{
    u32 box = ui_text_box_build(x1, y1, x2, y2);
    txt_draw_box_on_free(4, -4, text, (i16)(x2 - x1), TXT_BREAK_AT_BLANKS, box);
    gfx_put_screen(box, x1, (i16)(8 * y1));
    release_text_box();
}

void ui_text_box_put(i16 x, i16 y)
{
    // The border ring was copied from the screen at the cells given to ui_text_box_build, so x and
    // y should name the same corner.
    gfx_put_screen(saved(0), x, (i16)(8 * y));
    release_text_box();
}

void ui_warning_string(const char *text)
{
    // The text replaces #s in text 89: "No money" becomes "Warning:~No money". The result is a new
    // text, freed here after drawing.
    char *formatted = txt_format(txt_text(TEXT_WARNING), text);
    hook_enter_room(ROOM_POPUP_WARNING);
    ui_window_box_std(DLG_OPEN, UI_BOX_MESSAGE);
    message_text(formatted);
    gfx_present();
    free_text(formatted);
}

void ui_warning(i16 n) { ui_warning_string(txt_text(n)); }

void ui_message(const char *text)
{
    hook_enter_room(ROOM_POPUP_LEAVE);
    ui_window_box_std(DLG_OPEN, UI_BOX_MESSAGE);
    message_text(text);
    gfx_present();
}

void ui_message_box(i16 mode, const char *text)
{
    ui_window_box_std(mode, UI_BOX_MESSAGE);
    // Closing does not touch the text, so it may be null then.
    if (mode == DLG_CLOSE)
        return;
    message_text(text);
    gfx_present();
}

void ui_yes_no_box(char *text, i16 mode)
{
    // Unlike ui_message_box this does not present, so the caller has to. On closing, the text is
    // neither drawn nor freed.
    ui_window_box_std(mode, UI_BOX_YES_NO);
    if (mode == DLG_CLOSE)
        return;
    u32 icons = seg_u32(ROOM_SLOT_ANSWER_ICONS);
    gfx_blit_to_view(gfx_sheet_entry(icons, 2), 117, 80);
    gfx_blit_to_view(gfx_sheet_entry(icons, 3), 187, 80);
    txt_draw_box_free(68, 20, text, 23, TXT_BREAK_AT_BLANKS);
}

// The save/load room's boxes and the disk prompt.
#include "rooms/dlg_save.h"

#include "game/room_manager.h"
#include "rooms/room_save_load.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_draw.h"
#include "runtime/gfx_present.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "runtime/txt_font.h"
#include "runtime/txt_table.h"
#include "ui/ui_window.h"

namespace {

// Draws the save/load room's boxes and a disk prompt that works without the room view. The room's
// boxes share one helper, which passes the mode to the window code and then adds text and buttons
// unless the box is closing. The disk prompt paints directly on the screen and keeps the covered
// pixels in a bitmap, whose handle stays in the segment from the opening call to the closing one.
constexpr i16 TEXT_SAVE_OR_LOAD = 285;
constexpr i16 TEXT_INSERT_SAVE_DISK = 286;
constexpr i16 TEXT_SAVE_MISSING = 426;
constexpr i16 BOX_CELLS = 18;
constexpr i16 FIELD_PICTURE = 5;  // an empty name field

constexpr i16 PROMPT_X8 = 10;  // screen pixel (80, 40)
constexpr i16 PROMPT_Y = 40;
constexpr i16 PROMPT_WIDTH = 160;
constexpr i16 PROMPT_ROWS = 40;

// Entry `entry` of the room's sheet in slot 1 into the room view.
void blit_room_entry(i16 entry, i16 x, i16 y)
{
    gfx_blit_to_view(gfx_sheet_entry(room_sheet(1), entry), x, y);
}

// One box of the room: frame, text at (84, y), the two buttons, present.
void save_box(i16 mode, i16 y1, i16 y2, i16 style, i16 text, i16 text_y, const i16 (&buttons)[2][3])
{
    ui_window_box(mode, 10, y1, 29, y2, style);
    if (mode == DLG_CLOSE)
        return;
    txt_draw_box(84, text_y, txt_text(text), BOX_CELLS, TXT_BREAK_AT_BLANKS);
    // A button is sheet entry, x and y; entry 0 means no button, which is how the disk prompt
    // passes an empty table.
    for (const auto &b : buttons)
        if (b[0] != 0)
            blit_room_entry(b[0], b[1], b[2]);
    gfx_present();
}

}  // namespace

void dlg_save_disk_prompt(i16 mode)
{
    static const i16 none[2][3] = {};
    save_box(mode, 5, 9, 2, TEXT_INSERT_SAVE_DISK, 36, none);
}

void dlg_save_missing_query(i16 mode)
{
    static const i16 yes_no[2][3] = {{3, 128, 72}, {4, 184, 72}};
    save_box(mode, 3, 11, 1, TEXT_SAVE_MISSING, 20, yes_no);
}

void dlg_save_load_box(i16 mode)
{
    static const i16 save_load[2][3] = {{1, 123, 64}, {2, 181, 64}};
    save_box(mode, 3, 11, 2, TEXT_SAVE_OR_LOAD, 20, save_load);
}

void dlg_save_slot_list()
{
    for (int slot = 0; slot < SAVE_SLOT_COUNT; ++slot) {
        i16 x = room_save_slot_x(slot);
        i16 y = room_save_slot_y(slot);
        blit_room_entry(FIELD_PICTURE, x, y);
        // The empty field is drawn first so that the name lies over it; a slot without a name
        // keeps the bare field.
        if (const char *name = room_save_slot_name(slot))
            txt_draw(x, (i16)(y - 8), name);
    }
    gfx_present();
}

// Follow each opening with a closing call: a second mode 0 would replace the stored handle of the
// first saved area.
void dlg_disk_prompt(i16 mode, i16 text)
{
    if (mode == 1) {
        u32 saved = seg_u32(DLG_DISK_PROMPT_SAVED);
        if (saved != 0)
            gfx_put_screen(saved, PROMPT_X8, PROMPT_Y);
        mem_free_ptr(seg_ptr(DLG_DISK_PROMPT_SAVED));
        return;
    }
    if (mode != 0)
        return;
    u32 saved = gfx_new_bitmap(PROMPT_WIDTH, PROMPT_ROWS);
    if (saved == 0)
        return;
    gfx_grab_screen(saved, PROMPT_X8, PROMPT_Y);
    // Stored before the second allocation, so that mode 1 can still find and free the area if that
    // allocation fails.
    seg_set_u32(DLG_DISK_PROMPT_SAVED, saved);
    u32 box = gfx_new_bitmap(PROMPT_WIDTH, PROMPT_ROWS);
    if (box == 0)
        return;
    // The prompt is composed on a copy, leaving the saved picture unmarked for mode 1 to put back.
    gfx_copy_bitmap(saved, box, 0, 0);
    gfx_draw_tile_frame_cells(0, 0, 19, 4, box, 2);
    txt_draw_wrapped(4, 4, txt_text(text), BOX_CELLS, TXT_BREAK_AT_BLANKS, box, 0);
    gfx_put_screen(box, PROMPT_X8, PROMPT_Y);
    mem_free(box);
}

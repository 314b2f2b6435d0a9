// The supermarket's menu and present catalogue, and the sweetheart's affection board.
#include "rooms/room_shop.h"

#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_draw.h"
#include "runtime/gfx_present.h"
#include "runtime/image_fields.h"
#include "runtime/seg.h"
#include "runtime/txt_font.h"
#include "runtime/txt_format.h"
#include "runtime/txt_table.h"
#include "sim/event.h"
#include "sim/records.h"
#include "ui/ui_window.h"

namespace {

constexpr i16 TEXT_MENU_QUESTION = 234;
constexpr i16 TEXT_MENU_LINES = 235;
constexpr i16 TEXT_CATALOGUE = 260;
constexpr u32 BOARD_LEFT_SLOT = 3;   // the room view under the first two markers
constexpr u32 BOARD_RIGHT_SLOT = 4;  // under the third
constexpr i16 BOARD_Y = 12;
constexpr i16 MARKER_X[4] = {0, 170, 194, 272};
constexpr i16 MARKER_NO_AFFECTION = 4;
constexpr i16 AWARD_BOARD = 6;       // entries of room sheet 1
constexpr i16 AWARD_FRAME = 7;       // bar pieces are 7 + player
constexpr i16 AWARD_COLLECTING = 1;  // the award's phase in which points are collected

u32 slot_field(u32 k) { return ROOM_SHEETS + 4 * k; }

// The board's background is kept on the first call of a visit and put back on later ones, so
// that markers that moved leave nothing behind.
void board_background()
{
    if (room_sheet(BOARD_LEFT_SLOT) == 0) {
        seg_set_u32(slot_field(BOARD_LEFT_SLOT), gfx_new_bitmap(56, 78));
        seg_set_u32(slot_field(BOARD_RIGHT_SLOT), gfx_new_bitmap(24, 78));
        gfx_grab_view(room_sheet(BOARD_LEFT_SLOT), 168, BOARD_Y);
        gfx_grab_view(room_sheet(BOARD_RIGHT_SLOT), 272, BOARD_Y);
        return;
    }
    gfx_put_on_view(room_sheet(BOARD_LEFT_SLOT), 168, BOARD_Y);
    gfx_put_on_view(room_sheet(BOARD_RIGHT_SLOT), 272, BOARD_Y);
}

void award_bars()
{
    i16 phase = award_daily_jury();
    if (phase > AWARD_COLLECTING)
        return;
    u32 sheet = room_sheet(1);
    gfx_blit_to_view(gfx_sheet_entry(sheet, AWARD_BOARD), 72, 8);
    if (phase != AWARD_COLLECTING)
        return;
    i16 y = 24;
    for (i16 p = 1; p <= PLAYER_COUNT; ++p) {
        if (player_record(p)->out_of_game != 0)
            continue;
        u32 piece = gfx_sheet_entry(sheet, (i16)(AWARD_FRAME + p));
        i16 length = (i16)(award_share_percent(p) / 4);
        for (i16 i = 0; i < length; ++i)
            gfx_blit_to_view(piece, (i16)(75 + i), y);
        y = (i16)(y + 6);
    }
    gfx_blit_to_view(gfx_sheet_entry(sheet, AWARD_FRAME), 72, 8);
}

}  // namespace

void dlg_supermarket_menu(i16 mode)
{
    ui_window_box_std(mode, UI_BOX_SUPERMARKET_MENU);
    if (mode == DLG_CLOSE)
        return;
    txt_draw_box(60, 12, txt_text(TEXT_MENU_QUESTION), 19, 0);
    txt_draw_box(80, 32, txt_text(TEXT_MENU_LINES), 16, 0);
    gfx_blit_to_view(gfx_sheet_entry(room_sheet(0), 1), 60, 36);
    gfx_blit_to_view(gfx_sheet_entry(room_sheet(0), 2), 60, 60);
    gfx_present();
}

// Ten presents in two rows, whatever the player owns, each with its price.
void dlg_present_catalogue(i16 mode)
{
    ui_window_box_std(mode, UI_BOX_PRESENT_CATALOGUE);
    if (mode == DLG_CLOSE)
        return;
    txt_draw(88, -2, txt_text(TEXT_CATALOGUE));
    for (i16 h = 1; h <= PRESENT_COUNT; ++h) {
        i16 x = (i16)(96 + 40 * ((h - 1) % 5)), y = h <= 5 ? 16 : 52;
        gfx_copy_whole(gfx_sheet_entry(room_sheet(3), h), room_view(), x, y);
        txt_draw_centred_on_free((i16)(x + 16), (i16)(y + 18), txt_format("#_6l", present_record(h)->price),
                                 room_view());
    }
    gfx_present();
}

void dlg_sweetheart_panel()
{
    gfx_clip_room_view();
    board_background();
    for (i16 p = 1; p <= PLAYER_COUNT; ++p) {
        const PlayerRecord *r = player_record(p);
        if (r->out_of_game != 0)
            continue;
        i16 entry = r->affection == 0 ? MARKER_NO_AFFECTION : p;
        gfx_blit_to_view(gfx_sheet_entry(room_sheet(1), entry), MARKER_X[p], (i16)(62 - r->affection / 2));
    }
    award_bars();
}

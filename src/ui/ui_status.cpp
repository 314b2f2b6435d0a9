// Status lines, the status panel and the affection bar.
#include "ui/ui_status.h"

#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_draw.h"
#include "runtime/gfx_reveal.h"
#include "runtime/image_fields.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "runtime/txt_font.h"
#include "runtime/txt_format.h"
#include "sim/day.h"
#include "sim/finance.h"
#include "sim/records.h"

namespace {

// Draws the money and viewers lines, the status panel and the affection bar, with figures taken
// from the human player's records. The lines share one bitmap, which ui_status_text refills from
// the background before drawing, so no earlier text remains in it. ui_draw_status_panel must run
// before ui_show_status_panel, because the first composes the bitmap that the second reveals.
constexpr i16 AFFECTION_PIXELS = 46;
constexpr i16 AFFECTION_X = 128;
constexpr i16 AFFECTION_Y = 171;
constexpr i16 AFFECTION_LIT = 12;
constexpr i16 AFFECTION_DARK = 13;

// value + d in 32 bits, wrapping as the game's addition does.
i32 add_wrap(i32 value, i32 d) { return (i32)((u32)value + (u32)d); }

void free_text(char *text) { mem_free(mem_handle(text)); }

}  // namespace

void ui_status_text(const char *text, i16 y)
{
    gfx_clip_room_view();
    u32 line = seg_u32(UI_STATUS_BITMAP);
    gfx_copy_to_origin(seg_u32(UI_STATUS_BACKGROUND), line);
    txt_draw_centred_on(21, -6, text, line);
    // The horizontal position is given in cells: 152 / 8 = 19.
    gfx_put_screen(line, UI_STATUS_X / 8, y);
}

void ui_show_money()
{
    // The division drops the remainder, so 12999 is shown as 12.
    char *text = txt_format(seg_str(UI_MONEY_FORMAT), finance_money_available(human_player()) / 1000);
    ui_status_text(text, UI_STATUS_Y_MONEY);
    free_text(text);
}

void ui_show_viewers()
{
    // A blank line is drawn instead of returning at once, so that an old figure is wiped out.
    if (seg_i16(GAME_SIM_HOLD) != 0 || clock_hour_slot() < 1) {
        ui_status_text(seg_str(UI_VIEWERS_BLANK), UI_STATUS_Y_VIEWERS);
        return;
    }
    const AudienceRecord *a = audience_record(human_player());
    char *text = txt_format_millions(a->viewers, 3);
    ui_status_text(text, UI_STATUS_Y_VIEWERS);
    free_text(text);
}

char *txt_format_millions(i32 value, i16 kind)
{
    if (kind < 1 || kind > 3)
        return nullptr;
    if (kind == 2 || (kind == 3 && value < 1000000)) {
        // Adding half of 10000 rounds to the nearest hundredth: 234567 becomes 239567, giving c =
        // 0 and d = 23. With kind 3, 999999 still takes this branch and comes out as 1 and 00.
        i32 v = add_wrap(value, 5000);
        i32 c = v / 1000000;
        i32 d = (v / 10000 * 10000 - c * 1000000) / 10000;
        return txt_format(seg_str(UI_MILLIONS_TWO_DECIMALS), c, d);
    }
    // Here a counts tenths of a million: 1250000 + 50000 gives 13, split into 1 and 3.
    i32 a = add_wrap(value, 50000) / 100000;
    return txt_format(seg_str(UI_MILLIONS_ONE_DECIMAL), a / 10, a % 10);
}

void ui_draw_status_panel()
{
    u32 panel_pieces = room_sheet(0), panel_lamps = room_sheet(1);
    u32 panel = seg_u32(UI_PANEL_BITMAP);
    gfx_fill_rect(panel, 0, 0, GFX_ROOM_VIEW_WIDTH / 8, UI_PANEL_ROWS, 0);
    gfx_copy_to(gfx_sheet_entry(panel_pieces, 1), panel, 0, 2);
    gfx_copy_to(gfx_sheet_entry(panel_pieces, 2), panel, 120, 2);
    gfx_blit_entry(gfx_sheet_entry(seg_u32(UI_PANEL_SHEET), 1), panel, 13, 9);
    gfx_blit_entry(gfx_sheet_entry(panel_lamps, 1), panel, 201, 2);
    gfx_blit_entry(gfx_sheet_entry(panel_lamps, 2), panel, 201, 58);
    gfx_blit_entry(gfx_sheet_entry(panel_lamps, 3), panel, 201, 11);
    gfx_blit_entry(gfx_sheet_entry(panel_lamps, 4), panel, 305, 11);
}

void ui_show_status_panel()
{
    u32 panel = seg_u32(UI_PANEL_BITMAP);
    gfx_reveal_bitmap(panel, 0, UI_PANEL_Y, GFX_ROOM_VIEW_WIDTH, UI_PANEL_ROWS, 1, 1);
    gfx_put_screen(panel, 0, UI_PANEL_Y);
}

void ui_draw_affection_bar()
{
    gfx_clip_panel();
    u32 bar = gfx_new_bitmap(UI_STATUS_WIDTH, 2);
    // The screen is grabbed first so that columns the pieces do not cover, such as column 0, keep
    // their picture.
    gfx_grab_screen(bar, AFFECTION_X / 8, AFFECTION_Y);
    i16 affection = player_record(human_player())->affection;
    u32 sheet = seg_u32(UI_PANEL_SHEET);
    for (i16 i = 1; i <= AFFECTION_PIXELS; ++i) {
        // Pixel i lights from 100 * i / 46 upwards, rounded down. Affection 50 lights pixels 1 to
        // 23, since pixel 24 needs 52; pixel 1 needs 2.
        i16 piece = affection >= 100 * i / AFFECTION_PIXELS ? AFFECTION_LIT : AFFECTION_DARK;
        gfx_blit_entry(gfx_sheet_entry(sheet, piece), bar, i, 0);
    }
    gfx_put_screen(bar, AFFECTION_X / 8, AFFECTION_Y);
    mem_free(bar);
}

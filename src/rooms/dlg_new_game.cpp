// The set-up screen of the title room and the player lamps.
#include "rooms/dlg_new_game.h"

#include "rooms/room_dispatch.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_draw.h"
#include "runtime/input_pointer.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "runtime/seg_init_data.h"
#include "runtime/txt_font.h"
#include "runtime/txt_table.h"
#include "sim/records.h"
#include "ui/ui_status.h"
#include "ui/ui_widgets.h"

namespace {

// Paints the title room's set-up screen and refreshes a small strip of lamps. The set-up routine
// draws frames and buttons into the room view and has a helper fill one column per player from the
// player record and game variables. The lamp routine works in a temporary bitmap and copies it to
// the screen itself, so it needs no present. Both only read the game's state.
constexpr i16 TEXT_SELECT_PLAYER = 366;
constexpr i16 TEXT_COMPUTER = 330;
constexpr i16 TEXT_PLAYER = 331;
constexpr i16 TEXT_NEW_GAME = 332;
constexpr i16 TEXT_LOAD_GAME = 333;
constexpr i16 TEXT_END = 367;
constexpr i16 TEXT_DIFFICULTY_BASE = 419;  // + 1..3: "Easy", "Normal", "Difficult"
constexpr i16 STYLE_PLAIN = 0;
constexpr i16 STYLE_CHOSEN = 6;

constexpr i16 LAMP_ON = 14;
constexpr i16 LAMP_OFF = 15;
constexpr i16 LAMP_OUT = 16;

// Turns handle 0 into a null pointer, which the callers test so that a missing name or channel is
// simply not drawn.
const char *handle_text(u32 handle)
{
    return handle != 0 ? static_cast<const char *>(mem_ptr(handle)) : nullptr;
}

void draw_player_column(i16 i, i16 editing)
{
    const PlayerRecord *rec = player_record(i);
    // Columns are 80 wide and 96 apart: player 1 starts at 24, 2 at 120 and 3 at 216, the left
    // edges of the three buttons below.
    i16 a = (i16)(24 + 96 * (i - 1));
    i16 human = (i16)(human_player() == i);
    i16 style = seg_u8(SETUP_FRAME_STYLES + (u32)(i - 1));
    ui_draw_panel_frame_on_view(a, 26, (i16)(a + 80), 72, 1);
    ui_draw_panel_frame_on_view((i16)(a + 4), 28, (i16)(a + 76), 40, style);
    ui_draw_panel_frame_on_view((i16)(a + 4), 44, (i16)(a + 76), 56, style);
    ui_draw_panel_frame_on_view((i16)(a + 4), 58, (i16)(a + 76), 70,
                                human ? STYLE_CHOSEN : STYLE_PLAIN);
    if (const char *channel = handle_text(rec->channel_name))
        txt_draw((i16)(a + 8), 22, channel);
    txt_draw((i16)(a + 8), 52, txt_text(human ? TEXT_PLAYER : TEXT_COMPUTER));
    const char *name = handle_text(rec->name);
    if (i != editing && name != nullptr)
        txt_draw((i16)(a + 8), 38, name);
    // Here i counts difficulty levels, not players: difficulty 2 highlights the middle box,
    // whoever plays that column, and its label is text 421.
    i16 chosen = (i16)(game_var(GAME_VAR_DIFFICULTY) == i);
    ui_draw_panel_frame_on_view((i16)(a + 4), 76, (i16)(a + 76), 88,
                                chosen ? STYLE_CHOSEN : STYLE_PLAIN);
    txt_draw_centred((i16)(a + 40), 70, txt_text((i16)(TEXT_DIFFICULTY_BASE + i)));
}

}  // namespace

void dlg_new_game_setup(i16 editing)
{
    ui_draw_panel_frame_on_view(4, 4, 316, 112, STYLE_PLAIN);
    ui_draw_panel_frame_on_view(24, 8, 296, 20, 1);
    txt_draw_centred(160, 2, txt_text(TEXT_SELECT_PLAYER));
    for (i16 i = 1; i <= PLAYER_COUNT; ++i)
        draw_player_column(i, editing);
    ui_draw_panel_frame_on_view(24, 94, 104, 108, 4);
    txt_draw_centred(64, 89, txt_text(TEXT_NEW_GAME));
    ui_draw_panel_frame_on_view(120, 94, 200, 108, 4);
    txt_draw_centred(160, 89, txt_text(TEXT_LOAD_GAME));
    ui_draw_panel_frame_on_view(216, 94, 296, 108, 5);
    txt_draw_centred(256, 89, txt_text(TEXT_END));
}

void dlg_player_lamps()
{
    u32 sheet = seg_u32(UI_PANEL_SHEET);
    u32 area = gfx_new_bitmap(72, 11);
    if (sheet == 0 || area == 0) {
        mem_free(area);
        return;
    }
    // Starting from the pixels already on screen keeps the gaps between the lamps intact when the
    // area goes back.
    gfx_grab_screen(area, 2, 188);
    i16 tv = game_var(GAME_VAR_TV_PICTURE_OFF) == 0 ? LAMP_ON : LAMP_OFF;
    gfx_blit_entry(gfx_sheet_entry(sheet, tv), area, 7, 0);
    for (i16 i = 1; i <= PLAYER_COUNT; ++i) {
        // Being out of the game is tested first, so it outranks being the watched channel.
        i16 lamp = player_record(i)->out_of_game != 0        ? LAMP_OUT
                   : game_var(GAME_VAR_WATCHED_CHANNEL) == i ? LAMP_ON
                                                            : LAMP_OFF;
        gfx_blit_entry(gfx_sheet_entry(sheet, lamp), area, (i16)(15 * i + 7), 0);
    }
    ui_pointer_hide();
    gfx_put_screen(area, 2, 188);
    ui_pointer_show();
    mem_free(area);
}

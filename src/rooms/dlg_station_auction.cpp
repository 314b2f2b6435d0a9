// The transmitter auction box.
#include "rooms/dlg_station_auction.h"

#include "rooms/room_station_map.h"
#include "runtime/game_vars.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_draw.h"
#include "runtime/image_fields.h"
#include "runtime/input_pointer.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "runtime/seg_init_data.h"
#include "runtime/txt_font.h"
#include "runtime/txt_format.h"
#include "runtime/txt_table.h"
#include "sim/records.h"
#include "ui/ui_popup.h"

namespace {

constexpr i16 TEXT_TRANSMITTER_VALUE = 368;
constexpr i16 TEXT_AUCTION = 369;
constexpr i16 TEXT_BID = 370;
constexpr i16 TEXT_SCRAP = 371;
constexpr i16 TEXT_THROW_AWAY = 372;
// Player numbers start at 1, so player 1's picture is entry 19 of the sheet.
constexpr i16 SPRITE_RIVAL = 18;  // + player
constexpr i16 SPRITE_SCRAP = 22;

u32 sprite(i16 i) { return gfx_sheet_entry(room_sheet(1), i); }

void draw_box()
{
    // The pointer stays hidden until the last line of this function. The loop skips a row with
    // continue and never returns, so each hide is matched by a show; an early return added here
    // would break that.
    ui_pointer_hide();
    gfx_draw_tile_frame_cells(10, 3, 29, 12, room_view(), 2);
    i16 k = game_var(GAME_VAR_SHELF_SLOT);
    // Slot 1 is entries[0]. A slot outside 1..STATION_ENTRIES shows the value 0 instead of reading
    // beyond the block's entries.
    i32 value = k >= 1 && k <= STATION_ENTRIES ? station_block(human_player())->entries[k - 1].value : 0;
    txt_draw_box_free(88, 24, txt_format(txt_text(TEXT_TRANSMITTER_VALUE), value), 18, 0);
    gfx_draw_band_on_view(10, 40, 19, 10, 3);
    txt_draw(88, 33, txt_text(TEXT_AUCTION));
    for (int r = 0; r < 2; ++r) {
        // A bid of -1 leaves the whole row out, 0 shows the rival's picture and channel name
        // without an amount, and a positive bid adds the amount.
        i32 bid = seg_i32(STATION_AUCTION_BIDS + 4u * (u32)r);
        if (bid == -1)
            continue;
        i16 y = (i16)(45 + 11 * r), rival = seg_u8(RIVAL_PLAYERS + (u32)r);
        if (rival < 1 || rival > PLAYER_COUNT)
            continue;
        gfx_blit_to_view(sprite((i16)(SPRITE_RIVAL + rival)), 88, (i16)(y + 6));
        u32 name = player_record(rival)->channel_name;
        txt_draw(90, y, name ? mem_at<char>(name) : "");
        if (bid > 0)
            txt_draw_free(128, y, txt_format(txt_text(TEXT_BID), bid));
    }
    gfx_draw_band_on_view(10, 73, 19, 10, 3);
    txt_draw(90, 66, txt_text(TEXT_SCRAP));
    gfx_blit_to_view(sprite(SPRITE_SCRAP), 88, 84);
    txt_draw(90, 77, txt_text(TEXT_THROW_AWAY));
    ui_pointer_show();
}

}  // namespace

// The popup slot is kept in the data segment between calls: mode 0 stores it, mode 1 closes that
// popup and then writes -1. Mode 2 only draws, so the box has to be open already.
void dlg_station_auction(i16 mode)
{
    if (mode == 1) {
        ui_popup_close(seg_i16(DLG_AUCTION_SLOT));
        seg_set_i16(DLG_AUCTION_SLOT, -1);
        return;
    }
    if (mode == 0)
        seg_set_i16(DLG_AUCTION_SLOT, ui_popup_open(10, 3, 29, 12, nullptr, UI_POPUP_PLAIN));
    if (mode == 0 || mode == 2)
        draw_box();
}

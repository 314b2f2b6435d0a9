// The auction's screen over the film agency: two columns of five entries, each with the price a
// new bid would cost and the bidder who leads.
#include "sim/market.h"

#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_draw.h"
#include "runtime/image_fields.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "runtime/txt_font.h"
#include "runtime/txt_format.h"
#include "sim/archive.h"
#include "sim/records.h"
#include "ui/ui_popup.h"
#include "ui/ui_widgets.h"

namespace {

constexpr int SLOT_ICONS = 0;
constexpr i16 ICON_FILM = 10;
constexpr i16 ICON_SERIES = 11;
constexpr i16 ENTRY_WIDTH = 137;
constexpr i16 ENTRY_ROWS = 19;

struct {
    i16 popup = -1;  // popup slot of the open auction box
} auction_draw_state;

i16 entry_x(int k) { return k <= 5 ? 20 : 162; }
i16 entry_y(int k) { return (i16)(13 + 19 * ((k - 1) % 5)); }

void draw_entry(int k)
{
    const AuctionEntry *e = auction_entry(k);
    i16 x = entry_x(k), y = entry_y(k);
    // The entry's place is cleared to the box's inside before it is drawn again.
    ui_draw_panel_frame_on_view((i16)(x - 2), (i16)(y - 1), (i16)(x + ENTRY_WIDTH), (i16)(y + ENTRY_ROWS - 1), 1);
    if (e->programme == 0)
        return;
    u32 icons = room_sheet(SLOT_ICONS);
    gfx_blit_to_view(gfx_sheet_entry(icons, programme_is_series(e->programme) ? ICON_SERIES : ICON_FILM), x,
                     (i16)(y + 1));
    bool pending = (e->bidder & AUCTION_RAISE_PENDING) != 0;
    i32 step = auction_bid_increment((i16)k);
    i32 cost = (i32)((u32)e->bid + (u32)step * (pending ? 2u : 1u));
    u8 leader = pending ? (u8)human_player() : e->bidder;
    u32 name = leader >= 1 && leader <= PLAYER_COUNT ? player_record(leader)->name : 0;
    char *title = archive_film_title(e->programme);
    txt_draw_free((i16)(18 + x), (i16)(y - 7), txt_format("#*14s", title));
    mem_free(mem_handle(title));
    txt_draw_free((i16)(18 + x), (i16)(y + 1), txt_format("#_7l #*8s", cost, name));
}

}  // namespace

void auction_draw_screen(i16 mode)
{
    gfx_clip_room_view();
    if (mode == 1) {
        ui_popup_close(auction_draw_state.popup);
        auction_draw_state.popup = -1;
        return;
    }
    if (mode >= 100 + 1 && mode <= 100 + MARKET_SLOTS) {
        if (auction_draw_state.popup >= 0)
            draw_entry(mode - 100);
        return;
    }
    if (mode == 0)
        auction_draw_state.popup = ui_popup_open(2, 1, 38, 14, nullptr, UI_POPUP_PLAIN);
    gfx_draw_tile_frame(16, 8, 304, 112, room_view(), 1);
    for (int k = 1; k <= MARKET_SLOTS; ++k)
        draw_entry(k);
}

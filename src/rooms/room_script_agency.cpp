// The screenplay agency's click handler: buying from the agent's desk, taking a screenplay
// bought here back out of the holdings, the door, and the agent's rebuff.
#include "rooms/room_agency.h"

#include "game/room_manager.h"
#include "rooms/room_dispatch.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_draw.h"
#include "runtime/gfx_present.h"
#include "runtime/hotspot_codes.h"
#include "runtime/image_fields.h"
#include "runtime/input_pointer.h"
#include "runtime/seg.h"
#include "runtime/txt_font.h"
#include "runtime/txt_table.h"
#include "sim/finance.h"
#include "sim/market.h"
#include "sim/records.h"
#include "sim/studio.h"
#include "ui/ui_popup.h"
#include "ui/ui_status.h"
#include "ui/ui_widgets.h"
#include "ui/ui_window.h"

#include <cstring>

namespace {

constexpr i16 CARRY_BLANK = 11;
constexpr i16 ICON_SCREENPLAY = 6;  // entry of room sheet 1
constexpr i16 BAG_KIND = 4;
constexpr i16 HOLDINGS_KEPT = 5;    // the agency hands out at most this many

// Address of the human's 16-bit holding count; the counts stand two bytes apart, one for each
// player number.
u32 holding_count_at() { return SCRIPT_HOLDING_COUNTS + 2u * (u32)human_player(); }
i16 holding_count() { return seg_i16(holding_count_at()); }

void pick_up(i16 x, i16 y)
{
    ui_carry_pick_up(16, 29, x, y, nullptr, CARRY_BLANK);
    gfx_draw_on_carry(gfx_sheet_entry(room_sheet(1), ICON_SCREENPLAY));
}

// Desk offer (1..5) holding screenplay s, 0 for none.
int desk_offer_of(i16 s)
{
    // Compares the screenplay number alone, so an offer already bought in this visit is still
    // found. Both the refund and the taking back out of the holdings depend on that.
    for (int i = 1; i <= SCRIPT_OFFER_SLOTS; ++i)
        if (script_offer(i)->script == s)
            return i;
    return 0;
}

// 1 when an offer under the point was bought.
int buy_from_desk(i16 x, i16 y)
{
    for (int k = 0; k < SCRIPT_OFFER_SLOTS; ++k) {
        // Each offer is a strip 7 pixels wide, and its lower edge rises by one pixel per step:
        // offer 1 covers x 106..112, y 35..63, and offer 5 covers x 134..140, y 35..59.
        if (x < 106 + 7 * k || x > 112 + 7 * k || y < 35 || y > 63 - k)
            continue;
        ScriptOffer *o = script_offer(k + 1);
        // A negative mark means bought in this visit; a zero screenplay means an empty place on
        // the desk.
        if (o->mark < 0 || o->script == 0)
            continue;
        if (finance_can_afford(human_player(), o->price) != 0)
            continue;  // an unaffordable offer is skipped
        seg_set_i16(ROOM_CARRIED_ITEM, o->script);
        seg_set_i16(ROOM_CARRIED_COUNT, o->episode_roles);
        pick_up((i16)(106 + 7 * k), 35);
        player_record(human_player())->money -= o->price;
        finance_add_statistic(STAT_SCREENPLAYS, o->price);
        // Taking 100 off marks the offer as bought yet keeps its old value: 3 becomes -97, and a
        // return adds 100 to give 3 again. The record itself stays until the room is left, since
        // the refund reads its price.
        o->mark = (i8)(o->mark - 100);
        market_draw_script_agency();
        ui_show_money();
        gfx_present();
        room_set_substate(SCRIPT_AGENCY_CARRY_OFFER);
        return 1;
    }
    return 0;
}

void take_from_holdings(i16 x)
{
    // Slots are 9 pixels wide from x 26: 26..34 is slot 0 and 35 begins slot 1. Truncation also
    // puts x 18..25 in slot 0.
    i16 i = (i16)((x - 26) / 9);  // truncating: x 16 and 17 give -1
    if (i < 0 || i >= holding_count() || i >= SCRIPT_HOLDING_SLOTS)
        return;
    const ScriptHolding *e = script_holding(human_player(), i);
    if (e->script <= 0)
        return;
    // Only a screenplay whose offer is still on the desk may come back out, because the refund
    // needs that offer's price.
    if (desk_offer_of(e->script) == 0) {
        ui_warning(TEXT_NO_RETURNS);
        return;
    }
    // The entry's fields are read before the entry is removed, as e points into the holdings
    // themselves.
    seg_set_i16(ROOM_CARRIED_ITEM, e->script);
    seg_set_i16(ROOM_CARRIED_COUNT, e->stage_items);
    pick_up((i16)(26 + 9 * i), 65);
    studio_history_remove(human_player(), i);
    ui_bag_panel(2, BAG_KIND);
    gfx_present();
    room_set_substate(SCRIPT_AGENCY_CARRY_HELD);
}

}  // namespace

void room_script_agency_click()
{
    i16 code = seg_i16(ROOM_CLICK_CODE);
    u16 s = room_substate();
    // The door works only with empty hands; while a screenplay is carried, the click is ignored.
    if (code == SCRIPT_AGENCY_CLICK_DOOR) {
        if (s == SCRIPT_AGENCY_IDLE) {
            room_script_agency_leave();
            room_back();
        }
        return;
    }
    if (s == SCRIPT_AGENCY_CARRY_OFFER || s == SCRIPT_AGENCY_CARRY_HELD) {
        if (code == SCRIPT_AGENCY_CLICK_DESK) {
            room_script_agency_return_script();
        } else if (code == SCRIPT_AGENCY_CLICK_HOLDINGS) {
            // With 4 held, the fifth still goes in; with 5 held, the screenplay stays on the
            // pointer.
            if (holding_count() > HOLDINGS_KEPT - 1)
                ui_warning(TEXT_BAG_FULL);
            else
                room_script_agency_drop_to_bag();
        }
        return;
    }
    if (s != SCRIPT_AGENCY_IDLE)
        return;
    i16 x = input_hotspot_x(), y = input_hotspot_y();
    // The desk is tested by pointer position before the click code is looked at, so a purchase
    // ends the click here.
    if (buy_from_desk(x, y))
        return;
    if (code == SCRIPT_AGENCY_CLICK_HOLDINGS)
        take_from_holdings(x);
    else if (code == SCRIPT_AGENCY_CLICK_AGENT)
        room_set_substate(SCRIPT_AGENCY_AGENT);
}

// Undoes a purchase, whether the screenplay comes straight from the desk or out of the holdings:
// the mark, the money and the statistic are all reversed.
void room_script_agency_return_script()
{
    ui_carry_drop();
    int k = desk_offer_of(seg_i16(ROOM_CARRIED_ITEM));
    if (k != 0) {
        ScriptOffer *o = script_offer(k);
        o->mark = (i8)(o->mark + 100);
        player_record(human_player())->money += o->price;
        finance_add_statistic(STAT_SCREENPLAYS, -o->price);
    }
    market_draw_script_agency();
    ui_show_money();
    gfx_present();
    room_set_substate(SCRIPT_AGENCY_IDLE);
}

void room_script_agency_drop_to_bag()
{
    // The new entry goes behind the last one, and the count rises only once it is filled. No money
    // moves, as the price was paid at pick-up.
    i16 n = holding_count();
    if (n >= 0 && n < SCRIPT_HOLDING_SLOTS) {
        ScriptHolding *e = script_holding(human_player(), n);
        e->script = seg_i16(ROOM_CARRIED_ITEM);
        e->stage_items = (u8)(seg_i16(ROOM_CARRIED_COUNT) & 0xFF);
        e->next_episode = 1;
        seg_set_i16(holding_count_at(), (i16)(n + 1));
    }
    ui_carry_drop();
    ui_bag_panel(2, BAG_KIND);
    gfx_present();
    room_set_substate(SCRIPT_AGENCY_IDLE);
}

void room_script_agency_leave()
{
    // Makes the visit's purchases final: the emptied offers can no longer be refunded. This
    // precedes the market's refresh, which therefore meets them as empty places.
    for (int i = 1; i <= SCRIPT_OFFER_SLOTS; ++i)
        if (script_offer(i)->mark < 0)
            std::memset(script_offer(i), 0, sizeof(ScriptOffer));
    ui_bag_panel(1, BAG_KIND);
    gfx_present();
    market_refresh_script_agency();
}

void dlg_agency_rebuff(i16 mode)
{
    ui_window_box_std(mode, UI_BOX_AGENCY_REBUFF);
    // Closing needs only the window call above; the text is drawn in the other modes.
    if (mode == DLG_CLOSE)
        return;
    txt_draw_box(20, 20, txt_text(TEXT_AGENCY_REBUFF), 13, TXT_BREAK_AT_BLANKS);
}

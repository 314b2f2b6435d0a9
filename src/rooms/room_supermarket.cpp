// The supermarket's click handler (the clerk, his menu, the present catalogue, the present
// slot and the shelves) and the sweetheart's (her greeting, the master key, the presents).
#include "rooms/room_shop.h"

#include "game/game_pending.h"
#include "game/intro.h"
#include "game/room_anim.h"
#include "game/room_manager.h"
#include "rooms/dlg_speech.h"
#include "rooms/room_agency.h"
#include "rooms/room_dispatch.h"
#include "runtime/game_vars.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_draw.h"
#include "runtime/gfx_present.h"
#include "runtime/hotspot_codes.h"
#include "runtime/image_fields.h"
#include "runtime/input_pointer.h"
#include "runtime/seg.h"
#include "runtime/txt_table.h"
#include "sim/finance.h"
#include "sim/records.h"
#include "sim/studio.h"
#include "ui/ui_popup.h"
#include "ui/ui_status.h"
#include "ui/ui_widgets.h"
#include "ui/ui_window.h"

namespace {

constexpr i16 CARRY_BLANK = 11;
constexpr i16 BAG_SUPERMARKET = 6;
constexpr i16 BAG_SWEETHEART = 7;
constexpr i16 KEY_AFFECTION = 19;     // above this she hands over the master key
constexpr i16 FULL_AFFECTION = 100;
constexpr i16 VALUE_KEPT_PERCENT = 70;

// Each player has one signed byte here, reached by the player number. A marked purchase is stored
// in it too, so PRESENT_BOUGHT_MARK plus the highest present number must not exceed 127.
u32 slot_at() { return CARRIED_PRESENT + (u32)human_player(); }
i16 slot_present() { return seg_i8(slot_at()); }
void set_slot_present(i16 v) { seg_set_i8(slot_at(), (i8)v); }
i16 carried() { return seg_i16(ROOM_CARRIED_ITEM); }
PlayerRecord *human() { return player_record(human_player()); }

// The present's number without the mark of a purchase in this visit.
i16 present_number(i16 v) { return v > PRESENT_BOUGHT_MARK ? (i16)(v - PRESENT_BOUGHT_MARK) : v; }
bool is_present(i16 h) { return h >= 1 && h <= PRESENT_COUNT; }

// The present's picture from the sheet slot rides on the pointer, held at its centre.
void pick_up_present(u32 sheet, i16 h)
{
    ui_carry_pick_up(32, 24, (i16)(input_hotspot_x() - 16), (i16)(input_hotspot_y() - 12), nullptr,
                     CARRY_BLANK);
    gfx_draw_on_carry(gfx_sheet_entry(sheet, h));
}

// The catalogue place under the point: presents 1..5 in the upper row, 6..10 below; 0 for none.
i16 catalogue_present(i16 x, i16 y)
{
    // The rows are 24 pixels high, and the strip between them, y 40 to 51, belongs to neither. The
    // test for x below 96 is needed because the division truncates towards zero: x 60 would
    // otherwise count as column 0.
    i16 row = y >= 16 && y <= 39 ? 0 : y >= 52 && y <= 75 ? 1 : -1;
    if (row < 0 || x < 96)
        return 0;
    // Columns start every 40 pixels but are only 32 wide. The point (180, 60) gives c = 2 in the
    // lower row, so present 8; x 170 gives c = 1, whose last pixel is 167, and so hits the gap.
    i16 c = (i16)((x - 96) / 40);
    if (c > 4 || x > 127 + 40 * c)
        return 0;
    return (i16)(5 * row + c + 1);
}

// The first of the human's lists whose episode is not complete, else the first.
i16 first_open_list(i16 n)
{
    // The count is read from game data, so the loop is also bounded by the number of slots.
    for (i16 i = 0; i < n && i < SHOPPING_LIST_SLOTS; ++i) {
        const ShoppingList *l = shopping_list(human_player(), i);
        if (script_episode_complete(l->script, l->episode) == 0)
            return i;
    }
    return 0;
}

void open_shopping_list()
{
    i16 n = seg_i16(SHOPPING_LIST_COUNTS + 2u * (u32)human_player());
    // Without a list only the warning appears; the clerk's menu and its sub-state stay as they
    // are.
    if (n <= 0) {
        room_animate(2);
        ui_warning(TEXT_NO_SHOPPING_LIST);
        return;
    }
    // The selection has to be in place before room_enter. The menu is closed and the sub-state
    // reset first too, so the supermarket is not left behind with its menu still active.
    game_var_set(GAME_VAR_SHOPPING_FIRST_ROLE, 0);
    game_var_set(GAME_VAR_SHOPPING_LIST, first_open_list(n));
    game_var_set(GAME_VAR_SHOPPING_CHOOSING, 1);
    game_var_set(GAME_VAR_SHOPPING_FIRST_CANDIDATE, 0);
    dlg_supermarket_menu(DLG_CLOSE);
    room_set_substate(SUPERMARKET_IDLE);
    room_enter(ROOM_SHOPPING_LIST);
}

void catalogue_click(i16 code)
{
    // A click on an empty slot falls through to the catalogue test, which goes by the pointer
    // position and not by the code.
    if (code == SUPERMARKET_CLICK_SLOT && slot_present() != 0) {
        i16 v = slot_present();
        // The raw value is carried, mark included, so that a purchase put in the slot and taken
        // out again can still be refunded. Only the picture needs the plain number.
        seg_set_i16(ROOM_CARRIED_ITEM, v);
        pick_up_present(room_sheet(3), present_number(v));
        room_set_substate(SUPERMARKET_CARRY_SLOT);
        game_var_set(GAME_VAR_INFOBOX_REFRESH, 1);
        set_slot_present(0);
        ui_bag_panel(2, BAG_SUPERMARKET);
        gfx_present();
        return;
    }
    i16 h = catalogue_present(input_hotspot_x(), input_hotspot_y());
    if (h == 0)
        return;
    const PresentRecord *r = present_record(h);
    // Here 0 lets the purchase go ahead; any other result ends the click before money, pointer or
    // sub-state change.
    if (finance_can_afford(human_player(), r->price) != 0)
        return;
    // The price is paid on picking up, not on reaching the slot. The added mark is what
    // room_supermarket_return_item later recognises as refundable.
    seg_set_i16(ROOM_CARRIED_ITEM, (i16)(PRESENT_BOUGHT_MARK + h));
    human()->money -= r->price;
    pick_up_present(room_sheet(3), h);
    room_set_substate(SUPERMARKET_CARRY_BOUGHT);
    game_var_set(GAME_VAR_INFOBOX_REFRESH, 1);
    ui_show_money();
}

void give_present()
{
    PlayerRecord *r = human();
    i16 h = present_number(carried());
    if (!is_present(h))
        return;
    // The winning present bypasses the affection arithmetic. Below full affection it is refused
    // and stays on the pointer in SWEETHEART_CARRY, so the human can still put it back in the
    // slot.
    if (h == PRESENT_WINNING) {
        if (r->affection < FULL_AFFECTION) {
            dlg_speech_box(DLG_OPEN, txt_copy(TEXT_PRICE_REFUSED));
            return;
        }
        ui_carry_drop();
        room_set_substate(SWEETHEART_IDLE);
        game_closing_sequence();
        return;
    }
    ui_carry_drop();
    room_set_substate(SWEETHEART_IDLE);
    PresentRecord *p = present_record(h);
    if (h == PRESENT_NO_LOSS) {
        r->affection = 0;
    } else {
        // She gains the present's current value first, and only then does that value shrink for
        // the next time. A value of 10 goes to 7, then 4, then 2, since the division truncates.
        // The record is looked up by present alone, so the loss does not depend on who gives it
        // next.
        r->affection = (i16)(r->affection + p->value);
        p->value = (i8)(p->value * VALUE_KEPT_PERCENT / 100);
    }
    p->given = (u8)(p->given + 1);
    // Affection cannot exceed the image after a present: 40 plus 10 with an image of 45 ends at
    // 45. If the image has dropped below the old affection, a present can even lower it. Reaching
    // FULL_AFFECTION this way therefore takes an image of at least 100.
    if (r->affection > r->image)
        r->affection = r->image;
    ui_bag_panel(1, BAG_SWEETHEART);
    dlg_sweetheart_panel();
    gfx_present();
    ui_draw_affection_bar();
    dlg_speech_box(DLG_OPEN, txt_copy(h == PRESENT_NO_LOSS ? TEXT_SCOLDS : TEXT_SPEECHLESS));
}

void greet()
{
    i16 h = human_player();
    // An affection of exactly 19 still gets the ordinary greeting. The key speech leaves the
    // sub-state idle, whereas the greeting uses up the next click to close itself.
    if (human()->affection <= KEY_AFFECTION || game_flag(h, 0) != 0) {
        dlg_sweetheart_greeting(DLG_OPEN);
        room_set_substate(SWEETHEART_GREETING);
        return;
    }
    dlg_speech_box(DLG_OPEN, txt_copy(TEXT_MASTER_KEY));
    game_flag(h, 1);
}

}  // namespace

void room_supermarket_click()
{
    i16 code = seg_i16(ROOM_CLICK_CODE);
    switch (room_substate()) {
    case SUPERMARKET_IDLE:
        if (code == SUPERMARKET_CLICK_CLERK) {
            // No case below handles SUPERMARKET_CLERK, so further clicks have no effect here until
            // the sub-state changes.
            room_set_substate(SUPERMARKET_CLERK);
            room_animate(2);
        }
        break;
    case SUPERMARKET_MENU:
        if (code == SUPERMARKET_CLICK_PRESENTS) {
            room_set_substate(SUPERMARKET_CATALOGUE);
            dlg_supermarket_menu(DLG_CLOSE);
            dlg_present_catalogue(DLG_OPEN);
            ui_bag_panel(0, BAG_SUPERMARKET);
            gfx_present();
        } else if (code == SUPERMARKET_CLICK_EQUIPMENT) {
            open_shopping_list();
        }
        break;
    case SUPERMARKET_CATALOGUE: catalogue_click(code); break;
    case SUPERMARKET_CARRY_BOUGHT:
    case SUPERMARKET_CARRY_SLOT:
        if (code == SUPERMARKET_CLICK_SLOT) {
            // The slot holds a single present. When it is occupied the carried one stays on the
            // pointer and nothing is overwritten.
            if (slot_present() != 0)
                ui_warning(TEXT_PRESENT_HELD);
            else
                room_supermarket_keep_present();
        } else if (code == SUPERMARKET_CLICK_SHELVES) {
            room_supermarket_return_item();
        }
        break;
    default: break;
    }
}

void room_supermarket_keep_present()
{
    // The value is stored with its purchase mark, which keeps the refund possible after it is
    // taken out again.
    set_slot_present(carried());
    ui_carry_drop();
    room_set_substate(SUPERMARKET_CATALOGUE);
    ui_bag_panel(2, BAG_SUPERMARKET);
    gfx_present();
}

// Only a purchase of this visit is refunded; a present from an earlier visit is simply gone.
void room_supermarket_return_item()
{
    i16 v = carried();
    // The refund equals the price catalogue_click took, so buying and returning leaves the money
    // unchanged.
    if (v > PRESENT_BOUGHT_MARK && is_present(present_number(v)))
        human()->money += present_record(present_number(v))->price;
    ui_carry_drop();
    room_set_substate(SUPERMARKET_CATALOGUE);
    ui_show_money();
}

void room_sweetheart_click()
{
    i16 code = seg_i16(ROOM_CLICK_CODE);
    switch (room_substate()) {
    case SWEETHEART_IDLE:
        if (code == SWEETHEART_CLICK_HER) {
            greet();
        } else if (code == SWEETHEART_CLICK_SLOT && slot_present() != 0) {
            // The slot must be copied before it is cleared; from then on carried() is the only
            // place that holds the present, and the picture is chosen from it.
            seg_set_i16(ROOM_CARRIED_ITEM, slot_present());
            set_slot_present(0);
            pick_up_present(room_sheet(0), present_number(carried()));
            ui_bag_panel(2, BAG_SWEETHEART);
            gfx_present();
            room_set_substate(SWEETHEART_CARRY);
        }
        break;
    case SWEETHEART_GREETING:
        // Any click closes the greeting, whatever it hits, and does nothing else.
        dlg_sweetheart_greeting(DLG_CLOSE);
        room_set_substate(SWEETHEART_IDLE);
        break;
    case SWEETHEART_CARRY:
        if (code == SWEETHEART_CLICK_SLOT)
            room_sweetheart_keep_present();
        else if (code == SWEETHEART_CLICK_HER)
            give_present();
        break;
    default: break;
    }
}

void room_sweetheart_keep_present()
{
    set_slot_present(carried());
    ui_carry_drop();
    room_set_substate(SWEETHEART_IDLE);
    ui_bag_panel(2, BAG_SWEETHEART);
    gfx_present();
}

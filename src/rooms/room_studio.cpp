// The studio's click handler: booking a screenplay from the holdings, taking it out or swapping
// it, throwing one away, and the production manager's menu with the shopping lists, the
// critique and the start of the production.
#include "rooms/room_studio.h"

#include "game/room_anim.h"
#include "game/room_manager.h"
#include "rooms/room_agency.h"
#include "rooms/room_dispatch.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_draw.h"
#include "runtime/gfx_present.h"
#include "runtime/hotspot_codes.h"
#include "runtime/image_fields.h"
#include "runtime/input_pointer.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "runtime/txt_font.h"
#include "runtime/txt_format.h"
#include "runtime/txt_table.h"
#include "sim/records.h"
#include "sim/studio.h"
#include "ui/ui_popup.h"
#include "ui/ui_widgets.h"
#include "ui/ui_window.h"

namespace {

constexpr i16 TEXT_STUDIO_TOO_SMALL = 62;
constexpr i16 TEXT_NO_SCREENPLAY = 66;
constexpr i16 TEXT_NOT_YET_SHOWN = 68;
constexpr i16 TEXT_MENU = 141;
constexpr i16 TEXT_TODAY = 206;
constexpr i16 TEXT_TOMORROW = 207;
constexpr i16 TEXT_NOT_ALL_BOUGHT = 241;
constexpr i16 TEXT_IN_PROGRESS = 242;
constexpr i16 TEXT_NO_PRODUCTION = 243;
constexpr i16 TEXT_DAY_AFTER = 274;
constexpr i16 CARRY_BLANK = 11;
constexpr i16 ICON_SCREENPLAY = 2;      // entry of room sheet 0
constexpr i16 ICON_EPISODE = 8;         // entry of room sheet 0
constexpr i16 BAG_KIND = 5;
constexpr i16 HOLDINGS_X = 250;
// The holdings keep five screenplays, as the screenplay agency and a release do: the panel
// shows five and its cells reach no further.
constexpr i16 HOLDINGS_KEPT = 5;
constexpr i16 CELL = 9;
constexpr i16 SCRIPT_PLACE_X = 248;
constexpr i16 SCRIPT_PLACE_Y = 83;
constexpr u8 SCRIPT_USED = 99;

i16 shown() { return game_var(GAME_VAR_STUDIO_SHOWN); }
StudioRecord *studio()
{
    i16 s = shown();
    return studio_record(s >= 1 && s <= STUDIO_COUNT ? s : 0);
}
bool valid_shown() { return shown() >= 1 && shown() <= STUDIO_COUNT; }
i16 human_id() { return human_player(); }
u32 holding_count_at() { return SCRIPT_HOLDING_COUNTS + 2u * (u32)human_id(); }
i16 holding_count() { return seg_i16(holding_count_at()); }
i16 carried() { return seg_i16(ROOM_CARRIED_ITEM); }
i16 carried_episode() { return seg_i16(ROOM_CARRIED_COUNT); }

void pick_up(i16 x, i16 y)
{
    ui_carry_pick_up(16, 29, x, y, nullptr, CARRY_BLANK);
    gfx_draw_on_carry(gfx_sheet_entry(room_sheet(0), ICON_SCREENPLAY));
}

// "Production in progress. It'll end ... at ...:00 o'clock" for the studio's running production.
char *progress_text(const StudioRecord *st)
{
    i16 days = (i16)(st->done_day - seg_i16(GAME_DAY));
    i16 word = days == 0 ? TEXT_TODAY : days == 1 ? TEXT_TOMORROW : TEXT_DAY_AFTER;
    return txt_format(txt_text(TEXT_IN_PROGRESS), txt_text(word), (i16)(st->done_hour % 24));
}

// A busy studio keeps its screenplay: taking it out would leave a running production nothing
// to deliver, and a finished own production, busy until its film has aired, could no longer be
// found by the screenplay and freed. The human is told when it ends, or that the film waits.
bool production_runs()
{
    const StudioRecord *st = studio();
    if (!valid_shown() || (st->done_day == 0 && st->busy == 0))
        return false;
    if (st->done_day == 0) {
        ui_warning(TEXT_NOT_YET_SHOWN);
        return true;
    }
    char *t = progress_text(st);
    ui_warning_string(t);
    mem_free(mem_handle(t));
    return true;
}

void take_from_holdings(i16 x)
{
    i16 i = (i16)((x - HOLDINGS_X) / CELL);  // truncating: x 240 and 241 give -1
    if (i < 0 || i >= holding_count() || i >= SCRIPT_HOLDING_SLOTS)
        return;
    const ScriptHolding *h = script_holding(human_id(), i);
    if (h->script <= 0)
        return;
    seg_set_i16(ROOM_CARRIED_ITEM, h->script);
    seg_set_i16(ROOM_CARRIED_COUNT, h->next_episode == 0 ? (i16)1 : h->next_episode);
    pick_up((i16)(HOLDINGS_X + CELL * i), 25);
    studio_history_remove(human_id(), i);
    ui_bag_panel(2, BAG_KIND);
    gfx_present();
    room_set_substate(STUDIO_CARRY_HELD);
}

void carrying_click(i16 code)
{
    if (code == STUDIO_CLICK_BIN) {
        i16 s = carried();
        if (s >= 1 && s <= SCRIPT_COUNT)
            script_record(s)->state = SCRIPT_USED;
        ui_carry_drop();
        room_set_substate(STUDIO_IDLE);
    } else if (code == STUDIO_CLICK_HOLDINGS) {
        if (holding_count() >= HOLDINGS_KEPT) {
            ui_warning(TEXT_BAG_FULL);
            return;
        }
        room_studio_drop_to_bag();
        room_set_substate(STUDIO_IDLE);
    } else if (code == STUDIO_CLICK_SCRIPT_PLACE && valid_shown()) {
        if (script_count_cast_roles(carried()) > (i8)studio()->size)
            ui_warning(TEXT_STUDIO_TOO_SMALL);
        else if (!production_runs())
            room_studio_swap_script();
    }
}

// The human's newest shopping list for the studio's screenplay goes; the studio counts one less.
void discard_list()
{
    StudioRecord *st = studio();
    if (st->lists < st->episode || st->lists == 0)
        return;
    i16 p = human_id();
    for (i16 k = (i16)(seg_i16(SHOPPING_LIST_COUNTS + 2u * (u32)p) - 1); k >= 0; --k) {
        if (k < SHOPPING_LIST_SLOTS && shopping_list(p, k)->script == st->script) {
            studio_shopping_list_remove(p, k);
            break;
        }
    }
    st->lists = (u8)(st->lists - 1);
    dlg_studio_menu(DLG_REDRAW);
}

void start()
{
    StudioRecord *st = studio();
    if (st->script == 0) {
        ui_warning(TEXT_NO_SCREENPLAY);
        return;
    }
    if (st->lists < st->episode) {
        ui_warning(TEXT_NO_PRODUCTION);
        return;
    }
    if (script_episode_complete(st->script, st->episode) == 0) {
        ui_warning(TEXT_NOT_ALL_BOUGHT);
        return;
    }
    if (studio_start_production(shown()) != 1)
        return;
    dlg_studio_menu(DLG_CLOSE);
    char *t = progress_text(st);
    ui_message(t);
    mem_free(mem_handle(t));
    seg_set_i16(ROOM_CURRENT, ROOM_POPUP_STUDIO);
    room_set_substate(STUDIO_IDLE);
    room_animate(2);
}

void menu_click(i16 code)
{
    if (!valid_shown())
        return;
    switch (code) {
    case STUDIO_CLICK_NEW_LIST:
        if (studio_new_shopping_list(shown()) == 1)
            dlg_studio_menu(DLG_REDRAW);
        break;
    case STUDIO_CLICK_DISCARD_LIST: discard_list(); break;
    case STUDIO_CLICK_START: start(); break;
    case STUDIO_CLICK_CRITIQUE: room_studio_critique(); break;
    default: break;
    }
}

}  // namespace

void room_studio_click()
{
    i16 code = seg_i16(ROOM_CLICK_CODE);
    switch (room_substate()) {
    case STUDIO_IDLE:
        if (!valid_shown())
            return;
        if (code == STUDIO_CLICK_MENU && studio()->script != 0) {
            dlg_studio_menu(DLG_OPEN);
            room_set_substate(STUDIO_MENU);
        } else if (code == STUDIO_CLICK_HOLDINGS) {
            take_from_holdings(input_hotspot_x());
        } else if (code == STUDIO_CLICK_SCRIPT_PLACE && studio()->script != 0 && !production_runs()) {
            room_studio_take_script();
            room_set_substate(STUDIO_CARRY_BOOKED);
        }
        break;
    case STUDIO_CARRY_HELD:
    case STUDIO_CARRY_BOOKED: carrying_click(code); break;
    case STUDIO_MENU: menu_click(code); break;
    default: break;  // the critique waits for Escape
    }
}

void room_studio_drop_to_bag()
{
    i16 n = holding_count();
    // A click refuses beyond five places; Escape puts back what came from the holdings.
    if (n >= 0 && n < SCRIPT_HOLDING_SLOTS) {
        ScriptHolding *h = script_holding(human_id(), n);
        h->script = carried();
        // The stage items are those of the screenplay now in the place, not what an earlier
        // entry left there.
        h->stage_items = (u8)script_count_cast_roles(carried());
        h->next_episode = carried_episode();
        seg_set_i16(holding_count_at(), (i16)(n + 1));
    } else if (carried() >= 1 && carried() <= SCRIPT_COUNT) {
        // No place left (only Escape gets here with full holdings): the screenplay goes back
        // to the agency rather than vanish.
        script_record(carried())->state = 0;
    }
    ui_carry_drop();
    ui_bag_panel(2, BAG_KIND);
    gfx_present();
}

void room_studio_drop_to_studio()
{
    // Escape after a swap: the studio holds the other screenplay now, so the carried one goes
    // to the holdings, where that one came from.
    if (valid_shown() && studio()->script != 0) {
        room_studio_drop_to_bag();
        return;
    }
    if (valid_shown()) {
        StudioRecord *st = studio();
        st->script = carried();
        st->episode = (u8)(carried_episode() & 0xFF);
        st->lists = (u8)(st->episode - 1);
    }
    ui_carry_drop();
    studio_draw_props();
    ui_bag_panel(2, BAG_KIND);
    gfx_present();
}

void room_studio_take_script()
{
    StudioRecord *st = studio();
    seg_set_i16(ROOM_CARRIED_ITEM, st->script);
    seg_set_i16(ROOM_CARRIED_COUNT, st->episode == 0 ? (i16)1 : (i16)st->episode);
    studio_cancel_booking(shown());
    pick_up((i16)(input_hotspot_x() - 15), (i16)(input_hotspot_y() - 4));
    st->script = 0;
    if (u32 saved = room_sheet(3))
        gfx_put_on_view(saved, SCRIPT_PLACE_X, SCRIPT_PLACE_Y);
    gfx_present();
}

void room_studio_swap_script()
{
    StudioRecord *st = studio();
    i16 old = st->script;
    if (old != 0) {
        seg_set_i16(STUDIO_SWAPPED_SCRIPT, old);
        seg_set_i16(STUDIO_SWAPPED_EPISODE, st->episode == 0 ? (i16)1 : (i16)st->episode);
        studio_cancel_booking(shown());
    }
    room_studio_drop_to_studio();
    if (old == 0) {
        room_set_substate(STUDIO_IDLE);
        return;
    }
    seg_set_i16(ROOM_CARRIED_ITEM, seg_i16(STUDIO_SWAPPED_SCRIPT));
    seg_set_i16(ROOM_CARRIED_COUNT, seg_i16(STUDIO_SWAPPED_EPISODE));
    pick_up((i16)(input_hotspot_x() - 15), (i16)(input_hotspot_y() - 4));
    gfx_present();
    room_set_substate(STUDIO_CARRY_BOOKED);
}

void dlg_studio_menu(i16 mode)
{
    ui_window_box_std(mode, UI_BOX_STUDIO_MENU);
    if (mode == DLG_CLOSE)
        return;
    const UiBox &b = UI_BOX_STUDIO_MENU;
    gfx_draw_tile_frame_cells(b.x1, b.y1, b.x2, b.y2, room_view(), 1);
    gfx_draw_band_on_view(11, 27, 20, 9, 3);
    for (i16 k = 0; k < 4; ++k)
        gfx_draw_band_on_view(11, (i16)(36 + 8 * k), 20, 8, (i16)(1 + k % 2));
    gfx_draw_band_on_view(11, 68, 20, 9, 1);
    txt_draw_box(96, 20, txt_text(TEXT_MENU), 19, TXT_BREAK_AT_BLANKS);
    if (valid_shown()) {
        const StudioRecord *st = studio();
        u32 marker = gfx_sheet_entry(room_sheet(0), ICON_EPISODE);
        for (i16 i = st->episode; i <= st->lists && i <= 10; ++i)
            gfx_blit_to_view(marker, (i16)(216 + 2 * i), (i16)(44 + 4 * (i - st->episode)));
    }
    gfx_present();
}

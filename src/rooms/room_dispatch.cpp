// Click dispatch, the pause screen and the room keys.
#include "rooms/room_dispatch.h"

#include "game/building_figures.h"
#include "game/building_model.h"
#include "game/room_manager.h"
#include "rooms/dlg_new_game.h"
#include "rooms/room_board.h"
#include "rooms/room_building.h"
#include "rooms/room_boss.h"
#include "rooms/room_keys.h"
#include "rooms/room_lift_panel.h"
#include "rooms/room_office.h"
#include "rooms/room_planner.h"
#include "rooms/room_porter.h"
#include "rooms/room_save_load.h"
#include "rooms/room_title.h"
#include "runtime/clock.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_draw.h"
#include "runtime/gfx_present.h"
#include "runtime/gfx_sheet.h"
#include "runtime/input.h"
#include "runtime/input_pointer.h"
#include "runtime/seg.h"
#include "runtime/seg_init_data.h"
#include "runtime/txt_font.h"
#include "runtime/txt_table.h"
#include "sim/day.h"
#include "sim/day_monitor.h"
#include "sim/records.h"
#include "ui/ui_status.h"

namespace {

constexpr i8 ESTATE_CODE_RENTAL = 39;
constexpr i16 TEXT_PAUSE = 289;
constexpr i16 VIEW_LAST_ROW = 119;
constexpr i16 STATUS_LINE_X8 = UI_STATUS_X / 8;
// The letter keys are counted from KEY_A, which holds as long as their codes run in alphabetical
// order: C is A + 2, J is A + 9 and X is A + 23.
constexpr i16 KEY_C = KEY_A + 2;
constexpr i16 KEY_J = KEY_A + 9;
constexpr i16 KEY_X = KEY_A + 23;

// The TV-picture switch and the three player buttons left of the clock; the lamps are redrawn
// after either.
void status_switch_click()
{
    if (input_pointer_in_rect(23, 185, 37, 200)) {
        // With the planner's options open the value goes through the slider there. Elsewhere it is
        // flipped by taking it from 30, so 0 becomes 30 and 30 becomes 0; any other value would
        // not settle on the two ends.
        if (room_current() == ROOM_PLANNER && room_substate() == PLANNER_OPTIONS)
            room_option_slide(GAME_VAR_TV_PICTURE_OFF, 128, 60);
        else
            game_var_set(GAME_VAR_TV_PICTURE_OFF, (i16)(30 - game_var(GAME_VAR_TV_PICTURE_OFF)));
        room_apply_tv_picture();
    } else {
        // x 38..52 watches player 1, 53..67 player 2, 68..82 player 3.
        i16 p = (i16)((input_hotspot_x() - 38) / 15 + 1);
        // At x 82 the division gives 44 / 15 + 1 = 3, the last player. A player who is out of the
        // game cannot be watched, so his button changes nothing.
        if (player_record(p)->out_of_game == 0) {
            game_var_set(GAME_VAR_WATCHED_CHANNEL, p);
            if (game_var(GAME_VAR_TV_PICTURE_OFF) == 0)
                broadcast_update_monitor();
            game_var_set(GAME_VAR_PANEL_REDRAW, 1);
            game_var_set(GAME_VAR_INFOBOX_REFRESH, 1);
        }
    }
    dlg_player_lamps();
}

// A click below the room view, or the pause key's request. No room handler follows.
void status_panel_click()
{
    // A pending request skips the switch and player buttons, so the pause key works wherever the
    // pointer happens to be.
    i16 request = game_var(GAME_VAR_PAUSE_REQUEST);
    if (request == 0 && input_pointer_in_rect(23, 185, 82, 200)) {
        status_switch_click();
        return;
    }
    if (request != 0 || input_pointer_in_rect(153, 181, 193, 189)) {
        if (room_pause_allowed())
            room_pause_enter();
    }
}

// The building takes clicks only while the human's figure stands or walks.
void building_click()
{
    const FigureRecord *f = building_figure(seg_i16(BUILDING_HUMAN_FIGURE));
    if (f->substate <= 1 && f->action <= 1)
        room_building_click();
}

// Handlers rely on room_dispatch_click having stored ROOM_CLICK_CODE first; some, like the notice
// board, test the hit point themselves instead.
void room_handler_click(i16 room)
{
    switch (room) {
    case 0: building_click(); break;
    case ROOM_OFFICE: room_office_click(); break;
    case 2: room_news_click(); break;
    case ROOM_BOSS: room_boss_click(); break;
    case 4: room_archive_click(); break;
    case 5: room_studio_click(); break;
    case 8: room_film_agency_click(); break;
    case 9: room_script_agency_click(); break;
    case ROOM_ESTATE_AGENT:
        if (seg_i16(ROOM_CLICK_CODE) == ESTATE_CODE_RENTAL)
            room_enter(ROOM_STUDIO_RENTAL);
        break;
    case 11: room_ad_agency_click(); break;
    case 12: room_supermarket_click(); break;
    case 13: room_board_click(); break;
    case 14: room_sweetheart_click(); break;
    case 25: room_station_map_click(); break;
    case ROOM_PLANNER: room_planner_click(); break;
    case ROOM_SAVE_LOAD: room_save_load_click(); break;
    case 61: room_lift_panel_click(); break;
    case ROOM_STUDIO_RENTAL: room_rental_click(); break;
    case 63: room_shopping_list_click(); break;
    case 64: room_porter_click(); break;
    case ROOM_TITLE: room_title_click(); break;
    default: break;  // rooms without clicks, and the popups that only Escape closes
    }
}

}  // namespace

// Returns the code of the first table row that fits, so where rectangles overlap the earlier row
// wins; 0 means no hotspot. Rows for the owner only are passed over in another player's room
// unless ignore_owner is 1.
i16 room_find_hotspot(i16 ignore_owner)
{
    i16 room = room_current();
    i16 substate = (i16)room_substate();
    i16 owner_ok = human_player() == game_var(GAME_VAR_ROOM_OWNER) || ignore_owner == 1;
    // The hover test asks on every pass: the hit point is taken once and the room, which rules
    // out most rows, is compared before the rectangle (the tests have no side effects).
    i16 x = input_hotspot_x(), y = input_hotspot_y();
    for (int row = 0; row < HOTSPOT_COUNT; ++row) {
        // Rows are 12 bytes apart, so row 3 starts 36 bytes into the table; HotspotEntry must keep
        // that size and layout.
        const HotspotEntry *e = seg_at<HotspotEntry>(HOTSPOT_TABLE + 12u * (u32)row);
        if (e->room != room)
            continue;
        if (!input_point_in_rect(x, y, e->x1, e->y1, e->x2, e->y2))
            continue;
        // A row with sub-state -1 counts in every sub-state of its room.
        if (e->substate != substate && e->substate != -1)
            continue;
        if (e->owner_only != 0 && !owner_ok)
            continue;
        return e->code;
    }
    return 0;
}

// The order of the tests matters: the pause screen takes any click, popups close next, then the
// status panel, and only what is left reaches the room. A pause request passes over the popup
// cases so that it is not spent on closing one.
void room_dispatch_click()
{
    // Kept as a segment offset, not a pointer: records are 23 bytes each, so player 2's lies 46
    // bytes past PLAYER_RECORDS.
    seg_set_u32(ROOM_PLAYER_RECORD, PLAYER_RECORDS + 23u * (u32)human_player());
    seg_set_i16(ROOM_CLICK_CODE, room_find_hotspot(0));
    i16 room = room_current();
    i16 request = game_var(GAME_VAR_PAUSE_REQUEST);
    if (room == ROOM_PAUSE) {
        room_pause_leave();
        return;
    }
    if (room == ROOM_CLOSING && request == 0) {
        clock_unfreeze();
        room_back();
        return;
    }
    if ((room == ROOM_POPUP_WARNING || room == ROOM_POPUP_LEAVE) && request == 0) {
        room_back();
        return;
    }
    // Row 119 still belongs to the room, row 120 to the status panel.
    if (input_hotspot_y() > VIEW_LAST_ROW || request != 0) {
        status_panel_click();
        return;
    }
    room_handler_click(room);
}

// Refusing a pause within the pause keeps PAUSE_SAVED_SECONDS from being overwritten by a second
// entry.
i16 room_pause_allowed()
{
    return room_current() != ROOM_PAUSE && seg_i16(GAME_SIM_HOLD) == 0;
}

void room_pause_enter()
{
    game_var_set(GAME_VAR_PAUSE_REQUEST, 0);
    room_enter(ROOM_PAUSE);
    // The clock is stopped before the seconds are read, so that the time played up to now is
    // folded into the value kept for room_pause_leave.
    clock_stop();
    seg_set_i32(PAUSE_SAVED_SECONDS, seg_i32(GAME_SECONDS_ACC));
    clock_restart();
    ui_pointer_hide();
    u32 line = seg_u32(UI_STATUS_BITMAP);
    u32 background = seg_u32(UI_STATUS_BACKGROUND);
    // Without both bitmaps only the pause text is missing; the game is paused all the same.
    if (line != 0 && background != 0) {
        // The background goes in first to wipe the old status text, and the finished line is then
        // put on the screen in one go.
        gfx_copy_bitmap(background, line, 0, 0);
        txt_draw_centred_on(21, -6, txt_text(TEXT_PAUSE), line);
        gfx_put_screen(line, STATUS_LINE_X8, UI_STATUS_Y_CLOCK);
    }
    ui_pointer_show();
}

// Whatever clock_stop folded in while paused is thrown away with the kept value.
void room_pause_leave()
{
    game_var_set(GAME_VAR_PAUSE_REQUEST, 0);
    // Stopping must come before the restore: if 40 seconds were kept and the stop brings the count
    // to 90, the next line sets it back to 40. The other way round, the paused time would be added
    // to the game.
    clock_stop();
    seg_set_i32(GAME_SECONDS_ACC, seg_i32(PAUSE_SAVED_SECONDS));
    clock_restart();
    room_leave();
    clock_step(1);
    game_var_set(GAME_VAR_INFOBOX_REFRESH, 1);
}

void room_handle_key(i16 key)
{
    // Keys the blocks game does not use fall through, so J and Space keep their usual effect while
    // it is open.
    if (room_current() == ROOM_OFFICE && room_substate() == OFFICE_BLOCKS_OPEN) {
        // The falling-blocks game on the office computer: its buttons light as they are pressed.
        struct BlocksKey {
            i16 key;
            i16 move;
            i16 entry;
            i16 x;
            i16 y;
        };
        static const BlocksKey keys[] = {
            {KEY_COMMA, 2, 18, 189, 89},
            {KEY_PERIOD, 1, 19, 202, 89},
            {KEY_X, 3, 20, 189, 101},
            {KEY_C, 4, 21, 202, 101},
        };
        for (const BlocksKey &k : keys) {
            if (key != k.key)
                continue;
            game_var_set(GAME_VAR_BLOCKS_MOVE, k.move);
            gfx_blit_to_view(gfx_sheet_entry(room_sheet(0), k.entry), k.x, k.y);
            gfx_present();
            return;
        }
        // Each press shortens the delay by one, down to 1 at the least.
        if (key == KEY_F1) {
            i16 delay = (i16)(game_var(GAME_VAR_BLOCKS_DELAY) - 1);
            game_var_set(GAME_VAR_BLOCKS_DELAY, delay < 1 ? (i16)1 : delay);
            return;
        }
        if (key == KEY_ENTER) {
            game_var_set(GAME_VAR_BLOCKS_MOVE, 5);  // drop
            return;
        }
    }
    if (key == KEY_J) {
        FigureRecord *f = building_figure(seg_i16(BUILDING_HUMAN_FIGURE));
        // The step is chosen from the flag before it is flipped: slow walking on gives step 4 and
        // turns it off, otherwise step 2 and on. The figure banks are loaded after the flip.
        f->step = game_var(GAME_VAR_SLOW_WALK) != 0 ? 4 : 2;
        game_var_set(GAME_VAR_SLOW_WALK, (i16)(1 - game_var(GAME_VAR_SLOW_WALK)));
        building_load_figure_banks();
        return;
    }
    // Space takes the same path as a click, so it also ends a pause. The hold test matters because
    // a refused request would stay set and send later clicks to the status panel.
    if (key == KEY_SPACE && seg_i16(GAME_SIM_HOLD) == 0) {
        game_var_set(GAME_VAR_PAUSE_REQUEST, 1);
        room_dispatch_click();
    }
}

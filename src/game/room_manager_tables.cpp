// What going back does in each room: the leave actions that make a visit's purchases final, and
// the answers to Escape while a dialog, menu or carried item is open.
#include "audio/music.h"
#include "game/building_board.h"
#include "game/building_figures.h"
#include "game/game_main.h"
#include "game/game_pending.h"
#include "game/room_manager.h"
#include "rooms/blocks.h"
#include "rooms/dlg_office.h"
#include "rooms/dlg_save.h"
#include "rooms/dlg_speech.h"
#include "rooms/room_boss.h"
#include "rooms/room_agency.h"
#include "rooms/room_dispatch.h"
#include "rooms/room_news.h"
#include "rooms/room_office.h"
#include "rooms/room_planner.h"
#include "rooms/room_save_load.h"
#include "rooms/room_shop.h"
#include "rooms/room_station_map.h"
#include "rooms/room_studio.h"
#include "runtime/clock.h"
#include "runtime/game_vars.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_draw.h"
#include "runtime/gfx_present.h"
#include "runtime/input_pointer.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "runtime/txt_font.h"
#include "runtime/txt_table.h"
#include "sim/archive.h"
#include "sim/market.h"
#include "sim/news.h"
#include "sim/planner.h"
#include "sim/records.h"
#include "sim/station.h"
#include "sim/studio.h"
#include "sim/txt_cache.h"
#include "ui/ui_popup.h"
#include "ui/ui_widgets.h"
#include "ui/ui_window.h"

namespace {

// Decides what a step back does on the screen shown, in two stages that room_back drives. While a
// numbered room has a non-zero sub-state, room_escape_dialog undoes that state and the room
// normally stays; once it is 0, room_leave_actions settles the visit and its result tells
// room_back whether to pop the room stack. The save/load screen has its own first stage,
// room_save_load_back, whose 1 lets the same Escape go on to the leave actions. The stages share
// the sub-state and the game variables, so each branch must leave both matching the picture it has
// drawn.
constexpr i16 TEXT_NEWS_BEING_PRODUCED = 247;

bool owner_is_human() { return room_owner() == human_player(); }
FigureRecord *human_figure() { return building_figure(seg_i16(BUILDING_HUMAN_FIGURE)); }

void free_programme_texts()
{
    txt_cache_free_films(0);
    txt_cache_free_series(0);
}

// Covers the films and series as well as the scripts, so a caller must not pair it with
// free_programme_texts.
void free_production_texts()
{
    free_programme_texts();
    txt_cache_free_scripts();
}

// Leaving the news studio with news programmes still to be produced puts up a notice first.
i16 news_studio_leave()
{
    // Texts and player value are settled before the notice is considered, because closing the
    // notice goes through ROOM_POPUP_LEAVE and does not come back here.
    txt_cache_free_news();
    news_compute_player_value(room_owner());
    if (!owner_is_human() || game_var(GAME_VAR_NEWS_PENDING) == 0)
        return 1;
    ui_window_box(0, 2, 2, 16, 7, 1);
    txt_draw_box(20, 20, txt_text(TEXT_NEWS_BEING_PRODUCED), 13, TXT_BREAK_AT_BLANKS);
    gfx_present();
    // The box is drawn first, since entering a popup only pushes the studio and makes the popup
    // current. Returning 0 then stops room_back from popping that popup straight away.
    room_enter(ROOM_POPUP_LEAVE);
    return 0;
}

// The sign picked up from the notice board (door byte marked by +100) goes back to its place.
void board_put_sign_back()
{
    // Floors count from 1 up to and including FLOOR_COUNT. The search ends at the first marked
    // sign, so the saved place is written once; with no sign marked nothing changes.
    for (int f = 1; f <= FLOOR_COUNT; ++f) {
        BoardRow *row = board_row(f);
        for (auto &sign : row->sign) {
            if (sign[1] > 99) {
                sign[0] = (u8)game_var(GAME_VAR_SHELF_SLOT);
                sign[1] = (u8)game_var(GAME_VAR_SHELF);
                return;
            }
        }
    }
}

// Puts the finished picture on the screen and then enters sub-state s; callers do all their
// drawing beforehand.
void present_base(u16 s)
{
    gfx_present();
    room_set_substate(s);
}

// Escape climbs the talk in steps: in menu state 3 it falls back to state 1 with choice 1 and
// redraws, and in state 1 it closes the dialogue and leaves the room. State -1 is handed to the
// click handler instead.
void boss_escape_talk()
{
    i16 talk = game_var(GAME_VAR_BOSS_MENU_STATE);
    if (talk > 1) {
        game_var_set(GAME_VAR_BOSS_MENU_STATE, 1);
        game_var_set(GAME_VAR_BOSS_MENU_CHOICE, 1);
        dlg_boss_dialogue(2, -1);
        gfx_present();
    } else if (talk == -1) {
        room_boss_click();
    } else {
        dlg_boss_dialogue(1, 0);
        room_set_substate(0);
        // room_back returns right after the escape handler, so this branch pops the room and steps
        // the figure out of the door itself.
        room_leave();
        if (room_current() == 0)
            room_step_out_of_door();
    }
}

// The human's transmitter `game_vars`[1] is dropped again: no population, state sold.
void station_drop_current()
{
    // Players lie 462 bytes apart and slots 14 bytes apart: player 2, slot 3 gives 924 + 42 = 966
    // bytes past STATION_BLOCKS, with the writes landing at 970 and 978.
    u32 entry = STATION_BLOCKS + 462u * (u32)human_player() + 14u * (u32)(i32)game_var(GAME_VAR_SHELF_SLOT);
    seg_set_i32(entry + 4, 0);
    seg_set_i16(entry + 12, 2);
    room_station_map_next_station();
}

// Undoes one planner sub-state, drawing for the room's owner, who need not be the human. Most
// cases end in sub-state 0; a value without a case changes nothing.
void escape_planner(u16 s)
{
    i16 owner = room_owner();
    switch (s) {
    case 1:
        dlg_genre_menu(0, 0, 1);
        schedule_draw_rows(owner);
        present_base(0);
        break;
    case 2:
        // The shelf popup lies over the genre menu, so this returns to sub-state 1 and a second
        // Escape closes the menu.
        archive_draw_shelf_popup(0, 0, 1, 0);
        room_set_substate(1);
        break;
    case 3:
    case 6:
        ui_carry_drop();
        room_set_substate(0);
        break;
    case 4:
        gfx_blit_to_view(gfx_sheet_entry(room_sheet(0), 33), 12, 93);
        room_set_substate(0);
        game_var_set(GAME_VAR_POINTER_SHAPE, POINTER_ARROW);
        gfx_present();
        break;
    case 5:
        schedule_draw_adverts_in_stock(0, 0, 1, 0);
        schedule_draw_rows(owner);
        room_set_substate(0);
        break;
    case 7:
        // The film and series texts are freed and filled again for the planner before the
        // fall-through redraws the whole screen; the busy pointer covers the reload.
        ui_pointer_shape(POINTER_BUSY);
        free_programme_texts();
        txt_cache_fill_films(ROOM_PLANNER, owner);
        txt_cache_fill_series(ROOM_PLANNER, owner);
        ui_pointer_shape(0);
        [[fallthrough]];
    case 8:
    case 9:
    case 10:
        schedule_draw_screen(owner);
        present_base(0);
        break;
    }
}

}  // namespace

// Runs with no dialog left open and reports 1 for each room except a news studio that has put up
// its notice. Rooms without a case have nothing to settle and are simply left.
i16 room_leave_actions(i16 room)
{
    switch (room) {
    case ROOM_POPUP_SPEECH:
        dlg_speech_box(1, nullptr);
        break;
    case ROOM_POPUP_LEAVE:
        ui_message_box(1, nullptr);
        // This pops the popup and the 1 returned below makes room_back pop once more, so one
        // Escape closes the notice and leaves the studio under it.
        room_leave();
        break;
    case ROOM_POPUP_WARNING:
        ui_message_box(1, nullptr);
        break;
    case ROOM_NEWS_STUDIO:
        return news_studio_leave();
    case ROOM_ARCHIVE:
        if (owner_is_human())
            ui_bag_panel(1, 1);
        free_programme_texts();
        break;
    case ROOM_STUDIO:
        if (owner_is_human())
            ui_bag_panel(1, 5);
        free_production_texts();
        break;
    case ROOM_FILM_AGENCY:
        ui_bag_panel(1, 2);
        // Bids are committed before the agency's stock is refreshed, and the bag is unpacked last,
        // only when it holds something.
        auction_commit_bids();
        market_refresh_film_agency();
        free_programme_texts();
        if (seg_i16(BAG_COUNT) > 0)
            archive_unpack_bag();
        break;
    case ROOM_SCRIPT_AGENCY:
        room_script_agency_leave();
        free_production_texts();
        break;
    case ROOM_AD_AGENCY:
        room_ad_agency_leave();
        break;
    case ROOM_SUPERMARKET:
        studio_book_visit_purchases(human_player());
        break;
    case ROOM_SWEETHEART:
        if (seg_i8(CARRIED_PRESENT + (u32)human_player()) != 0)
            ui_bag_panel(1, 7);
        break;
    case ROOM_STATION_MAP:
        station_commit_visit(human_player());
        break;
    case ROOM_PLANNER:
        gfx_fill_rect(room_view(), 0, 0, 40, 120, 0);
        ui_draw_view_frame();
        free_programme_texts();
        break;
    case ROOM_SAVE_LOAD:
        // The ten name pointers sit 4 bytes apart.
        for (u32 i = 0; i < 10; ++i)
            mem_free_ptr(seg_ptr(SAVE_SLOT_NAMES + 4 * i));
        clock_unfreeze();  // ends the freeze the screen's set-up took
        break;
    case ROOM_LIFT_PANEL: {
        FigureRecord *f = human_figure();
        f->target_door = FIGURE_NO_DOOR;
        f->target_floor = f->floor;  // it stays in the cabin where it is
        break;
    }
    case ROOM_SHOPPING_LIST:
        free_production_texts();
        break;
    }
    return 1;
}

// Returns 1 when room_back may go on to the leave actions, which free the slot names, and 0 when
// the screen stays.
i16 room_save_load_back()
{
    u16 s = room_substate();
    switch (s) {
    case 1:
        dlg_save_missing_query(1);
        break;
    case 2:
        dlg_save_load_box(1);
        break;
    case 5:
        dlg_save_disk_prompt(1);
        break;
    case 0:
        return 1;
    case 3:
    case 4:
        // Sub-states 3 and 4 step back to the load box in sub-state 2. On the title screen's
        // phase, 4 leaves the screen instead.
        if (s == 4 && seg_i16(GAME_PHASE) == GAME_PHASE_TITLE)
            break;
        room_set_substate(2);
        dlg_save_load_box(0);
        return 0;
    default:
        return 0;
    }
    room_set_substate(0);
    return 1;
}

// Handles one Escape for a non-zero sub-state. room_back returns afterwards, so the leave actions
// wait for a further Escape with sub-state 0.
void room_escape_dialog(i16 room, u16 s)
{
    if (s >= 16)
        return;  // no room has a sub-state this high in its table
    i16 owner = room_owner();
    // Room and sub-state share one key, 16 values to a room. Without the guard above, room 5 with
    // sub-state 17 would give 97, the key of room 6 with sub-state 1.
    switch (room * 16 + s) {
    case ROOM_OFFICE * 16 + 1: present_base(0); break;
    case ROOM_OFFICE * 16 + 2: dlg_blocks_screen(1); room_set_substate(0); break;
    case ROOM_NEWS_STUDIO * 16 + 1:
        news_draw_player_list(owner, 1);
        news_draw_agency(1);
        news_draw_subscriptions(owner);
        present_base(0);
        break;
    case ROOM_NEWS_STUDIO * 16 + 2: room_news_return_carried(); break;
    // The state is cleared first so that the click handler runs with menu state 0.
    case ROOM_BOSS * 16 + 1: game_var_set(GAME_VAR_BOSS_MENU_STATE, 0); room_boss_click(); break;
    case ROOM_BOSS * 16 + 2: boss_escape_talk(); break;
    case ROOM_ARCHIVE * 16 + 1: dlg_genre_menu(0, 0, 1); room_set_substate(0); break;
    case ROOM_ARCHIVE * 16 + 2:
        // Sub-state 2 serves two situations, told apart by the pointer: a hand only turns back
        // into the arrow, otherwise the series information is taken down and its flag cleared.
        if (game_var(GAME_VAR_POINTER_SHAPE) == POINTER_HAND) {
            ui_pointer_hide();
            game_var_set(GAME_VAR_POINTER_SHAPE, POINTER_ARROW);
            ui_pointer_show();
        } else {
            archive_draw_series_info(1);
            game_var_set(GAME_VAR_SERIES_INFO, 0);
        }
        room_set_substate(0);
        break;
    case ROOM_ARCHIVE * 16 + 3: room_archive_drop_to_shelf(); break;
    case ROOM_ARCHIVE * 16 + 4: room_archive_drop_to_bag(); break;
    case ROOM_STUDIO * 16 + 1: room_studio_drop_to_bag(); room_set_substate(0); break;
    case ROOM_STUDIO * 16 + 2: room_studio_drop_to_studio(); room_set_substate(0); break;
    case ROOM_STUDIO * 16 + 3: dlg_studio_menu(1); room_set_substate(0); break;
    // The window lies over the studio menu, so this goes back to sub-state 3, where the next
    // Escape closes the menu.
    case ROOM_STUDIO * 16 + 4: ui_window_box(1, 0, 0, 0, 0, 0); room_set_substate(3); break;
    case ROOM_FILM_AGENCY * 16 + 1: room_film_agency_return_film(); break;
    case ROOM_FILM_AGENCY * 16 + 5: room_film_agency_drop_to_bag(); break;
    case ROOM_FILM_AGENCY * 16 + 4:
        auction_draw_screen(1);
        ui_bag_panel(0, 2);
        // The agency's picture is on the screen before the music call, which runs under the busy
        // pointer.
        present_base(0);
        ui_pointer_shape(POINTER_BUSY);
        music_enter_room(room_current(), 0);
        ui_pointer_shape(0);
        break;
    case ROOM_SCRIPT_AGENCY * 16 + 1: room_script_agency_return_script(); break;
    case ROOM_SCRIPT_AGENCY * 16 + 2: room_script_agency_drop_to_bag(); break;
    case ROOM_SCRIPT_AGENCY * 16 + 4: dlg_agency_rebuff(1); room_set_substate(0); gfx_present(); break;
    case ROOM_AD_AGENCY * 16 + 1: room_ad_agency_return_offer(); break;
    case ROOM_AD_AGENCY * 16 + 2: room_ad_agency_sign_carried(); break;
    case ROOM_SUPERMARKET * 16 + 1: dlg_supermarket_menu(1); room_set_substate(0); break;
    case ROOM_SUPERMARKET * 16 + 3:
        dlg_present_catalogue(1);
        ui_bag_panel(1, 6);
        room_set_substate(0);
        break;
    case ROOM_SUPERMARKET * 16 + 4: room_supermarket_return_item(); break;
    case ROOM_SUPERMARKET * 16 + 5: room_supermarket_keep_present(); break;
    case ROOM_NOTICE_BOARD * 16 + 1:
        // The sign is back in the board's rows before the redraw, so the board is drawn with it in
        // place.
        board_put_sign_back();
        ui_carry_drop();
        room_board_draw();
        present_base(0);
        break;
    case ROOM_SWEETHEART * 16 + 1: dlg_sweetheart_greeting(1); room_set_substate(0); break;
    case ROOM_SWEETHEART * 16 + 2: room_sweetheart_keep_present(); room_set_substate(0); break;
    case ROOM_STATION_MAP * 16 + 1:
        ui_carry_drop();
        // Set before the map is drawn, so the drawing already runs in sub-state 0; present_base
        // only repeats it.
        room_set_substate(0);
        station_draw_map_screen(0);
        present_base(0);
        break;
    case ROOM_STATION_MAP * 16 + 2:
        station_draw_coverage(game_var(GAME_VAR_STATION_PLAYER), 1);
        room_set_substate(0);
        break;
    case ROOM_STATION_MAP * 16 + 3:
        room_set_substate(0);
        station_draw_map_screen(0);
        gfx_present();
        break;
    case ROOM_STATION_MAP * 16 + 4: station_drop_current(); break;
    case ROOM_STUDIO_RENTAL * 16 + 1:
    case ROOM_STUDIO_RENTAL * 16 + 2: ui_yes_no_box(nullptr, 1); room_set_substate(0); break;
    case ROOM_SHOPPING_LIST * 16 + 1: ui_carry_drop(); present_base(0); break;
    case ROOM_SHOPPING_LIST * 16 + 2: room_set_substate(0); room_shopping_list_redraw(); break;
    case ROOM_PORTER * 16 + 1: dlg_porter_speech(1, nullptr); room_set_substate(0); break;
    default:
        // The planner's sub-states have their own function. Any other pair without a case is
        // ignored, and room_back_to_building ends its loop when it sees that nothing changed.
        if (room == ROOM_PLANNER && s <= 10)
            escape_planner(s);
        break;
    }
}

// The planner's click handler: page buttons, then one branch per sub-state.
#include "rooms/room_planner.h"

#include "game/room_manager.h"
#include "rooms/dlg_charts.h"
#include "rooms/dlg_new_game.h"
#include "rooms/dlg_office.h"
#include "rooms/room_dispatch.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_draw.h"
#include "runtime/gfx_present.h"
#include "runtime/hotspot_codes.h"
#include "runtime/input_pointer.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "runtime/txt_format.h"
#include "sim/archive.h"
#include "sim/day_monitor.h"
#include "sim/planner.h"
#include "sim/records.h"
#include "sim/txt_cache.h"
#include "ui/ui_popup.h"
#include "ui/ui_widgets.h"

// Edits the room owner's programme and advert schedule and opens the planner's lists and charts.
// The sub-state decides which click codes count, and the handlers pass the selection on through
// game variables: shelf and place for a programme, list index for a contract. Lifting from the
// grid empties the cells; dropping fills them and, if something was pushed out, puts that on the
// pointer so the carry goes on. Grid clicks are checked with room_planner_slot_open before cells
// change.
constexpr i16 CARRY_TEXT = 0;

namespace {

i16 owner() { return game_var(GAME_VAR_ROOM_OWNER); }
void set_substate(u16 s) { room_set_substate(s); }
void refresh_info() { game_var_set(GAME_VAR_INFOBOX_REFRESH, 1); }
i16 page() { return game_var(GAME_VAR_PLANNER_PAGE); }

// Row of the hit point (0..6) and its slot; the row's top edge.
int hit_row() { return (input_hotspot_y() - 4) / 16; }
// page() is the number of slots before the first row, 0 or 7: y 37 is row 2, so slot 3 on the
// first page and 10 on the second.
int hit_slot() { return page() + hit_row() + 1; }
i16 row_top_of_slot(int s) { return (i16)(16 * (s - page() - 1) + 4); }

// First cell of the block covering slot s, never above the page's first row.
int block_start(int s)
{
    const ScheduleGrid *g = schedule_grid(owner());
    // With a title in slot 3 and continuations in 4 and 5, a click on 5 walks back to 3.
    while (s > page() + 1 && g->programme[s] == PROGRAMME_CONTINUATION)
        --s;
    return s;
}

void draw_rows_and_present()
{
    schedule_draw_rows(owner());
    gfx_present();
}

// Index (0..9) of contract c in the owner's list, 10 when it is not listed.
i16 contract_index(int c)
{
    // List entries count from 1 but the index from 0, the form schedule_place_advert is given.
    for (int j = 1; j <= CONTRACT_LIST_SLOTS; ++j)
        if (contract_list_entry(owner(), j)->contract == c)
            return (i16)(j - 1);
    return CONTRACT_LIST_SLOTS;
}

char *contract_text(int c) { return txt_format("#*13s", ad_contract(c)->advertiser); }

// Looks the programme of game_vars[8] up afresh: a programme on no shelf leaves no stale
// shelf and place behind it from the item handled before.
void locate_afresh()
{
    // Shelf 0 after the lookup is the callers' sign that the programme was not found.
    game_var_set(GAME_VAR_SHELF, 0);
    game_var_set(GAME_VAR_SHELF_SLOT, 0);
    room_planner_locate_item();
}

// The shelf item of game_vars[1], [2] and its hours.
i16 located_programme()
{
    return planner_shelf_programme(owner(), game_var(GAME_VAR_SHELF), game_var(GAME_VAR_SHELF_SLOT));
}

void click_base(i16 code)
{
    i16 o = owner();
    switch (code) {
    case PLANNER_CLICK_NEXT_MESSAGE:
        if (seg_i8(MESSAGE_COUNT) > 0) {
            dlg_next_message(o);
            set_substate(PLANNER_MESSAGE);
        }
        return;
    case PLANNER_CLICK_BALANCE:
        game_var_set(GAME_VAR_CHART_PERIOD, 1);
        dlg_balance_sheet();
        set_substate(PLANNER_BALANCE);
        return;
    case PLANNER_CLICK_STOCK:
        set_substate(PLANNER_STOCK_LIST);
        schedule_draw_adverts_in_stock(22, 1, 0, o);
        gfx_present();
        return;
    case PLANNER_CLICK_ARCHIVE:
        set_substate(PLANNER_GENRE_MENU);
        dlg_genre_menu(25, 1, 0);
        return;
    case PLANNER_CLICK_OPTIONS:
        set_substate(PLANNER_OPTIONS);
        dlg_options_panel();
        return;
    case PLANNER_CLICK_STATISTICS: {
        set_substate(PLANNER_CHART);
        game_var_set(GAME_VAR_CHART_PERIOD, 1);
        room_planner_chart_scale();
        ui_pointer_shape(POINTER_BUSY);
        i16 shown = game_var(GAME_VAR_CHART_PLAYER);
        txt_cache_free_films(0);
        txt_cache_free_series(0);
        txt_cache_fill_films(TXT_CACHE_STATISTICS, shown);
        txt_cache_fill_series(TXT_CACHE_STATISTICS, shown);
        dlg_statistics_chart();
        ui_pointer_shape(0);
        return;
    }
    case PLANNER_CLICK_DELETE_TOOL:
        gfx_blit_to_view(gfx_sheet_entry(room_sheet(0), 11), 12, 93);
        gfx_present();
        game_var_set(GAME_VAR_POINTER_SHAPE, POINTER_HAND);
        set_substate(PLANNER_DELETE_TOOL);
        return;
    case PLANNER_CLICK_PROGRAMME_COLUMN: {
        if (!room_planner_slot_open())
            return;
        // A click on any visible row of a block goes back to its start, so the block is lifted as
        // a whole.
        int b = block_start(hit_slot());
        i16 v = schedule_grid(o)->programme[b];
        game_var_set(GAME_VAR_PLANNER_ITEM, v);
        locate_afresh();
        // Nothing has been cleared yet, so a programme without a shelf stays in the schedule.
        if (game_var(GAME_VAR_SHELF) == 0)
            return;
        refresh_info();
        // Taken before the block is cleared, because the cell text is asked for by slot b.
        char *text = programme_is_series(v) ? archive_film_title(v) : schedule_cell_text(b, o);
        i16 h = (i16)planner_programme_hours(v);
        // The picture is 16 pixels high per hour, the height of a schedule row, so two hours make
        // 32.
        ui_carry_pick_up(144, (i16)(16 * h), 72, row_top_of_slot(b), text, CARRY_TEXT);
        room_planner_clear_block(b);
        set_substate(PLANNER_CARRY_PROGRAMME);
        return;
    }
    case PLANNER_CLICK_ADVERT_COLUMN: {
        if (!room_planner_slot_open())
            return;
        int s = hit_slot();
        i16 c = schedule_grid(o)->advert[s];
        game_var_set(GAME_VAR_PLANNER_ITEM, c);
        // Only a planned spot names a contract; aired cells lie in closed slots.
        if (c < 1 || c > CONTRACT_COUNT)
            return;
        game_var_set(GAME_VAR_CONTRACT_INDEX, contract_index(c));
        ui_carry_pick_up(64, 16, 216, row_top_of_slot(s), contract_text(c), CARRY_TEXT);
        schedule_grid(o)->advert[s] = 0;
        draw_rows_and_present();
        set_substate(PLANNER_CARRY_CONTRACT);
        return;
    }
    default:
        return;
    }
}

void click_shelf_list(i16 code)
{
    if (code != PLANNER_CLICK_SHELF_LIST)
        return;
    i16 o = owner();
    // Rows are 10 pixels high from y 72 and places count from 0: y 95 gives place 2, whose picture
    // is then held at y 92.
    i16 slot = (i16)((input_hotspot_y() - 72) / 10);
    game_var_set(GAME_VAR_SHELF_SLOT, slot);
    i16 shelf = game_var(GAME_VAR_SHELF);
    i16 item = planner_shelf_programme(o, shelf, slot);
    game_var_set(GAME_VAR_PLANNER_ITEM, item);
    refresh_info();
    if (item == 0 || !programme_exists(item))
        return;
    // Both flags must be set: a one-time film not yet scheduled may still be picked up.
    if (shelf == 8 && (film_record(item)->status_flags & (FILM_SCHEDULED | FILM_ONE_TIME)) ==
                          (FILM_SCHEDULED | FILM_ONE_TIME)) {
        ui_warning(TEXT_ONLY_ONCE);
        return;
    }
    archive_draw_shelf_popup(0, 0, 1, 0);
    dlg_genre_menu(0, 0, 1);
    draw_rows_and_present();
    i16 h = (i16)planner_programme_hours(item);
    ui_carry_pick_up(144, (i16)(16 * h), 156, (i16)(10 * slot + 72),
                     archive_series_title(shelf, slot, o), CARRY_TEXT);
    set_substate(PLANNER_CARRY_PROGRAMME);
}

void click_carry_programme(i16 code)
{
    if (code != PLANNER_CLICK_PROGRAMME_COLUMN || !room_planner_slot_open())
        return;
    i16 o = owner();
    int s = hit_slot();
    const ScheduleGrid *g = schedule_grid(o);
    // Free cells from s on, and the programme they end at (the one the drop may push out);
    // the count stops at the last cell of tomorrow.
    int free_cells = 0;
    i16 pushed = 0;
    // With slots 3 and 4 free and a programme in 5, a drop on 3 counts 2 free cells: two hours fit
    // and nothing is pushed out, while three hours push out the one in 5.
    for (int t = s; t <= SLOT_LAST_TOMORROW; ++t) {
        if (g->programme[t] != 0) {
            pushed = g->programme[t];
            break;
        }
        ++free_cells;
    }
    game_var_set(GAME_VAR_PLANNER_ITEM, pushed);
    if (planner_programme_hours(located_programme()) <= free_cells)
        game_var_set(GAME_VAR_PLANNER_ITEM, 0);
    // Shelf and place still name the carried programme here, so this must run before locate_afresh
    // overwrites them. A refused placement leaves the programme on the pointer.
    if (!schedule_place_programme(game_var(GAME_VAR_SHELF_SLOT), game_var(GAME_VAR_SHELF), s, o))
        return;
    refresh_info();
    ui_carry_drop();
    draw_rows_and_present();
    locate_afresh();
    // The lookup was for the pushed-out programme; shelf 0 means there is none to carry on.
    if (game_var(GAME_VAR_SHELF) == 0) {
        set_substate(PLANNER_BASE);
        return;
    }
    i16 h = (i16)planner_programme_hours(located_programme());
    // The pushed-out programme replaces the dropped one on the pointer at the same row, and the
    // sub-state stays unchanged for the next drop.
    ui_carry_pick_up(144, (i16)(16 * h), 72, row_top_of_slot(s),
                     archive_series_title(game_var(GAME_VAR_SHELF), game_var(GAME_VAR_SHELF_SLOT), o),
                     CARRY_TEXT);
}

// The sub-state is kept, so one choice of the tool serves several deletions: a block in the
// programme column, a single cell in the advert column.
void click_delete_tool(i16 code)
{
    bool column = code == PLANNER_CLICK_PROGRAMME_COLUMN || code == PLANNER_CLICK_ADVERT_COLUMN;
    if (!column || !room_planner_slot_open())
        return;
    int s = hit_slot();
    if (code == PLANNER_CLICK_PROGRAMME_COLUMN) {
        room_planner_clear_block(block_start(s));
        return;
    }
    schedule_grid(owner())->advert[s] = 0;
    draw_rows_and_present();
}

void click_stock_list(i16 code)
{
    if (code != PLANNER_CLICK_CONTRACT_LIST)
        return;
    i16 o = owner();
    // y 45 gives 2, which is list entry 3. Division truncates towards zero, so a hit up to 9
    // pixels above y 18 counts as row 0.
    int j = (input_hotspot_y() - 18) / 10;
    if (j < 0 || j >= CONTRACT_LIST_SLOTS)
        return;
    i16 c = contract_list_entry(o, j + 1)->contract;
    if (c < 1 || c > CONTRACT_COUNT)
        return;
    game_var_set(GAME_VAR_CONTRACT_INDEX, (i16)j);
    game_var_set(GAME_VAR_PLANNER_ITEM, c);
    schedule_draw_adverts_in_stock(0, 0, 1, o);
    draw_rows_and_present();
    ui_carry_pick_up(64, 16, 176, (i16)(10 * j + 18), contract_text(c), CARRY_TEXT);
    set_substate(PLANNER_CARRY_CONTRACT);
}

void click_carry_contract(i16 code)
{
    if (code != PLANNER_CLICK_ADVERT_COLUMN || !room_planner_slot_open())
        return;
    i16 o = owner();
    int s = hit_slot();
    // The old spot has to be read before the placement, which may overwrite the cell.
    i16 pushed = schedule_grid(o)->advert[s];
    game_var_set(GAME_VAR_PLANNER_ITEM, pushed);
    if (!schedule_place_advert(game_var(GAME_VAR_CONTRACT_INDEX), s, o))
        return;
    refresh_info();
    ui_carry_drop();
    draw_rows_and_present();
    // A value outside the contract range leaves nothing to carry, so the carry ends; otherwise the
    // old contract moves to the pointer with its own list index.
    if (pushed < 1 || pushed > CONTRACT_COUNT) {
        set_substate(PLANNER_BASE);
        return;
    }
    game_var_set(GAME_VAR_CONTRACT_INDEX, contract_index(pushed));
    ui_carry_pick_up(64, 16, 216, row_top_of_slot(s), contract_text(pushed), CARRY_TEXT);
}

void click_chart(i16 code)
{
    // While the second view is shown, the button that leaves it is the one code that works.
    if (game_var(GAME_VAR_CHART_IMAGE) != 0 && code != PLANNER_CLICK_SECOND_VIEW)
        return;
    if (code >= PLANNER_CLICK_CHART_PLAYER_1 && code <= PLANNER_CLICK_CHART_PLAYER_3) {
        i16 p = (i16)(code - PLANNER_CLICK_CHART_PLAYER_1 + 1);
        if (p != game_var(GAME_VAR_CHART_PLAYER) && !player_record(p)->out_of_game) {
            game_var_set(GAME_VAR_CHART_PLAYER, p);
            dlg_statistics_chart();
        }
    } else if (code == PLANNER_CLICK_PERIOD) {
        // The period runs 0, 1, 2 and round again; on day 1 period 0 is skipped, so 2 goes to 1.
        i16 v = (i16)((game_var(GAME_VAR_CHART_PERIOD) + 1) % 3);
        if (v == 0 && seg_i16(GAME_DAY) == 1)
            v = 1;
        game_var_set(GAME_VAR_CHART_PERIOD, v);
        dlg_statistics_chart();
    } else if (code == PLANNER_CLICK_SECOND_VIEW) {
        game_var_set(GAME_VAR_CHART_IMAGE, (i16)(1 - game_var(GAME_VAR_CHART_IMAGE)));
        dlg_statistics_chart();
    }
}

void click_balance(i16 code)
{
    if (code != PLANNER_CLICK_PERIOD)
        return;
    // Flips between 0 and 1, and stays at 1 on day 1. The variable is shared with the chart, whose
    // 2 would flip to -1; click_base sets it to 1 before the sheet opens.
    game_var_set(GAME_VAR_CHART_PERIOD,
                 seg_i16(GAME_DAY) == 1 ? (i16)1 : (i16)(1 - game_var(GAME_VAR_CHART_PERIOD)));
    dlg_balance_sheet();
}

void click_options(i16 code)
{
    if (code >= PLANNER_CLICK_OPTION_TV_FAMILY && code <= PLANNER_CLICK_OPTION_MUSIC) {
        int i = code - PLANNER_CLICK_OPTION_TV_FAMILY;
        room_set_option(i, room_option_enabled(i) ? 0 : 1);
    } else if (code >= PLANNER_CLICK_SPEED_20 && code <= PLANNER_CLICK_SPEED_60) {
        static const i16 speeds[3] = {20, 30, 60};
        room_set_speed(speeds[code - PLANNER_CLICK_SPEED_20]);
    }
}

}  // namespace

void room_planner_click()
{
    i16 code = seg_i16(ROOM_CLICK_CODE);
    u16 sub = room_substate();
    if (sub == PLANNER_MESSAGE) {
        gfx_present();
        set_substate(PLANNER_BASE);
        return;
    }
    // Page buttons are used up here whatever the sub-state, but turn the page in two of them, so
    // the page stays put during a carry and the rows keep their slots.
    if (code == PLANNER_CLICK_PAGE_TODAY || code == PLANNER_CLICK_PAGE_TOMORROW) {
        int wanted = code == PLANNER_CLICK_PAGE_TODAY ? page() != 0 : page() == 0;
        if ((sub == PLANNER_BASE || sub == PLANNER_DELETE_TOOL) && wanted) {
            game_var_set(GAME_VAR_PLANNER_PAGE, code == PLANNER_CLICK_PAGE_TODAY ? 0 : 7);
            draw_rows_and_present();
        }
        return;
    }
    switch (sub) {
    case PLANNER_BASE: click_base(code); break;
    case PLANNER_GENRE_MENU:
        if (code == PLANNER_CLICK_GENRE_LIST) {
            // Menu lines are 8 pixels high from y 12 and shelves count from 1: y 30 gives shelf 3.
            game_var_set(GAME_VAR_SHELF, (i16)((input_hotspot_y() - 12) / 8 + 1));
            set_substate(PLANNER_SHELF_LIST);
            archive_draw_shelf_popup(19, 8, 0, owner());
            gfx_present();
        }
        break;
    case PLANNER_SHELF_LIST: click_shelf_list(code); break;
    case PLANNER_CARRY_PROGRAMME: click_carry_programme(code); break;
    case PLANNER_DELETE_TOOL: click_delete_tool(code); break;
    case PLANNER_STOCK_LIST: click_stock_list(code); break;
    case PLANNER_CARRY_CONTRACT: click_carry_contract(code); break;
    case PLANNER_CHART: click_chart(code); break;
    case PLANNER_BALANCE: click_balance(code); break;
    case PLANNER_OPTIONS: click_options(code); break;
    default: break;
    }
}

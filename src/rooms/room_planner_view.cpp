// The planner's state around the clicks: its redraw by sub-state, which slots are still open,
// the shelf look-up of a programme, the block clearing and the chart's scale.
#include "game/room_manager.h"
#include "rooms/dlg_new_game.h"
#include "rooms/room_dispatch.h"
#include "rooms/room_planner.h"
#include "runtime/clock.h"
#include "runtime/gfx_draw.h"
#include "runtime/gfx_present.h"
#include "runtime/input_pointer.h"
#include "runtime/seg.h"
#include "sim/archive.h"
#include "sim/day.h"
#include "sim/day_monitor.h"
#include "sim/planner.h"
#include "sim/records.h"
#include "ui/ui_popup.h"
#include "ui/ui_widgets.h"

namespace {

// Redraws the planner and answers the questions a click raises about slots and shelves, working
// for the room's owner, who need not be the human. The hit point, the time and the carried item
// come from shared state, and the item search and the chart's scale leave their results in game
// variables for other code to read. Clearing a block changes the schedule first and then redraws
// and presents it at once.
i16 owner() { return game_var(GAME_VAR_ROOM_OWNER); }

}  // namespace

void room_planner_refresh()
{
    i16 o = owner();
    switch (room_substate()) {
    case PLANNER_SHELF_LIST:
        archive_draw_shelf_popup(0, 0, 1, 0);
        archive_draw_shelf_popup(19, 8, 0, o);
        break;
    case PLANNER_STOCK_LIST:
        schedule_draw_adverts_in_stock(0, 0, 1, o);
        schedule_draw_adverts_in_stock(22, 1, 0, o);
        break;
    case PLANNER_BASE:
    case PLANNER_CARRY_PROGRAMME:
    case PLANNER_DELETE_TOOL:
    case PLANNER_CARRY_CONTRACT:
        schedule_draw_screen(o);
        game_var_set(GAME_VAR_INFOBOX_REFRESH, 1);
        break;
    // The remaining sub-states return before the present, so what they have on the screen stays.
    default:
        return;
    }
    gfx_present();
}

void room_planner_refresh_hook()
{
    if (room_current() == ROOM_PLANNER)
        room_planner_refresh();
}

i16 room_planner_slot_open()
{
    if (game_var(GAME_VAR_PLANNER_PAGE) == 7)
        return 1;
    i16 x = input_hotspot_x();
    // Rows are 16 pixels high from y = 4: y = 40 gives 36 / 16 + 1 = 3. The division truncates
    // towards zero, so y from 0 to 3 also falls in row 1.
    int i = (input_hotspot_y() - 4) / 16 + 1;
    i16 now = clock_hour_slot();
    i16 minute = seg_i16(GAME_MINUTE);
    // A cell in this column stays open into its own hour: slot 3 can be changed at minute 54 of
    // hour slot 3, but not at 55.
    if (x >= 216 && x <= 279)
        return (i16)(now < i || (now == i && minute < 55));
    if (x <= 55 || x > 215)
        return 1;
    // The programme column counts from the block's first cell; the walk stops at cell 1.
    const ScheduleGrid *g = schedule_grid(owner());
    while (i > 1 && i <= SLOT_LAST_TOMORROW && g->programme[i] == PROGRAMME_CONTINUATION)
        --i;
    // The whole block shares its first cell's deadline: for a block over cells 4 to 6, a click on
    // 6 tests cell 4, and all three close at minute 5 of slot 4.
    return (i16)(now < i || (now == i && minute < 5));
}

void room_planner_locate_item()
{
    i16 v = game_var(GAME_VAR_PLANNER_ITEM);
    if (v == 0 || v >= 2000) {
        game_var_set(GAME_VAR_SHELF_SLOT, 0);
        game_var_set(GAME_VAR_SHELF, 0);
        return;
    }
    const LibraryShelves *l = library_shelves(owner());
    // Numbers above the series base are looked for on the series shelf alone, with the base taken
    // off; the others are looked for on shelves 1 to 10.
    int first = v > PROGRAMME_SERIES_BASE ? SHELF_SERIES : 1;
    int last = v > PROGRAMME_SERIES_BASE ? SHELF_SERIES : 10;
    i16 item = v > PROGRAMME_SERIES_BASE ? (i16)(v - PROGRAMME_SERIES_BASE) : v;
    for (int g = first; g <= last; ++g)
        for (int k = 0; k < SHELF_SLOTS; ++k)
            if (l->items[g][k] == item) {
                // The search does not stop at a match, so with duplicates the last place found is
                // the one kept.
                game_var_set(GAME_VAR_SHELF, (i16)g);
                game_var_set(GAME_VAR_SHELF_SLOT, (i16)k);
            }
}

void room_planner_clear_block(int s)
{
    schedule_clear_forward(owner(), s);
    schedule_draw_rows(owner());
    gfx_present();
}

namespace {

// The three audience histories the chart draws, by player.
const u32 chart_histories[3] = {VIEWERS_HISTORY, VIEWERS_YESTERDAY, DAILY_AVERAGE_VIEWERS};

}  // namespace

i16 room_planner_chart_scale()
{
    u32 m = 0;
    for (int p = 1; p <= PLAYER_COUNT; ++p) {
        // A player who is out must not stretch the scale for those still playing.
        if (player_record(p)->out_of_game)
            continue;
        for (u32 base : chart_histories)
            for (int k = 1; k <= 7; ++k) {
                // Each player has 32 bytes in a history, of which entries 1 to 7 are read and
                // entry 0 is skipped.
                u32 v = seg_u32(base + 32u * (u32)p + 4u * (u32)k);
                if (v > m)
                    m = v;
            }
    }
    // Rounds up to units of four million: 8,000,000 gives 2 and 8,000,001 gives 3. Only an empty
    // history gives 0, which becomes scale 1 below.
    u32 u = (m + 3999999u) / 4000000u;
    i16 scale = 60;
    if (u == 0) {
        scale = 1;
    } else if (u <= 4) {
        scale = (i16)u;
    } else {
        static const i16 steps[6] = {10, 20, 25, 30, 40, 50};
        // The step must exceed the need, not just equal it: 5 gives 10, 10 gives 20, and from 50
        // on the preset 60 remains.
        for (i16 step : steps)
            if (step > (i32)u) {
                scale = step;
                break;
            }
    }
    game_var_set(GAME_VAR_CHART_SCALE, scale);
    return scale;
}

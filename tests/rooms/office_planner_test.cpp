// The planner room and the office as the human uses them: clicks resolved through the hotspot
// table, which slots are open, dragging programmes and contracts, the delete tool, the chart's
// scale, the statistics views and the options.
#include "sim/planner_fixture.h"
#include "rooms/hit_point_fixture.h"

#include "rooms/dlg_charts.h"
#include "rooms/dlg_office.h"
#include "rooms/room_dispatch.h"
#include "rooms/room_office.h"
#include "rooms/room_planner.h"
#include "runtime/input_pointer.h"
#include "ui/ui_widgets.h"
#include "shell/host_clock.h"

namespace {

// Tests start at 18:00 in the base view. Slot s of page 0 begins at 17 + s o'clock, so slot 1 is
// 18:00 and slot 7 is midnight, and tomorrow's page goes on with slot 8. Tests whose limits depend
// on the time move the clock with at().
class Planner : public PlannerState {
protected:
    void SetUp() override
    {
        PlannerState::SetUp();
        seg_set_i16(ROOM_CURRENT, ROOM_PLANNER);
        seg_set_u16(ROOM_SUBSTATE, PLANNER_BASE);
        game_var_set(GAME_VAR_CHART_PLAYER, 1);
        seg_set_i16(GAME_SPEED, 30);
        at(18, 0);
    }
    // Puts the hit point at (x, y), whatever is carried or the pointer's shape.
    void point(i16 x, i16 y)
    {
        put_hit_point(x, y);
    }
    // The dispatcher works from the hit point, so that has to be set first. The current substate
    // then decides what the same spot does.
    void click(i16 x, i16 y)
    {
        point(x, y);
        room_dispatch_click();
    }
    // The programme and advert columns of the row showing slot s of the page.
    void click_programme(int s) { click(100, (i16)(16 * (s - page() - 1) + 12)); }
    // Rows are 16 pixels high and count from the page's first slot: slot 3 on page 0 is clicked at
    // y 44, slot 8 on page 7 at y 12. The slot must therefore lie on the page being shown.
    void click_advert(int s) { click(240, (i16)(16 * (s - page() - 1) + 12)); }
    // The page is kept as the number of slots before its first row: 0 for today, 7 for tomorrow.
    int page() { return game_var(GAME_VAR_PLANNER_PAGE); }
    u16 substate() { return seg_u16(ROOM_SUBSTATE); }
    int carrying() { return input_carried_image()->entry != 0; }
};

// The x value picks the column: 50 the hours, 100 the programmes, 240 the adverts. The slot meant
// is page + row + 1, so row 6 of page 7 is slot 14.
struct SlotCase {
    const char *name;
    i16 page, hour, minute, x;
    int row;  // 0..6
    i16 open;
};

// Today a programme closes five minutes into its hour and the adverts at minute 55. Tomorrow's
// page is open at either minute tried, and the hour column answers open even for an hour long
// past.
TEST_F(Planner, slot_open_by_column_time_and_page)
{
    // The two-hour film fills slots 2 and 3 from 19:00. At 19:06 slot 3's own hour has not begun,
    // but its block is six minutes in, so it is closed; at 19:03 it is still open.
    film(1, 2);
    grid()->programme[2] = 1;
    grid()->programme[3] = PROGRAMME_CONTINUATION;
    const SlotCase cases[] = {
        {"programme slot 1 at 18:04", 0, 18, 4, 100, 0, 1},
        {"programme slot 1 at 18:05", 0, 18, 5, 100, 0, 0},
        {"adverts of slot 1 at 18:54", 0, 18, 54, 240, 0, 1},
        {"adverts of slot 1 at 18:55", 0, 18, 55, 240, 0, 0},
        {"a later slot", 0, 18, 30, 100, 3, 1},
        {"an earlier slot", 0, 20, 0, 100, 0, 0},
        {"a continuation counts from its block's start", 0, 19, 6, 100, 2, 0},
        {"the block's start in its first minutes", 0, 19, 3, 100, 2, 1},
        {"the hour column", 0, 23, 0, 50, 0, 1},
        {"tomorrow's programmes", 7, 0, 30, 100, 0, 1},
        {"tomorrow's adverts", 7, 0, 59, 240, 6, 1},
    };
    for (const SlotCase &c : cases) {
        SCOPED_TRACE(c.name);
        game_var_set(GAME_VAR_PLANNER_PAGE, c.page);
        at(c.hour, c.minute);
        point(c.x, (i16)(16 * c.row + 12));
        EXPECT_EQ(room_planner_slot_open(), c.open);
    }
}

// Film 1 (3 hours) on shelf 1 place 0, film 2 (1 hour) on place 1 and scheduled at slot 5.
class Dragging : public Planner {
protected:
    // shelve() takes the player, shelf, place and film. Film 2 at slot 5 is the obstacle that the
    // three-hour film meets or just misses, depending on where it is dropped.
    void SetUp() override
    {
        Planner::SetUp();
        film(1, 3);
        film(2, 1);
        shelve(1, 1, 0, 1);
        shelve(1, 1, 1, 2);
        grid()->programme[5] = 2;
    }
    // The clicks lead through the archive button, the genre menu and the shelf list, so the helper
    // must start from the base view. Shelves count from 1 and places from 0: shelf 8 is at y 68,
    // place 1 at y 82. A failed ASSERT ends only this helper, and the calling test goes on.
    void take_from_shelf(int shelf, int place)
    {
        click(296, 45);  // archive button
        ASSERT_EQ(substate(), PLANNER_GENRE_MENU);
        click(220, (i16)(12 + 8 * (shelf - 1)));
        ASSERT_EQ(substate(), PLANNER_SHELF_LIST);
        click(160, (i16)(72 + 10 * place));
    }
};

TEST_F(Dragging, a_long_film_dropped_before_a_programme_pushes_it_onto_the_pointer)
{
    take_from_shelf(1, 0);
    ASSERT_EQ(substate(), PLANNER_CARRY_PROGRAMME);
    ASSERT_TRUE(carrying());
    // Three hours from slot 3 cover slots 3 to 5 and run into film 2. The displaced film is then
    // known by its shelf and place, not by its number.
    click_programme(3);
    EXPECT_EQ(grid()->programme[3], 1);
    EXPECT_EQ(grid()->programme[4], PROGRAMME_CONTINUATION);
    EXPECT_EQ(grid()->programme[5], PROGRAMME_CONTINUATION);
    EXPECT_EQ(substate(), PLANNER_CARRY_PROGRAMME);
    EXPECT_TRUE(carrying());
    EXPECT_EQ(game_var(GAME_VAR_SHELF), 1);
    EXPECT_EQ(game_var(GAME_VAR_SHELF_SLOT), 1);  // film 2 rides on the pointer now
    // Slot 7 is midnight, so the one-hour film ends at 1 AM and just fits.
    click_programme(7);
    EXPECT_EQ(grid()->programme[7], 2);
    EXPECT_EQ(substate(), PLANNER_BASE);
    EXPECT_FALSE(carrying());
}

TEST_F(Dragging, a_drop_with_room_enough_carries_nothing_on)
{
    take_from_shelf(1, 0);
    // Slots 2 to 4 end exactly where film 2 begins, so nothing is displaced and the carry ends.
    click_programme(2);
    EXPECT_EQ(grid()->programme[2], 1);
    EXPECT_EQ(grid()->programme[5], 2);
    EXPECT_EQ(substate(), PLANNER_BASE);
    EXPECT_FALSE(carrying());
}

TEST_F(Dragging, a_refused_drop_keeps_the_item_on_the_pointer)
{
    take_from_shelf(1, 0);
    click_programme(6);  // 3 hours from 23:00 pass 1 AM
    EXPECT_EQ(take_warning(), "ONEAM");
    EXPECT_EQ(grid()->programme[6], 0);
    EXPECT_EQ(substate(), PLANNER_CARRY_PROGRAMME);
    EXPECT_TRUE(carrying());
}

TEST_F(Dragging, clicking_a_continuation_lifts_the_whole_block)
{
    grid()->programme[2] = 1;
    grid()->programme[3] = grid()->programme[4] = PROGRAMME_CONTINUATION;
    // Slot 4 holds only the continuation mark, so the film number has to be found by going back to
    // slot 2. The three slots are cleared together, or a continuation would be left without its
    // start.
    click_programme(4);
    EXPECT_EQ(substate(), PLANNER_CARRY_PROGRAMME);
    EXPECT_TRUE(carrying());
    EXPECT_EQ(game_var(GAME_VAR_PLANNER_ITEM), 1);
    for (int s = 2; s <= 4; ++s)
        EXPECT_EQ(grid()->programme[s], 0);
}

// Film 9 is on no shelf and a carried programme is known by shelf and place, so it cannot be
// lifted. Trusting the words left by the earlier pick-up would put film 2 on the pointer instead.
TEST_F(Dragging, a_programme_off_the_shelves_stays_put_whatever_was_handled_before)
{
    take_from_shelf(1, 1);  // leaves shelf 1, place 1 in the words
    ASSERT_TRUE(carrying());
    // This ends the carry by hand and leaves the shelf and place words still naming film 2.
    ui_carry_drop();
    seg_set_u16(ROOM_SUBSTATE, PLANNER_BASE);
    film(9, 1);
    grid()->programme[3] = 9;
    click_programme(3);
    EXPECT_EQ(grid()->programme[3], 9);
    EXPECT_EQ(substate(), PLANNER_BASE);
    EXPECT_FALSE(carrying());
}

TEST_F(Dragging, a_one_time_show_already_planned_is_refused)
{
    // The flags alone cause the refusal, since film 3 is not in the grid. It comes at the shelf,
    // before anything is carried.
    film(3, 1, 8)->status_flags = FILM_SCHEDULED | FILM_ONE_TIME;
    shelve(1, 8, 0, 3);
    take_from_shelf(8, 0);
    EXPECT_EQ(take_warning(), "ONCE");
    EXPECT_FALSE(carrying());
}

TEST_F(Dragging, the_delete_tool_clears_blocks_and_adverts_and_stays)
{
    grid()->programme[2] = 1;
    grid()->programme[3] = grid()->programme[4] = PROGRAMME_CONTINUATION;
    grid()->advert[3] = 4;
    click(15, 100);  // the tool
    ASSERT_EQ(substate(), PLANNER_DELETE_TOOL);
    EXPECT_EQ(game_var(GAME_VAR_POINTER_SHAPE), POINTER_HAND);
    // A click on the middle hour removes the whole block and stops short of film 2 in slot 5. The
    // advert in slot 3 is separate and needs a click of its own.
    click_programme(3);
    for (int s = 2; s <= 4; ++s)
        EXPECT_EQ(grid()->programme[s], 0);
    EXPECT_EQ(grid()->programme[5], 2);
    click_advert(3);
    EXPECT_EQ(grid()->advert[3], 0);
    // At 19:10 slot 2 is past its five minutes, and a click there does not take the tool away.
    at(19, 10);
    click_programme(5 - 3);  // slot 2 is on the air: closed
    EXPECT_EQ(substate(), PLANNER_DELETE_TOOL);
}

TEST_F(Planner, contracts_swap_through_the_pointer)
{
    // The list entries count from 1 but the index word counts from 0, so contract 12 is entry 2
    // here and index 1 below.
    contract_list_entry(1, 1)->contract = 11;
    contract_list_entry(1, 2)->contract = 12;
    grid()->advert[4] = 12;
    click(300, 30);  // contracts in stock
    ASSERT_EQ(substate(), PLANNER_STOCK_LIST);
    click(200, 20);  // entry 0
    ASSERT_EQ(substate(), PLANNER_CARRY_CONTRACT);
    EXPECT_EQ(game_var(GAME_VAR_PLANNER_ITEM), 11);
    // Slot 4 already holds contract 12, so the drop is a swap. Slot 6 is empty, so the next drop
    // ends the carry.
    click_advert(4);
    EXPECT_EQ(grid()->advert[4], 11);
    EXPECT_EQ(substate(), PLANNER_CARRY_CONTRACT);
    EXPECT_EQ(game_var(GAME_VAR_CONTRACT_INDEX), 1);  // contract 12 rides on
    click_advert(6);
    EXPECT_EQ(grid()->advert[6], 12);
    EXPECT_EQ(substate(), PLANNER_BASE);
}

TEST_F(Planner, page_buttons_work_only_in_the_base_view_and_with_the_tool)
{
    click(15, 35);
    EXPECT_EQ(page(), 7);
    click(15, 35);
    EXPECT_EQ(page(), 7);
    click(15, 15);
    EXPECT_EQ(page(), 0);
    // With the options panel open, the same button that moved the page from 0 to 7 above must be
    // ignored.
    seg_set_u16(ROOM_SUBSTATE, PLANNER_OPTIONS);
    click(15, 35);
    EXPECT_EQ(page(), 0);
}

struct ScaleCase {
    i32 viewers;
    i16 scale;
};

// The upper limits are inclusive: 4,000,000 viewers still give scale 1 and one more gives 2. Above
// 16,000,000 the steps are uneven. The result is both returned and stored.
TEST_F(Planner, chart_scale_steps)
{
    const ScaleCase cases[] = {{0, 1},         {4000000, 1},   {4000001, 2},  {16000000, 4},
                               {16000001, 10}, {36000001, 20}, {80000001, 25}, {160000001, 50},
                               {200000000, 60}};
    for (const ScaleCase &c : cases) {
        SCOPED_TRACE(c.viewers);
        // Each player has a row of eight four-byte figures, so 32 * 2 + 4 * 3 is player 2's figure
        // at index 3.
        seg_set_i32(VIEWERS_YESTERDAY + 32 * 2 + 4 * 3, c.viewers);
        EXPECT_EQ(room_planner_chart_scale(), c.scale);
        EXPECT_EQ(game_var(GAME_VAR_CHART_SCALE), c.scale);
    }
    // A player out of the game does not count; today's and the week's figures do.
    player_record(2)->out_of_game = 1;
    // With player 2 out, the 200,000,000 left by the last case drops away. The largest figure
    // remaining is 12,000,000, which gives 3, while 8,000,000 alone would give 2.
    seg_set_i32(VIEWERS_HISTORY + 32 * 3 + 4 * 7, 8000000);
    seg_set_i32(DAILY_AVERAGE_VIEWERS + 32 * 1 + 4 * 1, 12000000);
    EXPECT_EQ(room_planner_chart_scale(), 3);
}

TEST_F(Planner, chart_bars_by_scale)
{
    EXPECT_EQ(dlg_chart_bar_height(8000000, 1), 120);
    // If 8,000,000 viewers are 120 pixels at scale 1, then 3,999,999 at scale 20 come to just
    // under 3 and are cut to 2. Scale 0 gives a height of 0 instead of a division by zero.
    EXPECT_EQ(dlg_chart_bar_height(3999999, 20), 2);
    EXPECT_EQ(dlg_chart_bar_height(123456789, 0), 0);
}

TEST_F(Planner, statistics_views_and_their_period_buttons)
{
    seg_set_i16(GAME_DAY, 1);
    click(300, 65);  // chart
    ASSERT_EQ(substate(), PLANNER_CHART);
    EXPECT_EQ(game_var(GAME_VAR_CHART_PERIOD), 1);
    // On day 1 the button skips period 0, so it only alternates between 2 and 1.
    const i16 day_one[3] = {2, 1, 2};
    for (i16 want : day_one) {
        click(30, 60);
        EXPECT_EQ(game_var(GAME_VAR_CHART_PERIOD), want);
    }
    seg_set_i16(GAME_DAY, 2);
    const i16 later[3] = {1, 2, 0};
    // From day 2 on, period 0 joins the round. This unchecked click goes from 2 to 0, and the loop
    // then follows the full round of 1, 2, 0.
    click(30, 60);
    for (i16 want : later) {
        click(30, 60);
        EXPECT_EQ(game_var(GAME_VAR_CHART_PERIOD), want);
    }
    click(30, 40);  // player 3
    EXPECT_EQ(game_var(GAME_VAR_CHART_PLAYER), 3);
    click(30, 75);  // image page: only its button works
    EXPECT_EQ(game_var(GAME_VAR_CHART_IMAGE), 1);
    click(30, 12);
    EXPECT_EQ(game_var(GAME_VAR_CHART_PLAYER), 3);

    // The balance view uses the same period word as the chart and starts from the 0 left there. It
    // has two periods: day 4 alternates between 0 and 1.
    seg_set_u16(ROOM_SUBSTATE, PLANNER_BALANCE);
    seg_set_i16(GAME_DAY, 1);
    click(150, 110);
    EXPECT_EQ(game_var(GAME_VAR_CHART_PERIOD), 1);
    seg_set_i16(GAME_DAY, 4);
    click(150, 110);
    EXPECT_EQ(game_var(GAME_VAR_CHART_PERIOD), 0);
    click(150, 110);
    EXPECT_EQ(game_var(GAME_VAR_CHART_PERIOD), 1);
}

TEST_F(Planner, the_next_message_leaves_the_queue_one_shorter)
{
    for (int i = 0; i < 3; ++i)
        message_entry(i)->text = (i16)(300 + i);
    seg_set_u8(MESSAGE_COUNT, 3);
    // Opening a message takes it out of the queue and moves the rest up: 300 goes, 301 becomes
    // entry 0 and 302 entry 1.
    click(300, 100);
    EXPECT_EQ(substate(), PLANNER_MESSAGE);
    EXPECT_EQ(seg_u8(MESSAGE_COUNT), 2);
    EXPECT_EQ(message_entry(0)->text, 301);
    EXPECT_EQ(message_entry(1)->text, 302);
    click(15, 15);  // any click closes it, the page buttons too
    EXPECT_EQ(substate(), PLANNER_BASE);
    EXPECT_EQ(page(), 0);
}

// Presents between two host times: each present waits for the next retrace.
static u64 presents_since(u64 t0) { return host_time_us() / RETRACE_PERIOD_US - t0 / RETRACE_PERIOD_US; }

TEST_F(Planner, options_switch_with_a_fifteen_frame_slide)
{
    seg_set_u32(ROOM_SHEETS + 16, gfx_new_bitmap(96, 10));
    click(300, 12);  // options panel
    ASSERT_EQ(substate(), PLANNER_OPTIONS);
    u64 t0 = host_time_us();
    click(140, 90);  // music off
    EXPECT_EQ(presents_since(t0), 15u);
    // The word counts off, not on: 30 here means the music is off, and room_option_enabled() gives
    // the opposite sense.
    EXPECT_EQ(game_var(GAME_VAR_MUSIC_OFF), 30);
    EXPECT_EQ(room_option_enabled(2), 0);
    click(140, 90);
    EXPECT_EQ(room_option_enabled(2), 1);
    const i16 speeds[3][2] = {{100, 20}, {140, 30}, {170, 60}};
    for (const auto &s : speeds) {
        click(s[0], 104);
        EXPECT_EQ(seg_i16(GAME_SPEED), s[1]);
    }
}

TEST_F(Planner, the_option_switches_show_nothing_of_memory_used_before)
{
    // The strip's block was used before: what its pieces leave uncovered must stay clear and
    // the panel below show through, never the old bytes.
    const u8 OLD = 0xEE;
    // This leaves a freed block of the same size full of the old value, so that a later bitmap can
    // be given those bytes again.
    u32 used = gfx_new_bitmap(96, 10);
    std::memset(gfx_image(used).pixels, OLD, 96 * 10);
    mem_free(used);
    seg_set_u32(ROOM_SHEETS + 16, gfx_new_bitmap(96, 10));
    click(300, 12);  // options panel
    ASSERT_EQ(substate(), PLANNER_OPTIONS);
    GfxImage view = gfx_image(seg_u32(GFX_ROOM_VIEW));
    // The switches are 24 rows apart and 10 high: rows 36 to 45, 60 to 69 and 84 to 93. Pixels are
    // reached through the stride because a row in memory may be longer than the picture is wide.
    for (int k = 0; k < 3; ++k) {
        int old = 0;
        for (int y = 36 + 24 * k; y < 46 + 24 * k; ++y)
            for (int x = 128; x < 160; ++x)
                old += view.pixels[y * view.stride + x] == OLD;
        EXPECT_EQ(old, 0) << "switch " << k;
    }
}

TEST_F(Planner, options_outside_the_panel_switch_at_once)
{
    seg_set_i16(ROOM_CURRENT, ROOM_OFFICE);
    game_var_set(GAME_VAR_SHUTTER, 2);
    u64 t0 = host_time_us();
    // The panel is not the current room, so the option changes without one retrace passing.
    room_set_option(0, 0);
    EXPECT_EQ(presents_since(t0), 0u);
    EXPECT_EQ(game_var(GAME_VAR_TV_FAMILY_OFF), 30);
    EXPECT_EQ(game_var(GAME_VAR_SHUTTER), 1);  // the broadcast window closes
    room_set_option(0, 0);                     // already off: nothing
    EXPECT_EQ(game_var(GAME_VAR_SHUTTER), 1);
}

class Office : public PlannerState {
protected:
    void SetUp() override
    {
        PlannerState::SetUp();
        seg_set_i16(ROOM_CURRENT, ROOM_OFFICE);
        seg_set_u16(ROOM_SUBSTATE, 0);
    }
    // The click code goes straight to the office handler and skips the hotspot table, so these
    // tests see the handler's own checks.
    void code(i16 c)
    {
        seg_set_i16(ROOM_CLICK_CODE, c);
        room_office_click();
    }
};

TEST_F(Office, the_safe_and_the_computer_do_nothing_in_a_rivals_office)
{
    game_var_set(GAME_VAR_ROOM_OWNER, 2);
    // The computer is enabled here so that only the foreign owner can be what stops it.
    game_var_set(GAME_VAR_BLOCKS_ENABLED, 1);
    code(30);
    EXPECT_EQ(seg_i16(ROOM_CURRENT), ROOM_OFFICE);
    code(73);
    EXPECT_EQ(seg_u16(ROOM_SUBSTATE), 0);
    // Through the hotspot table the safe's row is the owner's only.
    seg_set_i16(INPUT_POINTER_X, 70);
    seg_set_i16(INPUT_POINTER_Y, 30);
    EXPECT_EQ(room_find_hotspot(0), 0);
}

TEST_F(Office, the_notice_shows_while_set_and_any_click_closes_it)
{
    code(54);
    EXPECT_EQ(seg_u16(ROOM_SUBSTATE), 0);
    set_text(300, "NOTE #s");
    // There is one notice word per player, at the base plus the player's number, and it holds the
    // number of the text to show.
    game_var_set(GAME_VAR_NOTICE_BASE + 1, 300);
    code(54);
    EXPECT_EQ(seg_u16(ROOM_SUBSTATE), OFFICE_NOTICE_SHOWN);
    code(28);  // the map door does not open while the notice is up
    EXPECT_EQ(seg_u16(ROOM_SUBSTATE), 0);
    EXPECT_EQ(seg_i16(ROOM_CURRENT), ROOM_OFFICE);
}

TEST_F(Office, the_computer_opens_only_while_enabled_and_its_buttons_set_moves)
{
    code(73);
    EXPECT_EQ(seg_u16(ROOM_SUBSTATE), 0);
    game_var_set(GAME_VAR_BLOCKS_ENABLED, 1);
    code(73);
    EXPECT_EQ(seg_u16(ROOM_SUBSTATE), OFFICE_BLOCKS_OPEN);
    // These are pairs of click code and move. The move does not follow the order of the codes: 69
    // gives 2 and 70 gives 1. Code 73 is missing because it opens the screen.
    const i16 moves[5][2] = {{69, 2}, {70, 1}, {71, 3}, {72, 4}, {74, 5}};
    for (int k = 0; k < 5; ++k) {
        code(moves[k][0]);
        EXPECT_EQ(game_var(GAME_VAR_BLOCKS_MOVE), moves[k][1]);
    }
    // The first click lowers the delay from 2 to 1, and the second leaves it there because 1 is
    // the lowest value.
    game_var_set(GAME_VAR_BLOCKS_DELAY, 2);
    code(62);
    code(62);
    EXPECT_EQ(game_var(GAME_VAR_BLOCKS_DELAY), 1);
}

}  // namespace

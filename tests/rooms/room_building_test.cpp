// Clicks in the building view: which floor a row shows, the lift shaft before the floor strip,
// doors, the notice board and the porter's desk, empty floor, and the roof.
#include "game/building_fixture.h"

#include "rooms/room_building.h"
#include "rooms/room_dispatch.h"
#include "runtime/input_pointer.h"

namespace {

using namespace building_test;

// Puts the human's figure on floor 5 at x 100 in a loaded world. Clicks go through the room
// dispatcher, so the tests cover the choice of the area hit as well as the order given to the
// figure.
class BuildingClick : public ::testing::Test {
protected:
    // Points into the game's own figure record, so it shows what a click wrote without being
    // fetched again.
    FigureRecord *human = nullptr;
    void SetUp() override
    {
        load_world();
        seg_set_i16(ROOM_CURRENT, ROOM_BUILDING);
        seg_set_u16(ROOM_SUBSTATE, 0);
        human = building_figure(0);
        stand(5, 100);
    }
    // The human's figure walking on a floor at x, with no target; the view follows it.
    void stand(i16 floor, i16 x)
    {
        // Sets each field that a click may change, so nothing from the case before is left to look
        // like a result.
        human->floor = floor;
        human->x = x;
        human->target_x = x;
        human->target_floor = floor;
        human->target_door = FIGURE_NO_DOOR;
        human->exit_x = 0;
        human->substate = LIFT_PHASE_NONE;
        human->action = FIGURE_IDLE;
        human->walk_state = FIGURE_ON_WAY;
        // Floors are 30 rows high, and the scroll is kept within 0 to 321: floor 5 gives 90, floor
        // 1 would give -30 and becomes 0, floor 13 would give 330 and becomes 321.
        i16 scroll = (i16)(floor * 30 - 60);
        seg_set_i16(BUILDING_VIEW_SCROLL, scroll < 0 ? (i16)0 : scroll > 321 ? (i16)321 : scroll);
    }
    void click(i16 x, i16 y)
    {
        // A click that sends the figure somewhere clears the message to 0. Starting from 348 makes
        // that visible, and also shows when a click was ignored.
        game_var_set(GAME_VAR_MESSAGE_TEXT, 348);
        seg_set_i16(INPUT_POINTER_X, x);
        seg_set_i16(INPUT_POINTER_Y, y);
        room_dispatch_click();
    }
    // The row of the view showing floor f at the current scroll.
    i16 row_of(i16 f) { return (i16)(view_scroll() + 109 - 30 * (f - 1) - 15); }
};

TEST_F(BuildingClick, the_row_names_the_floor_by_the_scroll)
{
    // The cases sit on both sides of floor borders. At scroll 90, row 50 is 90 + 109 - 50 = 149
    // rows up and still floor 5, while row 49 is 150 up and floor 6.
    struct Case {
        i16 scroll, y, floor;
    } cases[] = {
        {0, 112, 1}, {0, 80, 1}, {0, 79, 2}, {0, 4, 4}, {90, 79, 5}, {90, 50, 5}, {90, 49, 6},
        {321, 71, 12}, {321, 70, 13}, {321, 41, 13}, {321, 40, 14}, {321, 4, 15},
    };
    for (const Case &c : cases) {
        seg_set_i16(BUILDING_VIEW_SCROLL, c.scroll);
        EXPECT_EQ(room_building_floor_at(c.y), c.floor) << c.scroll << " " << c.y;
    }
}

TEST_F(BuildingClick, the_lift_shaft_wins_over_the_floor_strip_and_opens_the_panel_on_arrival)
{
    // x 160 lies in the shaft and also on the floor strip. From floor 5 the scroll is 90, so floor
    // 7 is clicked at row 90 + 109 - 180 - 15 = 4.
    click(160, row_of(7));
    EXPECT_EQ(human->target_floor, 7);
    EXPECT_EQ(human->target_x, FIGURE_LIFT_X);
    EXPECT_EQ(human->target_door, FIGURE_LIFT_PANEL);
    EXPECT_EQ(game_var(GAME_VAR_MESSAGE_TEXT), 0);
}

TEST_F(BuildingClick, a_door_object_is_walked_to_directly_or_through_the_lift)
{
    struct Case {
        const char *what;
        i16 from_floor, floor, x;
        i16 target_x, target_door;
    } cases[] = {
        {"office door on the same floor", 5, 5, 85, 84, 0},
        {"its right edge", 5, 5, 96, 84, 0},
        {"boss door on the same floor", 5, 5, 180, 184, 2},
        {"studio on another floor", 5, 6, 90, FIGURE_LIFT_X, 0},
        {"porter's desk", 1, 1, 80, 76, 0},
        {"notice board", 1, 1, 230, 220, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        stand(c.from_floor, 100);
        // A door on the same floor must take the figure out of the lift queue, while a door on
        // another floor must leave its place in the queue alone.
        human->substate = LIFT_PHASE_QUEUED;
        // A leftover exit x would send the figure to a spot on the floor after the lift, so
        // choosing a door must clear it.
        human->exit_x = 33;
        click(c.x, row_of(c.floor));
        EXPECT_EQ(human->target_floor, c.floor);
        // On another floor the figure first heads for the lift, and the door is kept in
        // target_door for later.
        EXPECT_EQ(human->target_x, c.target_x);
        EXPECT_EQ(human->target_door, c.target_door);
        EXPECT_EQ(human->exit_x, 0);
        EXPECT_EQ(human->substate, c.from_floor == c.floor ? LIFT_PHASE_NONE : LIFT_PHASE_QUEUED);
        EXPECT_EQ(game_var(GAME_VAR_MESSAGE_TEXT), 0);
    }
}

TEST_F(BuildingClick, empty_floor_is_walked_to_capped_or_reached_through_the_lift)
{
    struct Case {
        const char *what;
        i16 floor, x, substate;
        // For another floor exit_x keeps the clicked x, here 140, for use after the ride, while
        // target_x leads to the waiting place. A figure already queued gets -1 instead.
        i16 target_x, exit_x;
    } cases[] = {
        {"same floor between doors", 5, 100, LIFT_PHASE_NONE, 100, 0},
        {"same floor beyond the last door", 5, 246, LIFT_PHASE_NONE, BUILDING_WALK_MAX_X, 0},
        {"the bench is no door", 1, 130, LIFT_PHASE_NONE, 130, 0},
        {"another floor", 6, 140, LIFT_PHASE_NONE, BUILDING_LIFT_WAIT_X, 140},
        {"another floor while queued for the lift", 6, 140, LIFT_PHASE_QUEUED, -1, 140},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The bench case needs the figure on floor 1. The others start on floor 5, which makes
        // floor 6 another floor.
        stand(c.floor == 1 ? 1 : 5, 100);
        human->substate = c.substate;
        click(c.x, row_of(c.floor));
        EXPECT_EQ(human->target_floor, c.floor);
        EXPECT_EQ(human->target_x, c.target_x);
        EXPECT_EQ(human->target_door, FIGURE_NO_DOOR);
        EXPECT_EQ(human->exit_x, c.exit_x);
        EXPECT_EQ(game_var(GAME_VAR_MESSAGE_TEXT), 0);
    }
}

TEST_F(BuildingClick, the_roof_and_areas_without_a_code_send_nobody)
{
    stand(13, 100);
    ASSERT_EQ(view_scroll(), 321);
    // The whole record is copied and compared byte by byte, so a change to any field would be
    // noticed.
    FigureRecord before = *human;
    // 160 is in the lift shaft, so this also checks that the shaft does not win on the roof.
    for (i16 x : {100, 160}) {
        click(x, 20);  // floor 14: the roof
        EXPECT_EQ(std::memcmp(&before, human, sizeof before), 0) << x;
        EXPECT_EQ(game_var(GAME_VAR_MESSAGE_TEXT), 348);
    }
    // Row 60 at this scroll belongs to floor 13, so it is the x alone that puts this click
    // outside.
    click(40, 60);  // left of the building
    EXPECT_EQ(std::memcmp(&before, human, sizeof before), 0);
}

}  // namespace

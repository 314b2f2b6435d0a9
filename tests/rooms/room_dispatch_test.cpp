// Click dispatch: the hotspot look-up on the hit point, the status-panel buttons, the pause
// screen and the room keys.
#include "runtime/game_data_setup.h"

#include "game/building_figures.h"
#include "game/building_model.h"
#include "game/room_manager.h"
#include "rooms/room_dispatch.h"
#include "rooms/room_office.h"
#include "rooms/room_keys.h"
#include "runtime/clock.h"
#include "runtime/input.h"
#include "runtime/input_pointer.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "runtime/seg_init_data.h"
#include "sim/records.h"
#include "testhost/testhost.h"

#include <gtest/gtest.h>
#include <cstring>

namespace {

// These tests drive click and key dispatch with the game state written straight into segment
// variables, so no room is really entered. A helper sets the current room, its sub-state and its
// owner, another the pointer position. The look-up, click or key function then runs and the
// outcome is read back from the same variables. Loops that must not inherit a case's state call
// SetUp again at the top, and tests that return to a room below fill the room stack themselves.
constexpr u32 SAVE_LOAD_SUBSTATE_DISK_PROMPT = 5;

class RoomDispatch : public GameDataTest {
protected:
    void SetUp() override
    {
        GameDataTest::SetUp();
        seg_set_i16(HUMAN_PLAYER, 1);
        seg_set_i16(BUILDING_HUMAN_FIGURE, 0);
        game_var_set(GAME_VAR_TV_PICTURE_OFF, 30);  // picture off: no monitor update
    }
    // Writes three variables and runs no room set-up. The room stack and the simulation hold keep
    // their values, so a test that depends on them sets them itself.
    void in_room(i16 room, u16 substate, i16 owner)
    {
        seg_set_i16(ROOM_CURRENT, room);
        seg_set_u16(ROOM_SUBSTATE, substate);
        game_var_set(GAME_VAR_ROOM_OWNER, owner);
    }
    // Sets the raw pointer, not the hit point. With the arrow the two are equal; the hand shape
    // adds 5 to x and y, and a carried image subtracts its grab point.
    void point(i16 x, i16 y)
    {
        seg_set_i16(INPUT_POINTER_X, x);
        seg_set_i16(INPUT_POINTER_Y, y);
    }
};

TEST_F(RoomDispatch, the_table_has_its_empty_last_rows_and_codes_in_range)
{
    for (int row = 0; row < HOTSPOT_COUNT; ++row) {
        // Rows are 12 bytes apart, so the first blank row, 143, starts 1716 bytes into the table.
        const HotspotEntry *e = seg_at<HotspotEntry>(HOTSPOT_TABLE + 12u * (u32)row);
        if (row >= 143) {
            const HotspotEntry zero = {};
            EXPECT_EQ(0, std::memcmp(e, &zero, sizeof zero)) << row;
        } else {
            EXPECT_GE(e->code, 1) << row;
            EXPECT_LE(e->code, 76) << row;
            EXPECT_LE(e->x1, e->x2) << row;
            EXPECT_LE(e->y1, e->y2) << row;
        }
    }
}

// Code 0 means that no row matched. Row order matters where areas overlap: (160, 50) in the
// building must give the lift shaft's 26, not the floor strip's 27. The corner cases show that
// both ends of a row's range count as inside.
TEST_F(RoomDispatch, the_hit_point_finds_the_first_matching_row)
{
    enum Pointer { ARROW, HAND, CARRIED };
    struct Case {
        const char *what;
        i16 room;
        u16 substate;
        i16 owner;
        Pointer pointer;
        i16 x, y;
        i16 ignore_owner;
        i16 code;
    } cases[] = {
        {"title start, top-left corner", 65, 0, 0, ARROW, 24, 94, 0, 74},
        {"title start, bottom-right corner", 65, 0, 0, ARROW, 104, 108, 0, 74},
        {"just right of the start button", 65, 0, 0, ARROW, 105, 108, 0, 0},
        {"just below the start button", 65, 0, 0, ARROW, 104, 109, 0, 0},
        {"title rows only in sub-state 0", 65, 1, 0, ARROW, 60, 100, 0, 0},
        {"title quit", 65, 0, 0, ARROW, 296, 94, 0, 36},
        {"lift shaft before the floor strip", 0, 0, 0, ARROW, 160, 50, 0, 26},
        {"floor strip beside the shaft", 0, 0, 0, ARROW, 148, 50, 0, 27},
        {"own office safe", 1, 0, 1, ARROW, 70, 30, 0, 30},
        {"a rival's safe is not clicked", 1, 0, 2, ARROW, 70, 30, 0, 0},
        {"a rival's safe is found by the hover test", 1, 0, 2, ARROW, 70, 30, 1, 30},
        {"office door in every sub-state", 1, 2, 2, ARROW, 6, 106, 0, 68},
        {"hand shape: pointer 5 left of the edge hits", 65, 0, 0, HAND, 19, 89, 0, 74},
        {"hand shape: pointer 6 left misses", 65, 0, 0, HAND, 18, 89, 0, 0},
        {"hand shape moves the point past the edge", 65, 0, 0, HAND, 100, 104, 0, 0},
        {"carried: the image's top-left hits", 65, 0, 0, CARRIED, 34, 104, 0, 74},
        {"carried: pointer inside, image corner outside", 65, 0, 0, CARRIED, 30, 100, 0, 0},
        {"save/load yes button", 58, 1, 0, ARROW, 143, 87, 0, 36},
        {"estate agent rental plan", 10, 0, 3, ARROW, 4, 110, 0, 39},
        {"no row in the building's point (0, 0)", 0, 0, 0, ARROW, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        // The hand shape and the carried image of one case would otherwise move the hit point of
        // the arrow cases after it.
        SetUp();
        in_room(c.room, c.substate, c.owner);
        point(c.x, c.y);
        if (c.pointer == HAND)
            game_var_set(GAME_VAR_POINTER_SHAPE, POINTER_HAND);
        if (c.pointer == CARRIED) {
            // With a grab point of (10, 10), pointer (34, 104) tests (24, 94), the start button's
            // first pixel, while (30, 100) tests (20, 90) and misses. The hand shape is set as
            // well to show that its 5 pixels are not added on top.
            CarriedImage *carried = input_carried_image();
            carried->entry = 1;  // any non-zero image
            carried->grab_x = 10;
            carried->grab_y = 10;
            game_var_set(GAME_VAR_POINTER_SHAPE, POINTER_HAND);  // the grab point decides
        }
        EXPECT_EQ(room_find_hotspot(c.ignore_owner), c.code) << c.what;
    }
}

// The x values are the two edges of each button: 38 to 52, 53 to 67 and 68 to 82, 15 pixels
// apiece.
TEST_F(RoomDispatch, player_buttons_watch_their_player_unless_out_of_game)
{
    struct Case {
        i16 x;
        i16 watched;
    } cases[] = {{38, 1}, {52, 1}, {53, 2}, {67, 2}, {68, 3}, {82, 3}};
    for (const Case &c : cases) {
        SetUp();
        in_room(1, 0, 1);
        // Channel 0 belongs to no button, so the click on player 1's button also has to change
        // something.
        game_var_set(GAME_VAR_WATCHED_CHANNEL, 0);
        point(c.x, 190);
        room_dispatch_click();
        EXPECT_EQ(game_var(GAME_VAR_WATCHED_CHANNEL), c.watched) << c.x;
        EXPECT_EQ(game_var(GAME_VAR_PANEL_REDRAW), 1) << c.x;
    }
    SetUp();
    in_room(1, 0, 1);
    // Player 3's button must now leave both the watched channel and the redraw flag alone, so a
    // dead button costs no panel redraw.
    game_var_set(GAME_VAR_WATCHED_CHANNEL, 1);
    player_record(3)->out_of_game = 1;
    point(75, 190);
    room_dispatch_click();
    EXPECT_EQ(game_var(GAME_VAR_WATCHED_CHANNEL), 1);
    EXPECT_EQ(game_var(GAME_VAR_PANEL_REDRAW), 0);
}

// SetUp leaves the picture off at 30, so the first click switches it on (0) and the second, at the
// same point, restores 30.
TEST_F(RoomDispatch, the_tv_switch_toggles_between_on_and_off)
{
    in_room(1, 0, 1);
    point(23, 200);
    room_dispatch_click();
    EXPECT_EQ(game_var(GAME_VAR_TV_PICTURE_OFF), 0);
    room_dispatch_click();
    EXPECT_EQ(game_var(GAME_VAR_TV_PICTURE_OFF), 30);
}

TEST_F(RoomDispatch, a_click_on_the_panel_never_reaches_the_room)
{
    // The disk prompt of the save/load room takes any click in the room view.
    in_room(58, SAVE_LOAD_SUBSTATE_DISK_PROMPT, 1);
    point(120, 150);
    room_dispatch_click();
    // Had the click reached the prompt, the sub-state or the room would have changed, so both are
    // compared.
    EXPECT_EQ(seg_u16(ROOM_SUBSTATE), SAVE_LOAD_SUBSTATE_DISK_PROMPT);
    EXPECT_EQ(seg_i16(ROOM_CURRENT), 58);
    // With the hand the point is 5 lower: a pointer at y 115 is already on the panel.
    game_var_set(GAME_VAR_POINTER_SHAPE, POINTER_HAND);
    point(120, 115);
    room_dispatch_click();
    EXPECT_EQ(seg_u16(ROOM_SUBSTATE), SAVE_LOAD_SUBSTATE_DISK_PROMPT);
}

// Uses player 2 because player 1's record would not show whether the human's number is taken into
// account: player 2's record lies 46 bytes into the table.
TEST_F(RoomDispatch, every_click_records_the_human_and_its_code)
{
    seg_set_i16(HUMAN_PLAYER, 2);
    in_room(65, 1, 0);  // no title row is live in sub-state 1
    point(60, 100);
    // A marker that no row carries: the 0 expected below must be written by the click, even though
    // it hits nothing.
    seg_set_i16(ROOM_CLICK_CODE, 99);
    room_dispatch_click();
    EXPECT_EQ(seg_u32(ROOM_PLAYER_RECORD), PLAYER_RECORDS + 46u);
    EXPECT_EQ(seg_i16(ROOM_CLICK_CODE), 0);
}

TEST_F(RoomDispatch, a_pause_round_trip_restores_the_game_time_exactly)
{
    in_room(1, 0, 1);
    // Stack entries are 16 bits wide, so entry 1 is at offset 2. It holds room 0, as if the office
    // had been entered from the building.
    seg_set_i16(ROOM_STACK_TOP, 1);
    seg_set_i16(ROOM_STACK + 2, 0);
    // A pause is refused while the simulation is held, so the hold must be 0 first.
    seg_set_i16(GAME_SIM_HOLD, 0);
    seg_set_i32(GAME_SECONDS_ACC, 123456);
    room_handle_key(KEY_SPACE);
    EXPECT_EQ(seg_i16(ROOM_CURRENT), ROOM_PAUSE);
    EXPECT_EQ(seg_i32(PAUSE_SAVED_SECONDS), 123456);
    EXPECT_EQ(game_var(GAME_VAR_PAUSE_REQUEST), 0);
    testhost_advance_ms(5000);
    seg_set_i32(GAME_SECONDS_ACC, 999999);  // whatever ran on meanwhile
    room_handle_key(KEY_SPACE);             // space while paused resumes
    EXPECT_EQ(seg_i16(ROOM_CURRENT), 1);
    // The saved value is put back as a whole. Neither the 5000 ms nor the 999999 written during
    // the pause may leave a trace.
    EXPECT_EQ(seg_i32(GAME_SECONDS_ACC), 123456);
    EXPECT_EQ(game_var(GAME_VAR_PAUSE_REQUEST), 0);
    EXPECT_EQ(game_var(GAME_VAR_INFOBOX_REFRESH), 1);
}

// Without a request the click goes back to room 1, the top stack entry. With a request waiting,
// the same click leads to the pause screen instead. The request must be used up either way, or a
// later click would pause again.
TEST_F(RoomDispatch, a_click_closes_the_closing_screen_and_the_boxes_unless_a_pause_is_asked)
{
    struct Case {
        i16 room;
        i16 request;
        i16 after;
    } cases[] = {
        {ROOM_POPUP_WARNING, 0, 1}, {ROOM_POPUP_LEAVE, 0, 1}, {ROOM_CLOSING, 0, 1},
        {ROOM_POPUP_WARNING, 1, ROOM_PAUSE}, {ROOM_POPUP_LEAVE, 1, ROOM_PAUSE},
        {ROOM_CLOSING, 1, ROOM_PAUSE},
    };
    for (const Case &c : cases) {
        SetUp();
        in_room(c.room, 0, 1);
        seg_set_i16(ROOM_STACK_TOP, 1);
        seg_set_i16(ROOM_STACK + 2, 1);
        seg_set_i16(GAME_SIM_HOLD, 0);
        // Of the three screens, the closing one is tested with the clock already frozen.
        if (c.room == ROOM_CLOSING)
            clock_freeze();
        game_var_set(GAME_VAR_PAUSE_REQUEST, c.request);
        point(100, 50);
        room_dispatch_click();
        EXPECT_EQ(seg_i16(ROOM_CURRENT), c.after) << c.room << " " << c.request;
        EXPECT_EQ(game_var(GAME_VAR_PAUSE_REQUEST), 0) << c.room << " " << c.request;
    }
}

// Nothing is put on the stack here, so pausing itself has to remember room 1. The second click
// lies in the room view, away from the pause button: the pause screen resumes on it too.
TEST_F(RoomDispatch, the_pause_button_pauses_and_a_click_resumes)
{
    in_room(1, 0, 1);
    seg_set_i16(GAME_SIM_HOLD, 0);
    point(153, 181);
    room_dispatch_click();
    EXPECT_EQ(seg_i16(ROOM_CURRENT), ROOM_PAUSE);
    point(100, 50);
    room_dispatch_click();
    EXPECT_EQ(seg_i16(ROOM_CURRENT), 1);
}

// Tries both hold values with the key and with the button.
TEST_F(RoomDispatch, no_pause_while_the_simulation_is_held)
{
    for (i16 hold : {1, 2}) {
        SetUp();
        in_room(65, 0, 0);
        seg_set_i16(GAME_SIM_HOLD, hold);
        room_handle_key(KEY_SPACE);
        EXPECT_EQ(seg_i16(ROOM_CURRENT), 65) << hold;
        // A refused pause must not stay behind as a request, since closing the next box would then
        // turn into a pause.
        EXPECT_EQ(game_var(GAME_VAR_PAUSE_REQUEST), 0) << hold;
        point(160, 185);
        room_dispatch_click();
        EXPECT_EQ(seg_i16(ROOM_CURRENT), 65) << hold;
        EXPECT_EQ(room_pause_allowed(), 0) << hold;
    }
}

TEST_F(RoomDispatch, the_walk_key_flips_between_slow_and_normal)
{
    // Figure 0 is the human's, as SetUp assigned it. The key halves its step from 4 to 2 and then
    // restores it, with the flag following the step.
    FigureRecord *f = building_figure(0);
    f->step = 4;
    game_var_set(GAME_VAR_SLOW_WALK, 0);
    room_handle_key(KEY_A + 9);  // J
    EXPECT_EQ(f->step, 2);
    EXPECT_EQ(game_var(GAME_VAR_SLOW_WALK), 1);
    room_handle_key(KEY_A + 9);
    EXPECT_EQ(f->step, 4);
    EXPECT_EQ(game_var(GAME_VAR_SLOW_WALK), 0);
}

// Sub-state 2 of the office is the computer and sub-state 0 the plain room. Letter keys count up
// from KEY_A, so 23 is X and 2 is C.
TEST_F(RoomDispatch, blocks_keys_act_only_on_the_office_computer)
{
    struct Case {
        i16 key;
        i16 move;
    } cases[] = {{KEY_COMMA, 2}, {KEY_PERIOD, 1}, {KEY_A + 23, 3}, {KEY_A + 2, 4}, {KEY_ENTER, 5}};
    for (const Case &c : cases) {
        SetUp();
        in_room(1, 2, 1);
        room_handle_key(c.key);
        EXPECT_EQ(game_var(GAME_VAR_BLOCKS_MOVE), c.move) << c.key;
        // Clears the move stored by the first half; otherwise the check for 0 would see the old
        // one.
        SetUp();
        in_room(1, 0, 1);
        room_handle_key(c.key);
        EXPECT_EQ(game_var(GAME_VAR_BLOCKS_MOVE), 0) << c.key;
    }
    in_room(1, 2, 1);
    // F1 lowers the delay by one and stops at 1: 2 becomes 1, and the second press leaves it
    // there.
    game_var_set(GAME_VAR_BLOCKS_DELAY, 2);
    room_handle_key(KEY_F1);
    EXPECT_EQ(game_var(GAME_VAR_BLOCKS_DELAY), 1);
    room_handle_key(KEY_F1);
    EXPECT_EQ(game_var(GAME_VAR_BLOCKS_DELAY), 1);
}

}  // namespace

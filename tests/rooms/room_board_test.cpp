// The notice board, the lift panel and the porter over the new game's building: which signs can
// be taken, swaps that go on until the marked place is filled, the board always holding the same
// signs, the daily rebuild, the lift panel following the row a sign hangs in, and the porter's
// greetings.
#include "runtime/game_data_setup.h"
#include "rooms/hit_point_fixture.h"

#include "game/building_board.h"
#include "game/game_main.h"
#include "game/room_manager.h"
#include "game/room_setup.h"
#include "rooms/room_board.h"
#include "rooms/room_lift_panel.h"
#include "rooms/room_porter.h"
#include "runtime/clock.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_draw.h"
#include "runtime/gfx_sheet.h"
#include "runtime/input_pointer.h"
#include "runtime/txt_font.h"
#include "sim/save_game.h"
#include "ui/ui_widgets.h"
#include "ui/ui_window.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Sign = std::array<u8, 2>;

// Each test starts on the new game's notice board with the human as player 1. The helpers at and
// put reach the board's entries directly, while click goes through the handler of the room shown,
// so a test can plant an entry and then check what the handler makes of it. An entry is a floor
// byte and a door byte: {7, 0} is door 0 of floor 7, and {0, 0} is an empty place.
class Board : public GameDataTest {
protected:
    void SetUp() override
    {
        GameDataTest::SetUp();
        testhost_set_sleep_advances(1);
        txt_load_table();
        res_load_game_data();
        // A fatal failure in SetUp keeps googletest from running the test body, so no test works
        // on a state that did not load.
        ASSERT_EQ(save_load_game(RES_NEW_GAME_STATE), 0);
        seg_set_i16(HUMAN_PLAYER, 1);
        seg_set_i16(BUILDING_HUMAN_FIGURE, 0);
        // The pixel checks further down index this view with a row length of 320, so its width and
        // their arithmetic must change together.
        seg_set_u32(GFX_ROOM_VIEW, gfx_new_bitmap(320, 120));
        u32 ui = gfx_load_sheet(2);
        seg_set_u32(GFX_UI_SHEET, ui);
        gfx_set_tile_sets(ui);
        seg_set_u32(TXT_FONT_SHEET, gfx_load_sheet(RES_FONT));
        clock_resume();
        seg_set_i16(GAME_PHASE, GAME_PHASE_RUNNING);
        // The board is filled from the loaded floor records before the room is entered, so each
        // test finds the signs in their home places.
        room_board_rebuild();
        enter(ROOM_NOTICE_BOARD);
    }
    void TearDown() override
    {
        // A failed assertion can end a test with a sign still in hand, so the carry is dropped
        // before the room's bitmaps go.
        ui_carry_drop();
        room_free_bitmaps();
        GameDataTest::TearDown();
    }
    // The room shown over the porter's desk, built as the room manager builds it.
    void enter(i16 room)
    {
        // Tests call this several times in a row, so the bitmaps of the room shown before are
        // released first.
        room_free_bitmaps();
        seg_set_i16(ROOM_STACK_TOP, 1);
        // Stack entries are two bytes wide, so offset 2 is entry 1, the one the stack top names.
        // Leaving the room therefore leads to the porter, which the lift panel test relies on.
        seg_set_i16(ROOM_STACK + 2, ROOM_PORTER);
        seg_set_i16(ROOM_CURRENT, room);
        // Substate 1 means that a sign is in hand, so a room is entered with 0.
        seg_set_u16(ROOM_SUBSTATE, 0);
        room_set_up(room);
    }
    // Returns a copy, so a sign saved before a click can still be compared after the board has
    // changed.
    Sign at(i16 row, i16 column)
    {
        const u8 *s = board_row(row)->sign[column];
        return {s[0], s[1]};
    }
    // Writes past the room's own checks, to plant entries that the rebuild would not produce, such
    // as a floor of 20.
    void put(i16 row, i16 column, Sign s)
    {
        board_row(row)->sign[column][0] = s[0];
        board_row(row)->sign[column][1] = s[1];
    }
    // Clicks the middle of a sign, wherever the carried picture holds the pointer.
    void click(i16 row, i16 column)
    {
        // Columns are 75 pixels apart, with 9 more from column 2 on, and rows are 8 apart counted
        // upwards. Row 7 column 0 gives (40, 57), row 1 column 3 gives (274, 105).
        i16 x = (i16)(75 * column + 40 + (column >= 2 ? 9 : 0)), y = (i16)(110 - 8 * row + 3);
        put_hit_point(x, y);
        // The board and the lift panel share this grid, so the same row and column serve both
        // rooms.
        if (room_current() == ROOM_NOTICE_BOARD)
            room_board_click();
        else
            room_lift_panel_click();
    }
    bool carrying() { return input_carried_image()->entry != 0; }
    // Reads the variables whether or not a sign is in hand, so the result has a meaning only
    // during a move.
    Sign carried() { return {(u8)game_var(GAME_VAR_SHELF_SLOT), (u8)game_var(GAME_VAR_SHELF)}; }
    // Every sign on the board, a carried one in place of its marked place, sorted.
    std::vector<Sign> signs()
    {
        // During a move the marked place stands for the sign in hand, so each sign counts once.
        // With the film sign hung in row 12 and the estate agent's in hand, row 7 is read as the
        // estate agent's.
        std::vector<Sign> all;
        for (i16 r = 1; r <= BOARD_SIGN_ROWS; ++r)
            for (i16 c = 0; c < BOARD_SIGN_COLUMNS; ++c)
                all.push_back(at(r, c)[1] >= BOARD_SIGN_CARRIED ? carried() : at(r, c));
        // A swap changes places but not signs. Sorting removes the places, so two boards with the
        // same signs compare equal.
        std::sort(all.begin(), all.end());
        return all;
    }
};

TEST_F(Board, a_sign_is_taken_with_a_sign_text_or_a_studio_behind_it)
{
    // The record is indexed by door and the board by column: door 1 of this floor is the one
    // clicked in column 2 below.
    floor_record(3)->sign_text[1] = 0;  // tenant 23 without a sign
    floor_record(6)->sign_text[0] = 0;  // player 1's studio without a sign
    struct Case {
        const char *what;
        i16 row, column;
        Sign sign;  // {0, 0}: the board's own entry
        bool taken;
    } cases[] = {
        {"an agency", 7, 0, {0, 0}, true},
        {"a rival's office", 8, 0, {0, 0}, true},
        {"a studio without a sign text", 6, 0, {0, 0}, true},
        {"a door without a sign text", 3, 2, {0, 0}, false},
        {"the ground floor's empty row", 1, 1, {0, 0}, false},
        {"an empty place of a floor", 6, 1, {0, 0}, false},
        {"a loaded entry above floor 13", 4, 1, {20, 0}, false},
        {"a loaded entry above door 9", 4, 1, {5, 12}, false},
        {"a loaded marked entry", 4, 1, {5, 101}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The three planted cases share one place, each overwriting the one before, because the
        // board is not rebuilt between cases.
        if (c.sign[0] != 0)
            put(c.row, c.column, c.sign);
        Sign before = at(c.row, c.column);
        click(c.row, c.column);
        EXPECT_EQ(carrying(), c.taken);
        EXPECT_EQ(room_substate(), c.taken ? 1 : 0);
        if (c.taken) {
            EXPECT_EQ(carried(), before);
            // The mark is added to the door byte instead of replacing it, so the place still tells
            // which door it belonged to. An entry that already carries a mark, such as door 101,
            // is refused.
            EXPECT_EQ(at(c.row, c.column)[1], before[1] + BOARD_SIGN_CARRIED);
            room_back();  // Escape puts it back
            EXPECT_FALSE(carrying());
        }
        // Checked for both outcomes: a refused click must not touch the entry, and Escape must
        // take the mark off again.
        EXPECT_EQ(at(c.row, c.column), before);
    }
}

TEST_F(Board, swaps_go_on_with_the_displaced_sign_until_the_marked_place_is_filled)
{
    // The chain runs film from row 7 to row 12, estate agent from 12 to 10, ads from 10 to row 7.
    // Row 7 is the marked place, so filling it ends the move.
    const Sign film = at(7, 0), estate = at(12, 0), ads = at(10, 0);
    click(7, 0);
    // The displaced sign must be held at the same point as the first one, or the picture would
    // jump under the pointer at each swap.
    i16 grab_x = input_carried_image()->grab_x, grab_y = input_carried_image()->grab_y;
    click(12, 0);
    EXPECT_EQ(at(12, 0), film);
    EXPECT_EQ(carried(), estate);
    EXPECT_EQ(room_substate(), 1);
    EXPECT_EQ(input_carried_image()->grab_x, grab_x);
    EXPECT_EQ(input_carried_image()->grab_y, grab_y);
    click(10, 0);
    EXPECT_EQ(at(10, 0), estate);
    EXPECT_EQ(carried(), ads);
    EXPECT_EQ(room_substate(), 1);
    click(6, 1);  // an empty place takes nothing
    EXPECT_EQ(carried(), ads);
    click(7, 0);
    EXPECT_EQ(at(7, 0), ads);
    EXPECT_EQ(room_substate(), 0);
    EXPECT_FALSE(carrying());

    // Dropped back on its own place, a sign ends the move without a swap.
    click(5, 1);
    // Taken from the hand, since the board's own entry already carries the mark at this point.
    const Sign news = carried();
    click(5, 1);
    EXPECT_EQ(at(5, 1), news);
    EXPECT_EQ(room_substate(), 0);
    EXPECT_EQ(game_var(GAME_VAR_STATION_PLAYER), 0);  // nothing displaced
}

TEST_F(Board, random_clicks_and_escapes_keep_the_same_signs_on_the_board)
{
    const std::vector<Sign> before = signs();
    // The seed is fixed so that a failing step number leads to the same click when the test is run
    // again.
    u32 seed = 12345;
    auto next = [&](u32 n) {
        seed = seed * 1103515245u + 12345u;
        // The low bits of a generator with a power of two modulus repeat after short periods, so
        // the upper half is used. The multiplication wraps in unsigned arithmetic, which is well
        // defined.
        return (seed >> 16) % n;
    };
    for (int i = 0; i < 400; ++i) {
        if (next(9) == 0) {
            room_back();  // puts a carried sign back, else leaves the board
            // With no sign in hand Escape has left the room, and the board must be entered again
            // before the next click can reach it.
            if (room_current() != ROOM_NOTICE_BOARD)
                enter(ROOM_NOTICE_BOARD);
        } else
            click((i16)(1 + next(13)), (i16)next(4));
        // Compared after each step, also in the middle of a move, where signs() puts the carried
        // sign in for the marked place.
        ASSERT_EQ(signs(), before) << "after step " << i;
    }
    // The last step may leave a sign in hand. It is put back first, so that the loop below can
    // require that no place is still marked.
    if (room_substate() != 0)
        room_back();
    EXPECT_FALSE(carrying());
    EXPECT_EQ(signs(), before);
    for (i16 r = 1; r <= BOARD_SIGN_ROWS; ++r)
        for (i16 c = 0; c < BOARD_SIGN_COLUMNS; ++c)
            EXPECT_LT(at(r, c)[1], BOARD_SIGN_CARRIED);
}

TEST_F(Board, the_daily_rebuild_hangs_every_door_in_its_own_row_and_column)
{
    click(7, 0);
    click(12, 0);
    click(7, 0);
    // The three clicks exchanged rows 7 and 12. Without this check the rebuild could pass by
    // having nothing to undo.
    ASSERT_NE(at(7, 0), (Sign{7, 0}));
    // An x that belongs to no column falls to column 0, so this door still hangs at row 9 column
    // 0.
    floor_record(9)->x[0] = 60;   // a door at an x of no column, first on its floor
    // Column 0 is already taken by door 0 here, and the later door replaces it: the place is
    // expected to read {10, 1}, and door 0 has no sign on the board.
    floor_record(10)->x[1] = 150;  // and one after a door of column 0
    room_board_rebuild();
    // The column comes from the door's x and not from its index: door 1 of floor 2 hangs in column
    // 2, and door 0 of floor 13 in column 1.
    struct Case {
        i16 row, column;
        Sign sign;
    } cases[] = {
        {1, 0, {0, 0}}, {1, 3, {0, 0}}, {2, 0, {2, 0}}, {2, 2, {2, 1}}, {6, 1, {0, 0}},
        {7, 0, {7, 0}}, {12, 0, {12, 0}}, {5, 3, {5, 3}}, {13, 1, {13, 0}},
        {9, 0, {9, 0}}, {9, 2, {9, 1}}, {10, 0, {10, 1}}, {10, 2, {10, 2}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(at(c.row, c.column), c.sign) << c.row << " " << c.column;
}

TEST_F(Board, the_lift_panel_follows_the_row_a_swapped_sign_hangs_in)
{
    // After these clicks row 12 shows {7, 0} and row 7 shows {12, 0}.
    click(7, 0);   // the film agency's sign
    click(12, 0);  // onto the estate agent's place
    click(7, 0);
    enter(ROOM_LIFT_PANEL);
    FigureRecord *f = building_figure(0);
    click(12, 0);
    EXPECT_EQ(f->target_floor, 12);
    EXPECT_EQ(f->target_door, 0);
    EXPECT_EQ(f->target_x, 84);
    // The clicked sign names the film agency on floor 7, but the row decides the floor, so the
    // figure is sent to the estate agent.
    EXPECT_EQ(floor_record(12)->room[f->target_door], ROOM_ESTATE_AGENT);
    EXPECT_EQ(room_current(), ROOM_PORTER);  // the panel was left
}

TEST_F(Board, the_lift_panel_accepts_signs_and_the_ground_floor_desks)
{
    // A sign makes this place clickable although no object stands at the column's x. Door and x
    // are then both expected to be 4.
    board_row(6)->sign[1][0] = 10;  // the ad agency's sign where floor 6 has no door
    board_row(6)->sign[1][1] = 0;
    // The two desks of row 1 have {0, 0} on the board just like the middle of that row, so the
    // panel must accept them by their column and not by a sign.
    struct Case {
        const char *what;
        i16 row, column;
        bool left;
        i16 door, x;
    } cases[] = {
        {"the porter's desk", 1, 0, true, 0, 76},
        {"the notice board", 1, 3, true, 3, 220},
        {"the ground floor's middle", 1, 1, false, 0, 0},
        {"a rival's boss", 8, 2, true, 2, 184},
        {"a column without an object at its x", 6, 1, true, 4, 4},
        {"an empty place", 13, 0, false, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // An accepted click leaves the panel, so each case enters it anew.
        enter(ROOM_LIFT_PANEL);
        FigureRecord *f = building_figure(0);
        // No case clicks row 3, so a target floor still at 3 shows that a refused click sent the
        // figure nowhere.
        f->target_floor = 3;
        f->target_door = FIGURE_LIFT_PANEL;
        click(c.row, c.column);
        EXPECT_EQ(room_current() != ROOM_LIFT_PANEL, c.left);
        if (c.left) {
            EXPECT_EQ(f->target_floor, c.row);
            EXPECT_EQ(f->target_door, c.door);
            EXPECT_EQ(f->target_x, c.x);
        } else {
            EXPECT_EQ(f->target_floor, 3);
        }
    }
}

TEST_F(Board, a_carried_sign_leaves_an_empty_place_and_a_loaded_bad_entry_a_plain_plate)
{
    put(4, 1, {20, 0});
    click(7, 0);
    room_board_draw();
    u32 pieces = room_sheet(0);
    // Tells whether a 72 by 8 piece is visible at x, y of the view. Zero pixels of the piece are
    // transparent and are skipped, so the background may show through them.
    auto shows = [&](i16 entry, i16 x, i16 y) {
        GfxImage e = gfx_image(gfx_sheet_entry(pieces, entry));
        GfxImage v = gfx_image(room_view());
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 72; ++c) {
                u8 want = e.pixels[r * e.stride + c];
                if (want != 0 && v.pixels[(y + r) * 320 + x + c] != want)
                    return false;
            }
        return true;
    };
    // A plate's corner is 6 + 75 * column for columns 0 and 1, and 110 - 8 * row: row 7 gives y
    // 54, row 4 gives 78.
    EXPECT_TRUE(shows(7, 6, 54));    // row 7 column 0: the empty place
    EXPECT_TRUE(shows(1, 81, 78));   // row 4 column 1: no room
    room_back();
}

TEST(BoardRules, plates_icons_and_positions)
{
    // No game data is loaded here. The records are filled by hand, so each expected number depends
    // on the values set in this test.
    seg_reset();
    mem_reset_arena();
    FloorRecord *r = floor_record(6);
    r->x[0] = 80;
    r->x[1] = 180;
    r->room[0] = ROOM_STUDIO;
    r->room[1] = ROOM_OFFICE;
    r->owner[1] = 2;
    r->rent_index[0] = 6;
    // Plate 1 is the answer for a place without a room and also for a floor above 13 or a door
    // above 9.
    struct Plate {
        i16 floor, door;
        u8 room, owner;
        i16 plate;
    } plates[] = {
        {6, 2, 0, 0, 1}, {6, 1, 1, 2, 3}, {6, 0, 5, 0, 5}, {14, 0, 5, 0, 1}, {6, 10, 5, 0, 1},
    };
    for (const Plate &p : plates) {
        // The last two cases lie outside the floor and door ranges, so they are passed to the
        // function but never written to a record.
        if (p.floor <= 13 && p.door <= 9) {
            floor_record(p.floor)->room[p.door] = p.room;
            floor_record(p.floor)->owner[p.door] = p.owner;
        }
        EXPECT_EQ(building_sign_plate(p.floor, p.door), p.plate) << p.floor << " " << p.door;
    }
    // A renter n shows icon n + 1, so player 3 gives 4. A rent pending for player 2 gives 14 and
    // hides the renter, while pending values of 255 or 7 fall back to the renter. Renters 0 and
    // 255 both mean free.
    struct Icon {
        const char *what;
        u8 owner, rent_index, renter, pending;
        i16 icon;
    } icons[] = {
        {"a rival's own room", 2, 0, 0, 0, 6},
        {"a room of nobody, not rentable", 0, 0, 0, 0, 1},
        {"rentable, never rented", 0, 6, 0, 0, 12},
        {"free after a release", 0, 6, 255, 0, 12},
        {"rented by player 3", 0, 6, 3, 0, 4},
        {"a player's studio, rented by its owner", 1, 6, 1, 0, 2},
        {"a rent waits for player 2", 0, 6, 1, 2, 14},
        {"a pending release shows the renter", 0, 6, 1, 255, 2},
        {"a pending byte of no player shows the renter", 0, 6, 3, 7, 4},
        {"a loaded rent index past the studios", 0, 13, 1, 0, 1},
    };
    for (const Icon &c : icons) {
        r->owner[0] = c.owner;
        r->rent_index[0] = c.rent_index;
        studio_record(6)->renter = c.renter;
        studio_record(6)->pending = c.pending;
        EXPECT_EQ(building_rental_icon(6, 0), c.icon) << c.what;
    }
    // The expected values form two blocks side by side with rows 15 pixels apart: floors 13 to 8
    // run from y 24 to 99, and floors 7 to 1 from 9 to 99.
    struct Pos {
        i16 floor;
        u8 door_x;
        i16 x, y;
    } positions[] = {
        {13, 80, 38, 24}, {8, 216, 129, 99}, {7, 116, 221, 9}, {1, 180, 266, 99},
    };
    for (const Pos &p : positions) {
        floor_record(p.floor)->x[0] = p.door_x;
        i16 x = 0, y = 0;
        building_sign_screen_pos(p.floor, 0, &x, &y);
        EXPECT_EQ(x, p.x) << p.floor;
        EXPECT_EQ(y, p.y) << p.floor;
    }
}

TEST_F(Board, sign_texts_name_the_owner_or_the_channel)
{
    std::strcpy(mem_at<char>(player_record(1)->name), "Ada");
    // The channel name is a handle to a block of its own, which must exist before the text is
    // copied in. The 16 bytes hold "Bee TV" and its terminator.
    player_record(2)->channel_name = mem_calloc(16, 1);
    std::strcpy(mem_at<char>(player_record(2)->channel_name), "Bee TV");
    // The sign text comes back in a block that the caller must free. It is copied into a string
    // first, because the pointer is dead after mem_free.
    auto text = [](i16 floor, i16 door) {
        char *t = building_door_sign_text(floor, door);
        std::string s = t;
        mem_free(mem_handle(t));
        return s;
    };
    auto plain = [](i16 n) { return std::string(txt_text(n)); };
    EXPECT_EQ(text(5, 0), plain(2) + " Ada");                 // an office: the owner's name
    EXPECT_EQ(text(8, 1), plain(4) + " Bee TV");              // another room: the channel
    EXPECT_EQ(text(7, 0), plain(10));                        // the short text of the film agency
    // A short text number of 0 means there is none, and the function then falls back to the sign
    // text.
    floor_record(7)->short_text[0] = 0;
    EXPECT_EQ(text(7, 0), plain(9));                         // else its sign text
}

TEST_F(Board, the_porter_tells_the_bailiffs_news)
{
    // The target matters for kind 3 alone: 1, then 2 and 3, then 8 have their own texts. Another
    // target, or another kind, gives 317.
    struct Case {
        i16 kind, target, text;
    } cases[] = {
        {3, 1, 314}, {3, 2, 315}, {3, 3, 315}, {3, 8, 316},
        {3, 0, 317}, {3, 5, 317}, {0, 1, 317}, {2, 8, 317},
    };
    for (const Case &c : cases)
        EXPECT_EQ(room_porter_text(c.kind, c.target), c.text) << c.kind << " " << c.target;
    enter(ROOM_PORTER);
    game_var_set(GAME_VAR_EVENT_KIND, 3);
    game_var_set(GAME_VAR_WATCHDOG_PLAYER, 2);
    // Counted after the room is set up and before the greeting opens, so the comparison at the end
    // covers what the two clicks allocate.
    u32 blocks = mem_used_blocks();
    GfxImage v = gfx_image(room_view());
    // The copy keeps the untouched room, while v goes on pointing at the live view. That lets
    // box_changed see both the opening and the closing of the box.
    std::vector<u8> before(v.pixels, v.pixels + 320 * 120);
    auto box_changed = [&] {
        for (int y = 16; y < 104; ++y)
            for (int x = 208; x < 312; ++x)
                if (v.pixels[y * 320 + x] != before[y * 320 + x])
                    return true;
        return false;
    };
    room_porter_click();
    EXPECT_EQ(room_substate(), 1);
    EXPECT_EQ(seg_i16(WINDOW_STACK_COUNT), 1) << "the greeting's box is open";
    EXPECT_TRUE(box_changed()) << "the box is drawn beside the desk";
    room_porter_click();
    EXPECT_EQ(room_substate(), 0);
    EXPECT_EQ(seg_i16(WINDOW_STACK_COUNT), 0);
    EXPECT_FALSE(box_changed()) << "closing gives the room back as it was";
    EXPECT_EQ(mem_used_blocks(), blocks);  // the greeting's text was given back
}

}  // namespace

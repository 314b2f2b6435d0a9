// The supermarket and the sweetheart as the human uses them: clicks resolved through the hotspot
// table on the real rooms, buying a present, keeping it in the slot, handing it back, leaving
// the supermarket, and giving presents; the master key; the winning present.
#include "rooms/room_data_fixture.h"

#include "game/room_anim.h"
#include "rooms/room_agency.h"
#include "rooms/room_shop.h"
#include "sim/finance.h"

#include <vector>

namespace {

// Plays the supermarket and the sweetheart's room by clicks at screen points, so hotspots, room
// changes and item handling run together. A present moves from the shelf to the pointer, from
// there to the slot, and on a later visit from the slot to her. The slot stores the present's
// number, with 100 added while the visit that bought it lasts. The helpers carry these steps and
// check the sub-state on the way, and leaving a room is part of the test since purchases are
// booked then.
constexpr i32 MONEY = 1000000;

class Shop : public RoomData {
protected:
    void SetUp() override
    {
        RoomData::SetUp();
        // Visits start from the building, so that leave() has it to return to.
        seg_set_i16(ROOM_CURRENT, ROOM_BUILDING);
        player_record(1)->affection = 0;
    }
    // The slots are signed bytes indexed by player, so player 1's is at offset 1. A marked present
    // such as 103 still fits.
    i16 slot() { return seg_i8(CARRIED_PRESENT + 1); }
    void set_slot(i16 v) { seg_set_i8(CARRIED_PRESENT + 1, (i8)v); }
    i16 carried() { return seg_i16(ROOM_CARRIED_ITEM); }
    i32 stat(int k) { return statistics_today()->entry[1 + k]; }
    i32 price(int h) { return present_record(h)->price; }

    // Into the supermarket, the clerk clicked and his scene's step, the presents chosen.
    void open_catalogue()
    {
        // A failed check here returns from the helper only; the calling test goes on and fails at
        // its own checks.
        room_enter(ROOM_SUPERMARKET);
        ASSERT_EQ(room_current(), ROOM_SUPERMARKET);
        click(20, 60);
        ASSERT_EQ(room_substate(), SUPERMARKET_CLERK);
        // The clerk's scene runs its steps before the menu opens.
        for (int step = 0; step < 200 && room_substate() == SUPERMARKET_CLERK; ++step)
            room_animate(1);
        // Fails if the scene has not ended within 200 steps, where an open loop would hang.
        ASSERT_EQ(room_substate(), SUPERMARKET_MENU);
        click(100, 40);
        ASSERT_EQ(room_substate(), SUPERMARKET_CATALOGUE);
    }
    // Present h's picture in the catalogue.
    void buy(int h) { click((i16)(100 + 40 * ((h - 1) % 5)), h <= 5 ? 20 : 60); }
    // The same click works both ways: it stores the present on the pointer, or takes the stored
    // one out when the pointer is empty.
    void to_slot() { click(30, 80); }
    void to_shelves() { click(200, 85); }
    // Escape until the building is shown again: the room's leave actions run.
    void leave()
    {
        // One step back may close no more than a sub-state, so several can be needed. The limit of
        // 20 stops a room that never closes.
        for (int k = 0; k < 20 && room_current() != ROOM_BUILDING; ++k)
            room_back();
        ASSERT_EQ(room_current(), ROOM_BUILDING);
    }
};

TEST_F(Shop, a_present_kept_in_the_slot_is_paid_once_and_loses_its_mark_when_the_supermarket_is_left)
{
    open_catalogue();
    // The third picture of the upper row, clicked at (180, 20). The price is taken as soon as the
    // present is on the pointer.
    buy(3);
    EXPECT_EQ(room_substate(), SUPERMARKET_CARRY_BOUGHT);
    EXPECT_TRUE(carrying());
    EXPECT_EQ(carried(), 103);
    EXPECT_EQ(money(), MONEY - price(3));
    to_slot();
    EXPECT_EQ(room_substate(), SUPERMARKET_CATALOGUE);
    EXPECT_FALSE(carrying());
    EXPECT_EQ(slot(), 103);
    EXPECT_EQ(stat(STAT_PRESENTS), 0) << "booked only when the visit ends";
    leave();
    // The mark falls away, 103 to 3: from now on the present counts as one of an earlier visit and
    // can no longer be refunded.
    EXPECT_EQ(slot(), 3);
    EXPECT_EQ(money(), MONEY - price(3));
    EXPECT_EQ(stat(STAT_PRESENTS), price(3));
}

TEST_F(Shop, a_present_of_this_visit_is_refunded_on_the_shelves_and_one_of_an_earlier_visit_is_lost)
{
    struct Case {
        const char *name;
        i16 slot_before;      // 0: bought now
        bool via_slot;        // put into the slot and taken out again first
        bool by_escape;       // Escape instead of the shelves
        i32 money_after;
    } cases[] = {
        {"bought and handed back", 0, false, false, MONEY},
        {"bought, kept, taken out and handed back", 0, true, false, MONEY},
        {"bought and Escape", 0, false, true, MONEY},
        {"an earlier visit's present taken out and handed back", 4, true, false, MONEY},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one game, so money and slot are set afresh for each.
        player_record(1)->money = MONEY;
        set_slot(c.slot_before);
        open_catalogue();
        if (c.slot_before == 0) {
            buy(5);
            if (c.via_slot)
                to_slot();
        }
        // For a present bought now this is the second click on the slot, which takes it out again.
        // For one from an earlier visit it is the first.
        if (c.via_slot) {
            to_slot();
            ASSERT_EQ(room_substate(), SUPERMARKET_CARRY_SLOT);
            EXPECT_EQ(slot(), 0);
        }
        ASSERT_TRUE(carrying());
        if (c.by_escape)
            room_back();
        else
            to_shelves();
        EXPECT_EQ(room_substate(), SUPERMARKET_CATALOGUE);
        EXPECT_FALSE(carrying());
        // The same sum has two reasons: a purchase of this visit was paid and refunded, while the
        // earlier present, 4, was not paid for now and brings nothing back.
        EXPECT_EQ(money(), c.money_after);
        leave();
        EXPECT_EQ(slot(), 0);
        // Booking waits for the end of the visit, so a returned present never reaches the
        // statistics.
        EXPECT_EQ(stat(STAT_PRESENTS), 0);
    }
}

TEST_F(Shop, a_second_present_is_refused_at_the_slot_and_an_unaffordable_one_stays_on_the_shelf)
{
    set_slot(4);
    open_catalogue();
    buy(6);
    to_slot();
    EXPECT_TRUE(warned());
    // The refusal leaves the new present on the pointer, still marked as bought, which is why the
    // shelves refund it in full.
    EXPECT_EQ(room_substate(), SUPERMARKET_CARRY_BOUGHT);
    EXPECT_TRUE(carrying());
    EXPECT_EQ(slot(), 4);
    to_shelves();
    EXPECT_EQ(money(), MONEY);

    // One unit short is the closest case that must be refused, with no money taken.
    player_record(1)->money = price(9) - 1;
    buy(9);
    EXPECT_TRUE(warned());
    EXPECT_FALSE(carrying());
    EXPECT_EQ(room_substate(), SUPERMARKET_CATALOGUE);
    EXPECT_EQ(money(), price(9) - 1);
}

TEST_F(Shop, the_equipment_line_needs_a_shopping_list_and_opens_the_list)
{
    room_enter(ROOM_SUPERMARKET);
    click(20, 60);
    for (int step = 0; step < 200 && room_substate() == SUPERMARKET_CLERK; ++step)
        room_animate(1);
    click(100, 65);
    EXPECT_TRUE(warned());
    EXPECT_EQ(room_current(), ROOM_SUPERMARKET);
    EXPECT_EQ(room_substate(), SUPERMARKET_MENU);

    *shopping_list(1, 0) = ShoppingList{1, 1, 0, {}};
    // The count of player 1's lists. The menu line opens the list room once this is above zero.
    seg_set_i16(SHOPPING_LIST_COUNTS + 2, 1);
    // Start values other than 0 show that opening the list resets them.
    for (int w : {GAME_VAR_SHOPPING_LIST, GAME_VAR_SHOPPING_FIRST_CANDIDATE, GAME_VAR_SHOPPING_FIRST_ROLE})
        game_var_set(w, 3);
    click(100, 65);
    EXPECT_EQ(room_current(), ROOM_SHOPPING_LIST);
    EXPECT_EQ(room_substate(), SHOPPING_LIST_CHOICE);
    EXPECT_EQ(game_var(GAME_VAR_SHOPPING_LIST), 0);
    EXPECT_EQ(game_var(GAME_VAR_SHOPPING_CHOOSING), 1);
    EXPECT_EQ(game_var(GAME_VAR_SHOPPING_FIRST_CANDIDATE), 0);
    EXPECT_EQ(game_var(GAME_VAR_SHOPPING_FIRST_ROLE), 0);
    room_back();  // the list tabs close first
    EXPECT_EQ(room_current(), ROOM_SHOPPING_LIST);
    EXPECT_EQ(room_substate(), SHOPPING_IDLE);
    room_back();
    EXPECT_EQ(room_current(), ROOM_SUPERMARKET);
    // Coming back starts the supermarket afresh: the menu left open before is not restored.
    EXPECT_EQ(room_substate(), SUPERMARKET_IDLE);
}

// Builds on the shop helpers, since the slot is at the same place in her room and holds the same
// presents.
class Sweetheart : public Shop {
protected:
    PlayerRecord *human() { return player_record(1); }
    bool holds_key() { return game_flag(1, 0) != 0; }
    void enter()
    {
        room_enter(ROOM_SWEETHEART);
        ASSERT_EQ(room_current(), ROOM_SWEETHEART);
    }
    void click_her() { click(140, 60); }
    // Present h from the slot to her; the speech box that follows is closed again.
    void give(i16 h)
    {
        // The number is stored without the mark of 100, as a finished shopping visit leaves it.
        set_slot(h);
        enter();
        to_slot();
        ASSERT_EQ(room_substate(), SWEETHEART_CARRY);
        ASSERT_TRUE(carrying());
        click_her();
        // The box is closed only if one came up, so that leaving starts from her room.
        if (room_current() == ROOM_POPUP_SPEECH)
            room_back();
        leave();
    }
};

TEST_F(Sweetheart, she_greets_up_to_affection_19_and_hands_over_the_key_once_above)
{
    human()->affection = 19;
    enter();
    click_her();
    EXPECT_EQ(room_substate(), SWEETHEART_GREETING);
    EXPECT_FALSE(holds_key());
    click(10, 10);  // any click closes the greeting
    EXPECT_EQ(room_substate(), SWEETHEART_IDLE);
    leave();

    // The limit lies between 19 and 20. Passing it gives the key once; the next click finds it
    // already handed over and falls back to the greeting.
    human()->affection = 20;
    enter();
    click_her();
    EXPECT_EQ(room_current(), ROOM_POPUP_SPEECH);
    EXPECT_TRUE(holds_key());
    room_back();
    EXPECT_EQ(room_current(), ROOM_SWEETHEART);
    click_her();
    EXPECT_EQ(room_substate(), SWEETHEART_GREETING) << "the key is handed over once";
    EXPECT_TRUE(holds_key());
}

TEST_F(Sweetheart, presents_raise_her_affection_by_a_value_that_falls_to_70_percent)
{
    human()->image = 40;
    human()->affection = 10;
    // Present 3 adds its value of 3, giving 13, and the value drops to 70 percent rounded down, 2.
    // The second gift adds 2, giving 15, and 1.4 becomes 1.
    give(3);
    EXPECT_EQ(human()->affection, 13);
    EXPECT_EQ(present_record(3)->value, 2);
    give(3);
    EXPECT_EQ(human()->affection, 15);
    EXPECT_EQ(present_record(3)->value, 1);
    EXPECT_EQ(present_record(3)->given, 2);
    EXPECT_EQ(slot(), 0);

    // Present 2 sets affection to 0 and keeps its value, but is still counted as given.
    i8 value = present_record(2)->value;
    u8 given = present_record(2)->given;
    give(2);
    EXPECT_EQ(human()->affection, 0) << "the scolding present";
    EXPECT_EQ(present_record(2)->value, value);
    EXPECT_EQ(present_record(2)->given, given + 1);

    human()->affection = 30;
    // From 30 the present would lead to 40 or beyond; the image of 40 is the ceiling.
    give(9);
    EXPECT_EQ(human()->affection, 40) << "never above the image";
}

TEST_F(Sweetheart, a_present_taken_from_the_slot_goes_back_by_click_or_escape)
{
    for (bool by_escape : {false, true}) {
        set_slot(6);
        enter();
        to_slot();
        EXPECT_EQ(slot(), 0);
        // Escape puts the present back into the slot here, whereas in the supermarket it hands the
        // present back to the shop.
        if (by_escape)
            room_back();
        else
            to_slot();
        EXPECT_EQ(room_substate(), SWEETHEART_IDLE);
        EXPECT_FALSE(carrying());
        EXPECT_EQ(slot(), 6);
        leave();
    }
}

// The room view's rows as bytes.
std::vector<u8> view_pixels()
{
    // Returns a copy, because the view is redrawn in place and the earlier picture is needed for
    // comparison.
    GfxImage im = gfx_image(room_view());
    return std::vector<u8>(im.pixels, im.pixels + (size_t)im.stride * (size_t)im.rows);
}

TEST_F(Sweetheart, the_board_redrawn_after_a_change_looks_like_a_fresh_visit)
{
    seg_set_i16(AWARD_CYCLE, 1);  // the award collects points: its bars are shown
    seg_set_i16(AWARD_KIND, 1);
    for (int p = 1; p <= PLAYER_COUNT; ++p)
        seg_set_i16(AWARD_POINTS + 2u * (u32)p, (i16)(10 * p));
    // A rival far up the board gives the redraw another marker to restore beside the human's.
    player_record(3)->affection = 90;
    human()->affection = 0;
    enter();
    std::vector<u8> fresh_zero = view_pixels();
    leave();
    human()->affection = 40;
    enter();
    std::vector<u8> at_forty = view_pixels();
    // Makes sure that the marker at 40 is visible at all; without that the last comparison would
    // prove nothing.
    EXPECT_NE(at_forty, fresh_zero);
    human()->affection = 0;
    // Redraws the board over the old picture without leaving the room, so leftovers of the old
    // marker would remain.
    dlg_sweetheart_panel();
    EXPECT_EQ(view_pixels(), fresh_zero) << "the marker at 40 leaves nothing behind";
}

TEST_F(Sweetheart, the_winning_present_is_refused_below_affection_100)
{
    // Affection cannot rise above the image, so the image is set to 100 and 99 is refused for its
    // own sake.
    human()->image = 100;
    human()->affection = 99;
    set_slot(PRESENT_WINNING);
    enter();
    to_slot();
    click_her();
    EXPECT_EQ(room_current(), ROOM_POPUP_SPEECH);
    room_back();
    // The refused present is neither used up nor put back: it stays on the pointer after the box
    // closes.
    EXPECT_EQ(room_substate(), SWEETHEART_CARRY);
    EXPECT_TRUE(carrying());
    EXPECT_EQ(carried(), PRESENT_WINNING);
    EXPECT_EQ(human()->affection, 99);
}

TEST_F(Sweetheart, the_winning_present_at_affection_100_ends_the_game_with_status_0)
{
    human()->image = 100;
    human()->affection = 100;
    set_slot(PRESENT_WINNING);
    enter();
    to_slot();
    testhost_push_key(' ');  // a key waiting: the closing does not wait after its animation
    // The click ends the process, so the test library runs it in a child process and checks the
    // exit status there. The key has to be queued before this point for the child to find it.
    EXPECT_EXIT(click_her(), ::testing::ExitedWithCode(0), "");
}

}  // namespace

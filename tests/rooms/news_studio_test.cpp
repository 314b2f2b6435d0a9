// The news studio as the human uses it: subscribing and cancelling, the agency list's tabs and
// pages, taking an item (paid only when it is dropped into a slot), swapping slots without paying
// twice, Escape returning a carried item, and another player's studio shown read-only.
#include "rooms/room_data_fixture.h"

#include "rooms/room_news.h"
#include "sim/news.h"
#include "sim/records.h"

namespace {

// The helpers click at screen coordinates, so a test goes through the room's own click handling.
// receive() and slot() only plant data beforehand and cost the player nothing.
class NewsStudio : public RoomData {
protected:
    void SetUp() override
    {
        RoomData::SetUp();
        enter(ROOM_NEWS_STUDIO, 1);
    }
    // Item n of category c and price class k in the human's received list.
    void receive(i16 story, u8 category, u8 cls)
    {
        NewsItem item{};
        item.story = story;
        item.category = category;
        item.price_class = cls;
        item.quality = (i16)(10 * cls + 10);
        item.day = seg_i16(GAME_DAY);
        news_receive(1, &item);
    }
    // Slots count from 1, and a story of 0 means an empty slot. Writing here bypasses payment, so
    // a later charge can only come from a click.
    void slot(int p, int k, i16 story, u8 cls = 0)
    {
        NewsItem *s = news_studio_slot(p, k);
        s->story = story;
        s->category = 2;
        s->price_class = cls;
    }
    // The counts are two bytes wide and player 1's is the second. It covers the categories
    // together: with one item in category 1 and one in category 2, taking one leaves 1.
    i16 received() { return seg_i16(NEWS_LIST_COUNTS + 2); }
    i16 carried_story() { return seg_i16(NEWS_MOVING_ITEM); }
    void open() { click(100, 40); }                     // the screen
    // Agency rows count from 0 but slots from 1, both 34 pixels apart: row 1 is clicked at y 79,
    // slot 3 at y 78.
    void agency_row(int row) { click(80, (i16)(45 + 34 * row)); }
    void slot_click(int k) { click(230, (i16)(10 + 34 * (k - 1))); }
    void escape() { room_back(); }
};

// The image limits are inclusive: 5 is enough for agency 1 and 4 is not. A refusal warns and
// leaves both the subscription and the money as they were.
TEST_F(NewsStudio, subscribing_costs_money_and_image_and_cancelling_is_free)
{
    struct Case {
        const char *name;
        int agency;
        u8 before;
        i16 image;
        i32 money;
        u8 after;
        i32 paid;
        bool warning;
    };
    const Case cases[] = {
        {"agency 1 from image 5", 1, 0, 5, 100000, 1, 1000, false},
        {"agency 1 below image 5", 1, 0, 4, 100000, 0, 0, true},
        {"agency 2 from image 10", 2, 0, 10, 100000, 1, 10000, false},
        {"agency 3 below image 15", 3, 0, 14, 100000, 0, 0, true},
        {"agency 3 without the money", 3, 0, 50, 5000, 0, 0, true},
        {"cancelling needs neither", 3, 1, 0, 0, 0, 0, false},
    };
    for (const Case &c : cases) {
        PlayerRecord *r = player_record(1);
        r->subscriptions[c.agency - 1] = c.before;
        r->image = c.image;
        r->money = c.money;
        // The day's statistic keeps growing over the cases, to 11000 by the third, so each case
        // compares the growth and not the total.
        i32 stat = statistics_today()->entry[1 + STAT_NEWS];
        click((i16)(c.agency == 1 ? 10 : c.agency == 2 ? 30 : 50), 85);
        EXPECT_EQ(warned(), c.warning) << c.name;
        EXPECT_EQ(r->subscriptions[c.agency - 1], c.after) << c.name;
        EXPECT_EQ(r->money, c.money - c.paid) << c.name;
        EXPECT_EQ(statistics_today()->entry[1 + STAT_NEWS] - stat, c.paid) << c.name;
        EXPECT_EQ(room_substate(), 0) << c.name;
    }
}

// Story 11 is charged on its first drop and then moves between slots for nothing. Story 99 was in
// a slot from the start, so lifting it and putting it back is not charged either.
TEST_F(NewsStudio, an_agency_item_is_paid_only_when_dropped_and_a_swap_is_not_paid_again)
{
    receive(11, 1, 2);  // 3,000
    receive(12, 2, 5);  // 8,000
    slot(1, 2, 99, 4);
    open();
    ASSERT_EQ(room_substate(), NEWS_SUBSTATE_LISTS);
    EXPECT_EQ(game_var(GAME_VAR_NEWS_CATEGORY), 1);
    agency_row(0);
    ASSERT_EQ(room_substate(), NEWS_SUBSTATE_CARRYING);
    EXPECT_EQ(carried_story(), 11);
    EXPECT_EQ(received(), 1);
    EXPECT_EQ(money(), 1000000) << "taking an item costs nothing yet";
    slot_click(2);  // onto the filled slot: paid, and the old item rides on the pointer
    EXPECT_EQ(money(), 1000000 - 3000);
    EXPECT_EQ(statistics_today()->entry[1 + STAT_NEWS], 3000);
    EXPECT_EQ(news_studio_slot(1, 2)->story, 11);
    EXPECT_EQ(carried_story(), 99);
    EXPECT_TRUE(carrying());
    EXPECT_EQ(room_substate(), NEWS_SUBSTATE_CARRYING);
    EXPECT_EQ(game_var(GAME_VAR_NEWS_PENDING), 1);
    slot_click(2);  // swap back: nothing paid again
    EXPECT_EQ(money(), 1000000 - 3000);
    EXPECT_EQ(news_studio_slot(1, 2)->story, 99);
    EXPECT_EQ(carried_story(), 11);
    slot_click(3);
    EXPECT_EQ(money(), 1000000 - 3000);
    EXPECT_EQ(news_studio_slot(1, 3)->story, 11);
    EXPECT_FALSE(carrying());
    EXPECT_EQ(room_substate(), NEWS_SUBSTATE_LISTS);
}

// Class 5 costs 8,000, more than the 5,000 at hand, and slot 1 is empty, so only the money can
// refuse the drop.
TEST_F(NewsStudio, an_item_that_cannot_be_paid_stays_on_the_pointer)
{
    receive(12, 1, 5);
    player_record(1)->money = 5000;
    open();
    agency_row(0);
    slot_click(1);
    EXPECT_TRUE(warned());
    EXPECT_TRUE(carrying());
    EXPECT_EQ(news_studio_slot(1, 1)->story, 0);
    EXPECT_EQ(money(), 5000);
    EXPECT_EQ(room_substate(), NEWS_SUBSTATE_CARRYING);
}

// Escape steps back one level at a time: a carried item is returned and the lists stay open, and
// only with an empty pointer do the lists close.
TEST_F(NewsStudio, escape_returns_a_carried_item_where_it_came_from)
{
    receive(11, 1, 0);
    receive(13, 1, 0);
    slot(1, 1, 21);
    open();
    agency_row(1);
    ASSERT_EQ(carried_story(), 13);
    escape();
    EXPECT_FALSE(carrying());
    EXPECT_EQ(room_substate(), NEWS_SUBSTATE_LISTS);
    ASSERT_EQ(received(), 2) << "an agency item goes back to the received list";
    EXPECT_EQ(news_list_item(1, 1)->story, 13);
    EXPECT_EQ(money(), 1000000);

    slot_click(1);
    ASSERT_EQ(carried_story(), 21);
    EXPECT_EQ(news_studio_slot(1, 1)->story, 0);
    escape();
    EXPECT_EQ(news_studio_slot(1, 1)->story, 21) << "a slot's item goes back to its slot";
    EXPECT_EQ(received(), 2);
    escape();
    EXPECT_EQ(room_substate(), 0);
}

TEST_F(NewsStudio, escape_puts_a_slot_item_back_into_its_own_slot_not_the_first_free_one)
{
    slot(1, 1, 21);
    slot(1, 3, 23);
    open();
    slot_click(3);
    ASSERT_EQ(carried_story(), 23);
    escape();
    // Slot 2 was free and comes before slot 3, so a search for the first free slot would have put
    // story 23 here.
    EXPECT_EQ(news_studio_slot(1, 2)->story, 0);
    EXPECT_EQ(news_studio_slot(1, 3)->story, 23);

    // After a swap the lifted item's slot holds the dropped one: it goes to the free slot.
    slot_click(3);
    // Story 23 lands in slot 1 and story 21 comes onto the pointer. Its own slot is now taken, so
    // Escape uses slot 2, the first of the free slots 2 and 3.
    slot_click(1);
    ASSERT_EQ(carried_story(), 21);
    escape();
    EXPECT_EQ(news_studio_slot(1, 1)->story, 23);
    EXPECT_EQ(news_studio_slot(1, 2)->story, 21);
    EXPECT_EQ(news_studio_slot(1, 3)->story, 0);
    EXPECT_EQ(received(), 0);
}

TEST_F(NewsStudio, tabs_and_pages_of_the_agency_list)
{
    for (i16 s = 1; s <= 5; ++s)
        receive(s, 1, 0);
    receive(9, 2, 0);
    open();
    // The page is the index of the first item shown, not a page number. The steps run in order,
    // each starting from the state the one before left.
    struct Step {
        i16 x, y;
        i16 category, page;
    };
    // Down moves by 2 but stops at the count minus 2, so five items give 0, 2, 3. The empty
    // category 3 cannot be chosen, so category and position both stay.
    const Step steps[] = {
        {125, 15, 1, 2},   // down: 5 items, start 2
        {125, 15, 1, 3},   // down again: 5 <= 2 + 3, the last two
        {125, 15, 1, 3},   // nothing further
        {45, 15, 2, 0},    // category 2 starts at its top
        {20, 15, 1, 0},    // back to category 1, which keeps the position (0 here)
        {125, 15, 1, 2},
        {70, 15, 1, 2},    // category 3 holds nothing
        {105, 15, 1, 0},   // up
        {105, 15, 1, 0},
    };
    for (const Step &s : steps) {
        click(s.x, s.y);
        EXPECT_EQ(game_var(GAME_VAR_NEWS_CATEGORY), s.category) << s.x;
        EXPECT_EQ(game_var(GAME_VAR_NEWS_PAGE), s.page) << s.x;
    }
    // Stories 1 to 5 sit at indexes 0 to 4, so start 2 plus row 1 is index 3, which is story 4.
    game_var_set(GAME_VAR_NEWS_PAGE, 2);
    agency_row(1);
    EXPECT_EQ(carried_story(), 4) << "row 1 of the page starting at item 2";
}

TEST_F(NewsStudio, another_players_studio_is_read_only)
{
    slot(2, 1, 31);
    receive(11, 1, 0);
    player_record(1)->subscriptions[0] = 0;
    player_record(2)->subscriptions[0] = 0;
    enter(ROOM_NEWS_STUDIO, 2);
    click(10, 85);  // a subscription switch
    EXPECT_EQ(player_record(1)->subscriptions[0], 0);
    EXPECT_EQ(player_record(2)->subscriptions[0], 0);
    EXPECT_EQ(money(), 1000000);
    open();
    ASSERT_EQ(room_substate(), NEWS_SUBSTATE_LISTS);
    // Slot 1 and the agency row both hold an item, so the pick-up fails because of the studio's
    // owner and not for want of something to take.
    slot_click(1);
    agency_row(0);
    EXPECT_FALSE(carrying());
    EXPECT_EQ(news_studio_slot(2, 1)->story, 31);
    EXPECT_EQ(received(), 1);
    EXPECT_EQ(room_substate(), NEWS_SUBSTATE_LISTS);
}

}  // namespace

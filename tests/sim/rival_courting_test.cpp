// A rival's news buying, its presents for the sweetheart, and its sabotage at the notice board.
#include "rooms/room_board.h"
#include "runtime/game_vars.h"
#include "sim/rival_deals.h"

#include "rival_fixture.h"

#include <algorithm>
#include <vector>

namespace {

class RivalCourting : public RivalState {
protected:
    void SetUp() override
    {
        RivalState::SetUp();
        seg_set_u8(RIVAL_CURRENT, 0);  // player 2
    }
    void present(int h, i32 price, i8 value) { *present_record(h) = PresentRecord{0, price, value, 0}; }
    void news(int j, i16 quality, u8 price_class)
    {
        NewsItem *n = news_list_item(2, j);
        n->story = (i16)(1 + j);
        n->quality = quality;
        n->price_class = price_class;
        seg_set_i16(NEWS_LIST_COUNTS + 4, (i16)std::max<int>(seg_i16(NEWS_LIST_COUNTS + 4), j + 1));
    }
    std::vector<std::vector<u8>> signs()
    {
        std::vector<std::vector<u8>> v;
        for (int f = 1; f <= FLOOR_COUNT; ++f)
            for (int c = 0; c < 4; ++c)
                v.push_back({board_row(f)->sign[c][0], board_row(f)->sign[c][1]});
        return v;
    }
};

TEST_F(RivalCourting, news_buying_takes_at_most_three_items_from_the_pot_alone)
{
    rival_budget(2)->image_rank = 3;  // target 90, out of reach of these items
    rival_budget(2)->pots[RIVAL_POT_NEWS] = 100000;
    player_record(2)->money = 5000;
    for (int j = 0; j < 6; ++j)
        news(j, (i16)(10 + j), 1);  // 2,000 each
    rival_buy_news();
    EXPECT_EQ(seg_i16(NEWS_LIST_COUNTS + 4), 3);
    EXPECT_EQ(news_studio_slot(2, 1)->quality, 15);
    EXPECT_EQ(news_studio_slot(2, 2)->quality, 14);
    EXPECT_EQ(news_studio_slot(2, 3)->quality, 13);
    EXPECT_EQ(rival_budget(2)->pots[RIVAL_POT_NEWS], 100000 - 3 * 2000);
    EXPECT_EQ(player_record(2)->money, 5000);
    EXPECT_EQ(seg_i8(NEWS_VALUE + 2), 14);

    // Only a better item replaces the weakest slot, and the pot must be above its price.
    rival_buy_news();
    EXPECT_EQ(news_studio_slot(2, 3)->quality, 13);  // the items left are 10..12
    news(3, 40, 5);  // 8,000
    rival_budget(2)->pots[RIVAL_POT_NEWS] = 8000;
    rival_buy_news();
    EXPECT_EQ(news_studio_slot(2, 3)->quality, 13);
    rival_budget(2)->pots[RIVAL_POT_NEWS] = 8001;
    rival_buy_news();
    EXPECT_EQ(news_studio_slot(2, 3)->quality, 40);
    EXPECT_EQ(rival_budget(2)->pots[RIVAL_POT_NEWS], 1);
    EXPECT_EQ(player_record(2)->money, 5000);
}

TEST_F(RivalCourting, a_rival_buys_the_dearest_present_per_point_above_thirty_thousand)
{
    present(1, 100, 10);       // never bought by a rival
    present(3, 12000, 4);      // 3,000 a point
    present(5, 9000, 3);       // 3,000 a point, higher: wins the tie
    present(7, 20000, 0);      // worth nothing
    present(9, 40000, 5);      // beyond the pot
    present(10, 29000, 1);     // never bought by a rival
    RivalBudget *b = rival_budget(2);
    b->pots[RIVAL_POT_PRESENTS] = 30000;
    rival_buy_present();
    EXPECT_EQ(seg_u8(RIVAL_PRESENT), 0);
    EXPECT_EQ(b->pots[RIVAL_POT_PRESENTS], 30000);
    b->pots[RIVAL_POT_PRESENTS] = 30001;
    rival_buy_present();
    EXPECT_EQ(seg_u8(RIVAL_PRESENT), 5);
    EXPECT_EQ(b->pots[RIVAL_POT_PRESENTS], 30001 - 9000);
}

TEST_F(RivalCourting, gifts_add_the_value_then_seventy_percent_of_it_up_to_the_image)
{
    present(4, 5000, 10);
    PlayerRecord *r = player_record(2);
    r->image = 30;
    r->affection = 5;
    seg_set_u8(RIVAL_PRESENT, 4);
    rival_give_present();
    EXPECT_EQ(r->affection, 15);
    EXPECT_EQ(present_record(4)->value, 7);
    EXPECT_EQ(present_record(4)->given, 1);
    EXPECT_EQ(seg_u8(RIVAL_PRESENT), 0);
    seg_set_u8(RIVAL_PRESENT, 4);
    rival_give_present();
    EXPECT_EQ(r->affection, 22);
    EXPECT_EQ(present_record(4)->value, 4);
    r->affection = 28;
    seg_set_u8(RIVAL_PRESENT, 4);
    rival_give_present();
    EXPECT_EQ(r->affection, 30);  // capped at the image
    // A present number of altered data is just dropped.
    seg_set_u8(RIVAL_PRESENT, 11);
    rival_give_present();
    EXPECT_EQ(seg_u8(RIVAL_PRESENT), 0);
    EXPECT_EQ(r->affection, 30);
}

// A building of doors and the board rebuilt from it; the faction event heads for room 19.
class RivalSabotage : public RivalCourting {
protected:
    void SetUp() override
    {
        RivalCourting::SetUp();
        door(3, 0, 80, ROOM_ARCHIVE, 1);
        door(3, 1, 116, 19, 0);
        door(4, 0, 80, ROOM_NEWS_STUDIO, 1);
        door(4, 1, 180, ROOM_STUDIO, 1, 2);
        door(5, 0, 116, 17, 0);
        studio_record(2)->renter = 1;
        for (int f = 1; f <= 5; ++f)
            for (int d = 0; d < 4; ++d)
                floor_record(f)->sign_text[d] = 1;
        room_board_rebuild();
        game_var_set(GAME_VAR_EVENT_KIND, 1);
    }
};

TEST_F(RivalSabotage, the_event_door_is_found_by_its_rank_among_the_rows_signs)
{
    i16 row = 0, position = -1;
    rival_sabotage_door(&row, &position);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(position, 1);
    struct Case {
        i16 kind, who, row, position;
    } cases[] = {
        {4, 1, 3, 0},    // the watchdog at the human's archive
        {3, 17, 5, 0},   // a room named directly
        {2, 0, -9, -9},  // no door carries the room: unchanged
        {0, 0, -9, -9},  // no event: unchanged
    };
    for (const Case &c : cases) {
        game_var_set(GAME_VAR_EVENT_KIND, c.kind);
        game_var_set(GAME_VAR_WATCHDOG_PLAYER, c.who);
        row = -9;
        position = -9;
        rival_sabotage_door(&row, &position);
        EXPECT_EQ(row, c.row) << c.kind << " " << c.who;
        EXPECT_EQ(position, c.position) << c.kind << " " << c.who;
    }
}

TEST_F(RivalSabotage, a_swap_keeps_the_board_a_permutation_and_sends_the_event_to_the_human)
{
    std::vector<std::vector<u8>> start = signs(), sorted = start;
    std::sort(sorted.begin(), sorted.end());
    int swaps = 0;
    for (int n = 0; n < 60; ++n) {
        room_board_rebuild();
        rival_sabotage();
        std::vector<std::vector<u8>> now = signs();
        std::vector<std::vector<u8>> s = now;
        std::sort(s.begin(), s.end());
        ASSERT_EQ(s, sorted);
        if (now == start)
            continue;
        ++swaps;
        // The faction's sign hangs at a door the human uses, or at a tenant's.
        i16 row = 0, position = -1;
        rival_sabotage_door(&row, &position);
        const FloorRecord *f = floor_record(row);
        int room = f->room[position];
        EXPECT_TRUE(room == ROOM_ARCHIVE || room == ROOM_NEWS_STUDIO || room == ROOM_STUDIO ||
                    (room >= 16 && room <= 24)) << room;
        EXPECT_NE(room, 19);
    }
    EXPECT_GT(swaps, 10);

    // No event, the watchdog, or a visitor at its door: nothing moves.
    struct Case {
        i16 kind, marker_floor;
    } cases[] = {{0, 0}, {4, 0}, {1, 3}};
    for (const Case &c : cases) {
        game_var_set(GAME_VAR_EVENT_KIND, c.kind);
        game_var_set(GAME_VAR_MARKER_FLOOR, c.marker_floor);
        for (int n = 0; n < 20; ++n) {
            room_board_rebuild();
            rival_sabotage();
            EXPECT_EQ(signs(), start) << c.kind;
        }
    }
}

}  // namespace

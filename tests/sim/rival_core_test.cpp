// The rival core: the tick's alternation, the wait at a door, re-sending, the fine, meetings,
// the door search, the visit rule, the strategy, the start budgets and the pot bookkeeping.
#include "sim/rival_measure.h"

#include "rival_fixture.h"

#include <vector>

namespace {

class RivalCore : public RivalState {};

TEST_F(RivalCore, ticks_alternate_and_an_out_rival_does_nothing)
{
    // Both rivals stand where they are told to start: the day start's step moves them on.
    for (int ai = 0; ai < 2; ++ai) {
        set_step(ai, RIVAL_DAY_START_STEP);
        seg_set_u8(RIVAL_ARRIVED + (u32)ai, 1);
    }
    rival_ai_tick();
    EXPECT_EQ(rival_step(0), STEP_OFFICE);
    EXPECT_EQ(rival_step(1), RIVAL_DAY_START_STEP);
    EXPECT_EQ(rival_current(), 1);
    rival_ai_tick();
    EXPECT_EQ(rival_step(1), STEP_OFFICE);
    EXPECT_EQ(rival_current(), 0);

    // With player 3 out of the game every second tick leaves it as it stands.
    player_record(3)->out_of_game = 1;
    set_step(1, RIVAL_DAY_START_STEP);
    seg_set_u8(RIVAL_ARRIVED + 1, 1);
    for (int n = 0; n < 6; ++n) {
        int before = rival_current();
        rival_ai_tick();
        EXPECT_EQ(rival_current(), 1 - before);
        EXPECT_EQ(rival_step(1), RIVAL_DAY_START_STEP);
    }
}

TEST_F(RivalCore, a_rival_waits_three_hundred_seconds_at_its_door)
{
    stand_at(2, 2, 2);  // the porter
    set_step(0, STEP_PORTER);
    set_seconds(1000);
    EXPECT_EQ(rival_ai_arrived(), 0);
    set_seconds(1299);
    EXPECT_EQ(rival_ai_arrived(), 0);
    set_seconds(1300);
    EXPECT_EQ(rival_ai_arrived(), 1);
    EXPECT_EQ(seg_i16(RIVAL_WAIT_STAMP), 0);
    // Still walking: not arrived, and no wait starts.
    building_figure(1)->walk_state = FIGURE_ON_WAY;
    seg_set_u8(RIVAL_ARRIVED, 0);
    EXPECT_EQ(rival_ai_arrived(), 0);
    EXPECT_EQ(seg_i16(RIVAL_WAIT_STAMP), 0);
}

TEST_F(RivalCore, a_rival_re_sent_to_its_door_works_at_once)
{
    stand_at(2, 1, 0);
    set_seconds(500);
    rival_ai_go_to(2, ROOM_OFFICE, 2, 0);
    EXPECT_EQ(seg_u8(RIVAL_ARRIVED), 1);
    EXPECT_EQ(rival_ai_arrived(), 1);
    // Sent elsewhere it walks: the target changes, the lift when the floor differs.
    rival_ai_go_to(2, ROOM_AD_AGENCY, 0, 0);
    const FigureRecord *f = building_figure(1);
    EXPECT_EQ(f->target_floor, 2);
    EXPECT_EQ(f->target_door, 0);
    EXPECT_EQ(f->door, 0);
    EXPECT_EQ(f->target_x, FIGURE_LIFT_X);
    rival_ai_go_to(2, ROOM_NEWS_STUDIO, 2, 0);
    EXPECT_EQ(f->target_x, 160 + 8);
}

TEST_F(RivalCore, the_fine_doubles_up_to_two_hundred_thousand)
{
    stand_at(2, 1, 0);  // the rival at its own office
    stand_at(1, 1, 0);  // and the human in it
    set_step(0, STEP_OFFICE);
    set_seconds(100);
    player_record(1)->money = 1000000;
    const i32 FINES[] = {10000, 20000, 40000, 80000, 160000, 200000, 200000};
    i32 money = 1000000, statistic = 0;
    for (i32 fine : FINES) {
        // The entry check and the walk out that follow a fine move both on; each meeting starts
        // afresh.
        stand_at(2, 1, 0);
        stand_at(1, 1, 0);
        set_step(0, STEP_OFFICE);
        rival_ai_arrived();
        money -= fine;
        statistic += fine;
        EXPECT_EQ(player_record(1)->money, money);
        EXPECT_EQ(seg_i32(MESSAGE_AMOUNT), fine);
        EXPECT_EQ(statistics_today()->entry[1 + STAT_REPAIRS], statistic);
    }
    EXPECT_EQ(seg_i32(RIVAL_FINE), 200000);
    EXPECT_EQ(game_var(GAME_VAR_MESSAGE_TEXT), TEXT_SURPRISED);
    EXPECT_EQ(game_var(GAME_VAR_MESSAGE_PLAYER), 2);
    // The human still stands in the room, so the entry check after the fine sends the rival on.
    EXPECT_NE(rival_step(0), STEP_OFFICE);
}

TEST_F(RivalCore, meeting_figures_costs_one_step_and_no_fine_at_a_foreign_door)
{
    stand_at(2, 2, 0);  // the advertising agency
    stand_at(1, 2, 0);
    stand_at(3, 2, 0);
    set_step(0, STEP_AD_AGENCY);
    player_record(1)->money = 50000;
    EXPECT_EQ(rival_ai_arrived(), 0);
    EXPECT_EQ(rival_step(0), STEP_FILM_AGENCY);
    EXPECT_EQ(player_record(1)->money, 50000);
}

TEST_F(RivalCore, the_last_qualifying_door_wins_and_none_leaves_the_outputs)
{
    door(3, 1, 60, ROOM_OFFICE, 2, 0);
    struct Case {
        int room, owner, rent;
        int found;
        i16 floor, door;
    } cases[] = {
        {ROOM_OFFICE, 2, 0, 1, 3, 1},  // floor 3 comes after floor 1
        {ROOM_OFFICE, 3, 0, 1, 1, 1},
        {ROOM_OFFICE, 0, 0, 1, 3, 1},
        {ROOM_AD_AGENCY, 0, 0, 1, 2, 0},
        {ROOM_STUDIO, 0, 0, 0, -7, -7},
        {ROOM_OFFICE, 2, 4, 0, -7, -7},
    };
    for (const Case &c : cases) {
        i16 floor = -7, d = -7;
        EXPECT_EQ(rival_locate_room(c.room, c.owner, c.rent, &floor, &d), c.found) << c.room;
        EXPECT_EQ(floor, c.floor) << c.room << " " << c.owner;
        EXPECT_EQ(d, c.door) << c.room << " " << c.owner;
    }
}

TEST_F(RivalCore, visits_need_affection_and_come_on_every_third_pass)
{
    door(3, 0, 40, ROOM_NEWS_STUDIO, 1);
    for (i16 affection : {19, 20}) {
        player_record(2)->affection = affection;
        seg_set_u8(RIVAL_VISIT_COUNTER, 0);
        std::vector<int> visits;
        for (int pass = 0; pass < 11; ++pass) {
            stand_at(2, 1, 0);
            set_step(0, STEP_VISIT_HUMAN - 1);
            rival_ai_next_step();
            const FigureRecord *f = building_figure(1);
            if (f->target_floor != 1 || f->target_door != 0)
                visits.push_back(pass);
        }
        // Pass 0 sends it to the human's news studio, pass 3 to its office; pass 6 asks for an
        // archive the fixture lacks and pass 9 for no room: the figure keeps its target then.
        std::vector<int> want = affection > 19 ? std::vector<int>{0, 3} : std::vector<int>{};
        EXPECT_EQ(visits, want) << affection;
    }
}

TEST_F(RivalCore, strategy_ranks_aggression_and_deals)
{
    struct Case {
        i16 p, o, h;
        int difficulty;
        int rank, aggression;
    } cases[] = {
        {40, 30, 30, 2, 1, 20}, {40, 40, 20, 2, 2, 10}, {20, 40, 40, 2, 3, 0},
        {40, 40, 40, 2, 3, 0},  {40, 30, 30, 3, 1, 0},  {40, 50, 30, 3, 2, 0},
    };
    for (const Case &c : cases) {
        image(2, c.p);
        image(3, c.o);
        image(1, c.h);
        game_var_set(GAME_VAR_DIFFICULTY, (i16)c.difficulty);
        rival_ai_strategy(2);
        const RivalBudget *b = rival_budget(2);
        EXPECT_EQ(b->image_rank, c.rank) << c.p << " " << c.o << " " << c.h;
        EXPECT_EQ(b->percent[0], c.aggression) << c.p << " " << c.o << " " << c.h;
        EXPECT_EQ(b->deals_per_visit, 2 * c.rank);
    }
}

TEST_F(RivalCore, the_percentages_of_pots_one_to_six_sum_to_about_one_hundred)
{
    seg_set_i16(GAME_DAY, 3);
    for (int k = 0; k < 300; ++k) {
        image(2, (i16)(k % 50));
        image(3, (i16)(k * 7 % 50));
        image(1, (i16)(100 - k % 50 - k * 7 % 50));
        player_record(1)->affection = (i16)(k % 40);
        player_record(3)->affection = (i16)(k * 3 % 40);
        station_block(2)->totals.reach = k % 11;
        seg_set_i32(VIEWERS_YESTERDAY + 64 + 4, k * 1000);
        seg_set_i16(AWARD_KIND, (i16)(k % 4));
        seg_set_i16(AWARD_CYCLE, (i16)(k % 5));
        rival_ai_strategy(2);
        const RivalBudget *b = rival_budget(2);
        int sum = 0;
        for (int i = 1; i <= 6; ++i) {
            EXPECT_GE(b->weight[i], 1);
            EXPECT_LE(b->weight[i], 3);
            sum += b->percent[i];
        }
        EXPECT_GE(sum, 96) << k;
        EXPECT_LE(sum, 100) << k;
        EXPECT_EQ(b->percent[6], 0);
    }
}

TEST_F(RivalCore, start_budgets_from_the_rivals_money)
{
    for (int p = 2; p <= 3; ++p)
        player_record(p)->money = 300000;
    rival_ai_init();
    for (int p = 2; p <= 3; ++p) {
        const RivalBudget *b = rival_budget(p);
        EXPECT_EQ(b->pots[RIVAL_POT_FILMS], 240000 + 10500 * b->percent[2] / 100);
        EXPECT_EQ(b->pots[RIVAL_POT_TRANSMITTERS], 49500 + 10500 * b->percent[5] / 100);
        EXPECT_EQ(b->pots[RIVAL_POT_RESERVE], 10500 * b->percent[0] / 100);
        EXPECT_EQ(b->image_rank, p == 3 ? 1 : 3);  // images 33, 33, 34
        EXPECT_EQ(player_record(p)->money, 300000);
    }
}

TEST_F(RivalCore, income_waits_for_the_last_spot_and_costs_lower_every_pot)
{
    rival_ai_strategy(2);
    RivalBudget *b = rival_budget(2);
    ad_contract(5)->spots = 3;
    contract_list_entry(2, 1)->contract = 5;
    contract_list_entry(2, 1)->spots_aired = 2;
    seg_set_i16(CONTRACT_COUNTS + 4, 1);
    rival_add_income(2, 100000, 0);
    for (int i = 0; i < RIVAL_POTS; ++i)
        EXPECT_EQ(b->pots[i], 0) << i;
    contract_list_entry(2, 1)->spots_aired = 3;
    rival_add_income(2, 100000, 0);
    for (int i = 0; i < RIVAL_POTS; ++i)
        EXPECT_EQ(b->pots[i], 100000 * b->percent[i] / 100) << i;
    rival_add_income(2, -100000, -1);
    for (int i = 0; i < RIVAL_POTS; ++i)
        EXPECT_EQ(b->pots[i], 0) << i;
}

TEST_F(RivalCore, spending_and_the_ring_of_day_values)
{
    player_record(2)->money = 500000;
    RivalBudget *b = rival_budget(2);
    b->pots[RIVAL_POT_OPERATING] = 90000;
    seg_set_i16(GAME_DAY, 2);
    const u8 PLACES[] = {1, 2, 3, 1};
    for (u8 place : PLACES) {
        rival_ai_new_day();
        EXPECT_EQ(seg_u8(RIVAL_SPEND_INDEX), place);
        EXPECT_EQ(rival_step(0), RIVAL_DAY_START_STEP);
    }
    // The ring holds 90,000 three times; spending lowers the place the current rival points at.
    EXPECT_EQ(b->spend_average, 90000);
    rival_spend(2, 30000);
    EXPECT_EQ(player_record(2)->money, 470000);
    EXPECT_EQ(b->pots[RIVAL_POT_OPERATING], 60000);
    EXPECT_EQ(b->day_values[0], 60000);
    EXPECT_EQ(b->spend_average, 80000);
}

TEST_F(RivalCore, yesterday_measures)
{
    EXPECT_EQ(rival_yesterday_measure(0, 2), 10);
    EXPECT_EQ(rival_yesterday_measure(1, 2), 15);
    seg_set_i16(GAME_DAY, 2);
    // Over 21.5 million viewers a slot: the share is still the full 100.
    station_block(2)->totals.reach = 10000;
    for (int s = 1; s <= 7; ++s)
        seg_set_i32(VIEWERS_YESTERDAY + 64 + 4u * (u32)s, 24640000);
    EXPECT_EQ(rival_yesterday_measure(0, 2), 100);
    station_block(2)->totals.reach = 0;
    EXPECT_EQ(rival_yesterday_measure(0, 2), 0);
    film(7, 1, 50)->topicality_max = 70;
    film(8, 1, 50, 2)->topicality_max = 35;
    ScheduleGrid *y = schedule_yesterday(2);
    y->programme[1] = 7;
    y->programme[3] = 8;
    y->programme[4] = PROGRAMME_CONTINUATION;
    EXPECT_EQ(rival_yesterday_measure(1, 2), (70 + 35 + 35) / 7);
}

TEST_F(RivalCore, item_scores_in_sixteen_bits)
{
    film(9, 3, 80, 3);
    i16 genre = 0, t = 0;
    EXPECT_EQ(rival_item_score(9, 0, &genre, &t), (i16)(80 * 3 * 20));
    EXPECT_EQ(genre, 3);
    EXPECT_EQ(t, 80);
    EXPECT_EQ(rival_item_score(9, 4000, nullptr, nullptr), 4800 / 4);
    // A series of ten three-hour episodes: 100 x 30 x 20 = 60,000 wraps to -5,536.
    SeriesRecord *r = series_record(4);
    r->episode_count = 10;
    r->length = 3;
    for (int e = 1; e <= 10; ++e)
        r->episodes[e].topicality = 100;
    EXPECT_EQ(rival_item_score(1004, 2000, &genre, &t), -5536 / 2);
    EXPECT_EQ(genre, GENRE_SERIES_FIRST);
    EXPECT_EQ(t, 100);
}

}  // namespace

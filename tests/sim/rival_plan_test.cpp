// The rival's plan from step to step (which steps each rule skips and where each step sends the
// figure), the move-on on the way to the human, the strategy's weights and percentages, and the
// daily reset of the rival's day with its news subscriptions.
#include "sim/rival_measure.h"

#include "rival_fixture.h"
#include "runtime/rand_draw.h"

#include <functional>

namespace {

// Adds a third floor to the shared building and two helpers that make the rival's inputs
// predictable: one fixes the next random draw, the other fixes yesterday's shares. Each test loops
// over its cases and calls SetUp again at the start of every one, so that no case inherits the
// steps, pots or awards of the one before.
class RivalPlan : public RivalState {
protected:
    void SetUp() override
    {
        RivalState::SetUp();
        // The base SetUp fills floors 1 and 2, so these doors go on floor 3. The door index is the
        // one the step cases expect as target: buying a present leads to door 0, giving it to door
        // 1, fetching a screenplay to door 3. A search for player 2's news studio that ignored the
        // owner could end at door 2 here instead of door 3 on floor 1.
        door(3, 0, 40, ROOM_SUPERMARKET, 0);
        door(3, 1, 80, ROOM_SWEETHEART, 0);
        door(3, 2, 120, ROOM_NEWS_STUDIO, 3);   // the other rival's, last in the scan
        door(3, 3, 160, ROOM_SCRIPT_AGENCY, 0);
    }
    // The next rand_range(n, salt) draws want: the test host's timer is set to a tick that gives it.
    void draw_next(i16 n, u16 salt, i16 want)
    {
        // FAIL leaves only this helper. The calling test is marked as failed but runs on with
        // whatever the timer then draws.
        if (!rand_draw_next(n, salt, want))
            FAIL() << "no tick draws " << want << " of " << n;
    }
    // Every slot of yesterday gave player p the share given (reach 1000 for everyone).
    void yesterday_share(int p, int share)
    {
        // The table holds 32 bytes per player and 4 per slot, with slots counted from 1: player
        // 2's slot 1 is at offset 68. A share of 30 is stored as 739,200 viewers.
        for (int s = 1; s <= 7; ++s)
            seg_set_i32(VIEWERS_YESTERDAY + 32u * (u32)p + 4u * (u32)s, share * 24640);
    }
};

// Each case puts rival 0 on one step, sets the values the skip rules read, and advances the plan
// exactly once. The result may lie several steps further on when the rules skip: from 10, without
// an event and with a porter draw of 2, the plan comes round to the office.
TEST_F(RivalPlan, each_step_skips_by_its_rule_and_sends_the_figure_to_its_room)
{
    struct Case {
        const char *name;
        u8 from;
        i16 difficulty;
        i32 presents_pot;
        u8 present;
        i16 event, event_floor;
        i16 porter_draw;     // rand_range(10, 1), 0 when not drawn
        u8 step;             // expected
        i16 floor, door;     // the figure's new target
    } cases[] = {
        {"the day start's first step is the office", 255, 2, 0, 0, 0, 0, 0, STEP_OFFICE, 1, 0},
        {"office to the advertising agency", 0, 2, 0, 0, 0, 0, 0, STEP_AD_AGENCY, 2, 0},
        {"then the film agency", 1, 2, 0, 0, 0, 0, 0, STEP_FILM_AGENCY, 2, 1},
        {"then its own news studio", 2, 2, 0, 0, 0, 0, 0, STEP_NEWS, 1, 3},
        {"then the transmitters, in its office", 3, 2, 0, 0, 0, 0, 0, STEP_TRANSMITTERS, 1, 0},
        {"no studio nor screenplay: a screenplay from the agency", 6, 2, 0, 0, 0, 0, 0, STEP_STUDIO,
         3, 3},
        {"after the studio: polishing in the office", 7, 2, 0, 0, 0, 0, 0, STEP_POLISH, 1, 0},
        {"difficulty 1 never polishes; 30,000 buy a present", 7, 1, 30000, 0, 0, 0, 0,
         STEP_BUY_PRESENT, 3, 0},
        {"29,999 buy none; a present is given", 7, 1, 29999, 1, 0, 0, 0, STEP_GIVE_PRESENT, 3, 1},
        {"nothing to give: sabotage while a faction's bomb is due", 9, 2, 0, 0, 1, 0, 0,
         STEP_SABOTAGE, 2, 3},
        {"the bailiff's day also allows sabotage", 10, 2, 0, 0, 3, 0, 0, STEP_SABOTAGE, 2, 3},
        {"no sabotage once the event entered its room; the porter", 10, 2, 0, 0, 1, 5, 1,
         STEP_PORTER, 2, 2},
        {"no sabotage on a watchdog day; no porter either", 10, 2, 0, 0, 4, 0, 2, STEP_OFFICE, 1, 0},
        {"no sabotage without an event", 10, 2, 0, 0, 0, 0, 1, STEP_PORTER, 2, 2},
        {"the porter ends the round", 12, 2, 0, 0, 0, 0, 0, STEP_OFFICE, 1, 0},
    };
    for (const Case &c : cases) {
        SetUp();
        FigureRecord *f = building_figure(1);
        // No case expects floor 5, so a plan that left the figure's target alone would fail the
        // floor check.
        f->target_floor = 5;
        f->target_door = 3;
        set_step(0, c.from);
        // Both start non-zero, so the zeros expected below show that a change of step clears them.
        rival_set_substate(0, 7);
        rival_set_counter(0, 9);
        game_var_set(GAME_VAR_DIFFICULTY, c.difficulty);
        rival_budget(2)->pots[RIVAL_POT_PRESENTS] = c.presents_pot;
        seg_set_u8(RIVAL_PRESENT, c.present);
        game_var_set(GAME_VAR_EVENT_KIND, c.event);
        game_var_set(GAME_VAR_MARKER_FLOOR, c.event_floor);
        // The draw is prepared last, right before the call that uses it. A draw of 1 sends the
        // rival to the porter and a draw of 2 passes him by.
        if (c.porter_draw)
            draw_next(10, 1, c.porter_draw);
        // Works on the current rival, which the fixture sets to 0: player 2, whose figure is
        // number 1.
        rival_ai_next_step();
        EXPECT_EQ(rival_step(0), c.step) << c.name;
        EXPECT_EQ(f->target_floor, c.floor) << c.name;
        EXPECT_EQ(f->target_door, c.door) << c.name;
        EXPECT_EQ(rival_substate(0), 0) << c.name;
        EXPECT_EQ(rival_counter(0), 0) << c.name;
        EXPECT_EQ(seg_u8(RIVAL_ARRIVED), 0) << c.name;
        EXPECT_EQ(rival_step(1), 0) << c.name << ": the other rival's plan is untouched";
    }
}

TEST_F(RivalPlan, polishing_works_through_slot_14_before_the_plan_moves_on)
{
    // The two sides of the limit: a tick at slot 13 only advances to 14, while a tick at 14 still
    // belongs to polishing and then ends the step.
    for (i16 slot : {13, 14}) {
        SetUp();
        // Polishing is done in the office, so the figure has to stand at its door with the arrived
        // flag set for the tick to do the step's work.
        stand_at(2, 1, 0);
        set_step(0, STEP_POLISH);
        seg_set_u8(RIVAL_ARRIVED, 1);
        rival_set_substate(0, slot);
        rival_ai_tick();
        if (slot == 13) {
            EXPECT_EQ(rival_step(0), STEP_POLISH);
            EXPECT_EQ(rival_substate(0), 14);
        } else {
            // Which step follows depends on the skip rules, so only the departure and the cleared
            // substate are checked.
            EXPECT_NE(rival_step(0), STEP_POLISH);
            EXPECT_EQ(rival_substate(0), 0);
        }
    }
}

TEST_F(RivalPlan, on_its_way_to_the_human_a_rival_moves_on_once_both_share_its_floor)
{
    struct Case {
        i16 floor, target_floor, human_floor;
        bool moves_on;
    } cases[] = {
        {4, 4, 4, true},
        {3, 4, 4, false},   // still riding to its floor
        {4, 4, 6, false},   // the human is elsewhere
    };
    for (const Case &c : cases) {
        SetUp();
        set_step(0, STEP_VISIT_HUMAN);
        FigureRecord *f = building_figure(1);
        f->floor = c.floor;
        f->target_floor = c.target_floor;
        // The figure is still walking, so the move-on has to come from the floors alone and not
        // from reaching the human's door.
        f->walk_state = FIGURE_ON_WAY;
        building_figure(0)->floor = c.human_floor;
        rival_ai_tick();
        EXPECT_EQ(rival_step(0), c.moves_on ? STEP_VISIT_RIVAL : STEP_VISIT_HUMAN)
            << c.floor << " " << c.target_floor << " " << c.human_floor;
    }
}

TEST_F(RivalPlan, the_strategy_weighs_each_pot_by_its_comparison)
{
    // Player 2 against player 3 and the human: images 33, 34 and 33 make it rank 3 (no
    // aggression); on day 1 every share is 10, so the share rank is 3 and N = 2; empty
    // libraries weigh the films 3 and equal reach the transmitters 1.
    struct Case {
        // The setup runs after SetUp, which would otherwise overwrite it. Each one changes a
        // single comparison, so the weights that differ from the plain case show which pot depends
        // on it.
        const char *name;
        std::function<void()> setup;
        u8 weight[6];          // weights of pots 1..5, [0] unused
    } cases[] = {
        {"the plain comparison", [] {}, {0, 1, 3, 2, 2, 1}},
        {"one other more loved",
         [] { player_record(3)->affection = 5; }, {0, 2, 3, 2, 2, 1}},
        {"both others more loved",
         [] {
             player_record(3)->affection = 5;
             player_record(1)->affection = 1;
         },
         {0, 3, 3, 2, 2, 1}},
        {"21 hours of topical films",
         [this] {
             // Seven films of 3 make 21. The division by 4 puts the first four on shelf 1 and the
             // other three on shelf 2, so the sum has to run across shelves.
             for (int i = 0; i < 7; ++i) {
                 film(20 + i, 1, 50, 3);
                 shelve(2, 1 + i / 4, (i16)(20 + i));
             }
         },
         {0, 1, 1, 2, 2, 1}},
        {"20 hours are few",
         [this] {
             // Five films of 4 make 20, one short of the limit: the weight is 2, between the 3 of
             // empty libraries and the 1 of 21 hours.
             for (int i = 0; i < 5; ++i) {
                 film(20 + i, 1, 50, 4);
                 shelve(2, 1 + i / 4, (i16)(20 + i));
             }
         },
         {0, 1, 2, 2, 2, 1}},
        {"a news award chosen: news by image rank",
         [] {
             // Pot 3 goes from the share value 2 to the image rank 3. Pot 4 keeps the share value.
             seg_set_i16(AWARD_KIND, 1);
             seg_set_i16(AWARD_CYCLE, 3);
         },
         {0, 1, 3, 3, 2, 1}},
        {"the news award's jury day: back to the share rank",
         [] {
             seg_set_i16(AWARD_KIND, 1);
             seg_set_i16(AWARD_CYCLE, 5);
         },
         {0, 1, 3, 2, 2, 1}},
        {"an operating award collecting points",
         [] {
             seg_set_i16(AWARD_KIND, 3);
             seg_set_i16(AWARD_CYCLE, 4);
         },
         {0, 1, 3, 2, 3, 1}},
        {"reach 29 % of all", [] {
             // The three reaches add up to 1000 in each of these cases, so player 2's reach
             // divided by 10 is its percentage. From 29 the weight is 1, from 20 to 28 it is 2,
             // and below 20 it is 3.
             station_block(2)->totals.reach = 290;
             station_block(3)->totals.reach = 355;
             station_block(1)->totals.reach = 355;
         }, {0, 1, 3, 2, 2, 1}},
        {"reach 28 %", [] {
             station_block(2)->totals.reach = 280;
             station_block(3)->totals.reach = 360;
             station_block(1)->totals.reach = 360;
         }, {0, 1, 3, 2, 2, 2}},
        {"reach 20 %", [] {
             station_block(2)->totals.reach = 200;
             station_block(3)->totals.reach = 400;
             station_block(1)->totals.reach = 400;
         }, {0, 1, 3, 2, 2, 2}},
        {"reach 19 %", [] {
             // 199 of 1000 is 19.9 %, which must not be rounded up to 20.
             station_block(2)->totals.reach = 199;
             station_block(3)->totals.reach = 401;
             station_block(1)->totals.reach = 400;
         }, {0, 1, 3, 2, 2, 3}},
        {"nobody has reach", [] {
             // With a total of 0 there is no percentage to form; the expected weight is 3, the
             // same as for a very small reach.
             for (int p = 1; p <= 3; ++p)
                 station_block(p)->totals.reach = 0;
         }, {0, 1, 3, 2, 2, 3}},
        {"the best share yesterday: N = 1", [this] {
             // Yesterday's viewers count only from day 2 on, as day 1 gives everyone a share of
             // 10. N drives pots 3 and 4 together.
             seg_set_i16(GAME_DAY, 2);
             yesterday_share(2, 30);
             yesterday_share(3, 20);
             yesterday_share(1, 10);
         }, {0, 1, 3, 1, 1, 1}},
        {"the middle share: N = 1", [this] {
             seg_set_i16(GAME_DAY, 2);
             yesterday_share(2, 20);
             yesterday_share(3, 30);
             yesterday_share(1, 10);
         }, {0, 1, 3, 1, 1, 1}},
        {"level with the best is not above it: N = 1", [this] {
             seg_set_i16(GAME_DAY, 2);
             // A tie counts against the player: 20, 20 and 10 give it rank 2 and so N = 1, whereas
             // three equal shares, as on day 1, give rank 3 and N = 2.
             yesterday_share(2, 20);
             yesterday_share(3, 20);
             yesterday_share(1, 10);
         }, {0, 1, 3, 1, 1, 1}},
        {"the worst share: N = 2", [this] {
             seg_set_i16(GAME_DAY, 2);
             yesterday_share(2, 10);
             yesterday_share(3, 30);
             yesterday_share(1, 20);
         }, {0, 1, 3, 2, 2, 1}},
    };
    for (const Case &c : cases) {
        SetUp();
        c.setup();
        rival_ai_strategy(2);
        const RivalBudget *b = rival_budget(2);
        EXPECT_EQ(b->image_rank, 3) << c.name;
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(b->weight[i], c.weight[i]) << c.name << ": pot " << i;
        EXPECT_EQ(b->weight[6], 1) << c.name;
    }

    // The percentages of the plain comparison: q = 5, 84, 28, 36, 35, 0 of 188; with rank 1 the
    // aggression of 20 first cuts the bases to 4, 23, 11, 15, 29, 0 (q of 154).
    SetUp();
    rival_ai_strategy(2);
    // Each q is a base times its weight, such as 28 * 3 = 84 for pot 2, and the percentage is cut
    // to a whole number: 8400 / 188 gives 44. The cutting leaves the sum at 97. Entry 0 is the
    // aggression and not part of that sum.
    const i8 plain[7] = {0, 2, 44, 14, 19, 18, 0};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(rival_budget(2)->percent[i], plain[i]) << "pot " << i;
    // The three images still add up to 100, now with player 2 alone in front.
    image(2, 40);
    image(3, 30);
    image(1, 30);
    rival_ai_strategy(2);
    // The smaller bases change little in proportion: pot 2 has 23 * 3 = 69 of 154, again 44 after
    // cutting. Only the aggression differs from the plain row.
    const i8 leading[7] = {20, 2, 44, 14, 19, 18, 0};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(rival_budget(2)->percent[i], leading[i]) << "pot " << i;
}

TEST_F(RivalPlan, the_day_start_resets_the_rivals_day_and_subscribes_its_news)
{
    // The cases sit on both sides of each limit. Category 1 needs an image of 5 and no money,
    // category 2 an image of 10 and more than 20,000 in the news pot, category 3 an image of 15
    // and more than 40,000. Image and pot must both suffice: 14 with 90,000 still gets only two.
    struct Case {
        i16 image;
        i32 news_pot;
        u8 subscribed[3];
    } cases[] = {
        {4, 90000, {0, 0, 0}}, {5, 0, {1, 0, 0}},      {10, 20000, {1, 0, 0}},
        {10, 20001, {1, 1, 0}}, {9, 90000, {1, 0, 0}}, {15, 40000, {1, 1, 0}},
        {15, 40001, {1, 1, 1}}, {14, 90000, {1, 1, 0}},
    };
    for (const Case &c : cases) {
        SetUp();
        image(2, c.image);
        rival_budget(2)->pots[RIVAL_POT_NEWS] = c.news_pot;
        // All three start subscribed, so an expected 0 shows that the day start also cancels what
        // the rival no longer qualifies for.
        for (int k = 0; k < 3; ++k)
            player_record(2)->subscriptions[k] = 1;
        // Today's and tomorrow's values differ, so the 3 expected for today can only have come
        // from tomorrow's byte, which is then cleared.
        seg_set_u8(rival_odd_blocks_at(0, 2), 1);
        seg_set_u8(rival_odd_blocks_at(1, 2), 3);
        seg_set_u8(RIVAL_TRANSMITTER_BUSY + 2, 1);
        // A byte inside player 2's own scan record, so clearing only the record's first byte would
        // not pass.
        seg_set_u8(RIVAL_SITE_SCAN + RIVAL_SITE_SCAN_BYTES * 2 + 5, 9);
        rival_ai_new_day();
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(player_record(2)->subscriptions[k], c.subscribed[k])
                << "image " << c.image << " pot " << c.news_pot << " category " << k + 1;
        EXPECT_EQ(seg_u8(rival_odd_blocks_at(0, 2)), 3) << "tomorrow's odd blocks become today's";
        EXPECT_EQ(seg_u8(rival_odd_blocks_at(1, 2)), 0);
        EXPECT_EQ(seg_u8(RIVAL_TRANSMITTER_BUSY + 2), 0);
        EXPECT_EQ(seg_u8(RIVAL_SITE_SCAN + RIVAL_SITE_SCAN_BYTES * 2 + 5), 0);
    }
}

}  // namespace

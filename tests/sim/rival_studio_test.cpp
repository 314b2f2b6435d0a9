// A rival's studio errands: the plan's code from its studios and held screenplays, renting,
// buying a screenplay, booking it and casting it within a budget per role.
#include "sim/rival_deals.h"
#include "sim/studio.h"

#include "rival_fixture.h"

namespace {

class RivalStudio : public RivalState {
protected:
    void SetUp() override
    {
        RivalState::SetUp();
        seg_set_u8(RIVAL_CURRENT, 0);  // player 2
        player_record(2)->money = 1000000;
        rival_budget(2)->pots[RIVAL_POT_OPERATING] = 500000;
        for (int s = 1; s <= STUDIO_COUNT; ++s) {
            studio_record(s)->size = 2;
            studio_record(s)->rent = 1000 * s;
        }
    }
    void hold(int p, i16 script, u8 stage_items = 1)
    {
        i16 n = seg_i16(SCRIPT_HOLDING_COUNTS + 2u * (u32)p);
        *script_holding(p, n) = ScriptHolding{script, stage_items, 1};
        seg_set_i16(SCRIPT_HOLDING_COUNTS + 2u * (u32)p, (i16)(n + 1));
    }
    void film_script(i16 s, i16 target, int genre, u8 potential)
    {
        ScriptRecord *r = script_record(s);
        r->target = target;
        r->episodes[0].potential = potential;
        film_record(target)->genre = (u8)genre;
    }
};

TEST_F(RivalStudio, the_plan_code_follows_studios_and_held_screenplays)
{
    struct Case {
        const char *what;
        int rented_free, rented_with_script, held;
        u8 code, count;
    } cases[] = {
        {"nothing at all: a screenplay", 0, 0, 0, 2, 0},
        {"a free studio only: a screenplay for it", 2, 0, 0, 3, 2},
        {"screenplays only: a studio", 0, 0, 3, 1, 3},
        {"both: a booking", 1, 0, 1, 4, 0},
        {"a booked screenplay not cast: the supermarket", 1, 1, 1, 5, 0},
    };
    for (const Case &c : cases) {
        SetUp();
        int s = 1;
        for (int n = 0; n < c.rented_free; ++n)
            studio_record(s++)->renter = 2;
        for (int n = 0; n < c.rented_with_script; ++n) {
            film_script(3, 50, 1, 40);
            script_record(3)->episodes[0].roles[0] = ScriptRole{1, 10, 0};  // not cast yet
            studio_record(s)->renter = 2;
            studio_record(s)->script = 3;
            studio_record(s++)->episode = 1;
        }
        studio_record(s)->renter = 3;  // another player's studio counts for nothing
        for (int n = 0; n < c.held; ++n)
            hold(2, (i16)(10 + n));
        EXPECT_EQ(rival_studio_plan(2), c.code) << c.what;
        const RivalStudioPlan *plan = rival_studio_plan_of(2);
        EXPECT_EQ(plan->code, c.code) << c.what;
        if (c.count != 0) {
            EXPECT_EQ(plan->count, c.count) << c.what;
        }
        if (c.code == 5) {
            EXPECT_EQ(plan->studio, c.rented_free + 1) << c.what;
        }
    }
}

TEST_F(RivalStudio, a_rival_rents_the_dearest_studio_per_place_it_may_afford_never_a_released_one)
{
    rival_budget(2)->spend_average = 100000;  // rents up to 10,000
    studio_record(12)->rent = 9000;
    studio_record(12)->size = 1;     // 9,000 a place, but released by another player
    studio_record(12)->renter = STUDIO_FREE;
    studio_record(9)->size = 1;      // 9,000 a place
    studio_record(11)->size = 1;     // 11,000: above the limit
    studio_record(3)->renter = 3;
    set_step(0, STEP_STUDIO);
    rival_rent_studio();
    EXPECT_EQ(studio_record(9)->renter, 2);
    EXPECT_EQ(studio_record(12)->renter, STUDIO_FREE);
    EXPECT_NE(rival_step(0), STEP_STUDIO);  // the errand ends the step
    for (int s = 1; s <= STUDIO_COUNT; ++s)
        if (s != 9) {
            EXPECT_NE(studio_record(s)->renter, 2) << s;
        }
}

TEST_F(RivalStudio, a_screenplay_is_bought_within_three_tenths_of_the_pot_above_the_floor)
{
    struct Offer {
        i16 script;
        i32 price;
        u8 potential;
        int genre;
        i8 mark;
    } offers[] = {
        {1, 150001, 90, 1, 0},   // beyond 3/10 of 500,000
        {2, 100000, 70, 2, 0},   // its shelf is full
        {3, 100000, 60, 1, 0},
        {4, 90000, 60, 3, 0},    // as good, and later: wins
        {5, 10000, 95, 4, -95},  // taken by the human
    };
    for (int i = 0; i < 5; ++i) {
        const Offer &o = offers[i];
        film_script(o.script, (i16)(20 + i), o.genre, o.potential);
        *script_offer(i + 1) = ScriptOffer{o.script, o.mark, 0, o.price, 2};
    }
    for (i16 n = 60; n < 64; ++n)
        shelve(2, 2, n);
    seg_set_u8(RIVAL_SCRIPT_QUALITY_FLOOR + 2, 61);
    rival_buy_script();
    EXPECT_EQ(seg_i16(SCRIPT_HOLDING_COUNTS + 4), 0) << "below the floor";

    seg_set_u8(RIVAL_SCRIPT_QUALITY_FLOOR + 2, 60);
    rival_buy_script();
    ASSERT_EQ(seg_i16(SCRIPT_HOLDING_COUNTS + 4), 1);
    EXPECT_EQ(script_holding(2, 0)->script, 4);
    EXPECT_EQ(script_holding(2, 0)->stage_items, 2);
    EXPECT_EQ(script_holding(2, 0)->next_episode, 1);
    EXPECT_EQ(player_record(2)->money, 1000000 - 90000);
    EXPECT_EQ(rival_budget(2)->pots[RIVAL_POT_OPERATING], 500000 - 90000);
    EXPECT_EQ(script_offer(4)->script, 0);  // taken offers leave the desk
    EXPECT_EQ(script_offer(3)->script, 3);
    EXPECT_EQ(rival_history_quality(2), 60);
}

TEST_F(RivalStudio, a_held_screenplay_is_booked_into_a_studio_with_room_for_it)
{
    studio_record(1)->renter = 2;
    studio_record(1)->size = 1;
    studio_record(2)->renter = 2;
    studio_record(2)->size = 3;
    film_script(7, 40, 1, 50);
    hold(2, 6, 1);
    hold(2, 7, 3);
    ScriptHolding *h = script_holding(2, 1);
    h->next_episode = 2;
    rival_book_studio();
    EXPECT_EQ(studio_record(1)->script, 0);
    EXPECT_EQ(studio_record(2)->script, 7);
    EXPECT_EQ(studio_record(2)->episode, 2);
    EXPECT_EQ(studio_record(2)->lists, 1);
    EXPECT_EQ(seg_i16(SCRIPT_HOLDING_COUNTS + 4), 1);
    EXPECT_EQ(script_holding(2, 0)->script, 6);
}

TEST_F(RivalStudio, casting_spends_a_budget_per_role_and_pays_each_choice_once)
{
    studio_record(4)->renter = 2;
    studio_record(4)->script = 9;
    studio_record(4)->episode = 1;
    rival_studio_plan_of(2)->studio = 4;
    ScriptRecord *r = script_record(9);
    ScriptEpisode &e = r->episodes[0];
    e.cost_multiplier = 2;
    // Weights 50 + 30 + 20: budgets of 60 % of the pot (300,000) are 150,000, 90,000, 60,000.
    e.roles[0] = ScriptRole{1, 50, 0};   // cast kind 1 of category 2
    e.roles[1] = ScriptRole{20, 30, 0};  // equipment kind 20
    e.roles[2] = ScriptRole{2, 20, 0};   // cast kind 2 of an unlisted category (9)
    r->roles[1] = 2;
    r->roles[2] = 9;
    // Category 2: candidate 3 costs 2 x 70,000 (fits), candidate 4 2 x 80,000 (beyond 150,000).
    cast_candidate(2, 3)->fee = 70000;
    cast_candidate(2, 4)->fee = 80000;
    // Equipment kind 20: level 3 costs 2 x 50,000, level 2 2 x 40,000.
    seg_set_i32(EQUIPMENT_PRICES + 16u * 5 + 12, 50000);
    seg_set_i32(EQUIPMENT_PRICES + 16u * 5 + 8, 40000);
    seg_set_i32(EQUIPMENT_PRICES + 16u * 5 + 4, 10000);
    // Kind 2 needs humour 50 and skill 50: of the affordable candidates of categories 1..7
    // (not 5), candidate 6 of category 4 brings both; one of category 5 would fit as well.
    r->actors[4] = 50;
    r->actors[7] = 50;
    *cast_candidate(1, 1) = CastCandidate{153, 10000, 50, 0, 0, 0, 1};
    *cast_candidate(4, 6) = CastCandidate{154, 20000, 50, 0, 0, 50, 2};
    *cast_candidate(5, 2) = CastCandidate{155, 1000, 60, 0, 0, 60, 3};
    rival_cast_production();
    EXPECT_EQ(e.roles[0].choice, 3);
    EXPECT_EQ(e.roles[1].choice, 2);
    EXPECT_EQ(e.roles[2].choice, 6);
    i32 paid = 2 * 70000 + 2 * 40000 + 2 * 20000;
    EXPECT_EQ(player_record(2)->money, 1000000 - paid);
    EXPECT_EQ(rival_budget(2)->pots[RIVAL_POT_OPERATING], 500000 - paid);

    // A second visit finds every role cast and pays nothing again.
    rival_cast_production();
    EXPECT_EQ(player_record(2)->money, 1000000 - paid);
}

}  // namespace

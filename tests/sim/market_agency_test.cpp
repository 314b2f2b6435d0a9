// The advertising racks and the screenplay desk: which contracts and screenplays are offered,
// their daily withdrawal, and the studios' rent, doors and booked screenplay.
#include "sim/market.h"
#include "sim/rival.h"
#include "sim/studio.h"

#include "day_fixture.h"

#include <set>

namespace {

class Agency : public DayState {
protected:
    void SetUp() override
    {
        DayState::SetUp();
        script_record(24)->state = 99;  // used up unless a test offers it
    }
    // Contracts 1..n of the level, paid, with an advertiser text handle.
    void contracts(int first, int last, u8 level)
    {
        for (int c = first; c <= last; ++c) {
            AdContract *k = ad_contract(c);
            k->level = level;
            k->payment = 10000;
            k->advertiser = 1;
        }
    }
    void best_reach(i32 r)
    {
        for (int p = 1; p <= PLAYER_COUNT; ++p)
            station_block(p)->totals.reach = p == 2 ? r : 0;
    }
    std::set<int> on_racks()
    {
        std::set<int> s;
        for (int j = 1; j <= MARKET_SLOTS; ++j)
            if (ad_offer(j)->contract != 0)
                s.insert(ad_offer(j)->contract);
        return s;
    }
    // Every contract stands once: free, on one rack in state 4, or in one player's list in state p.
    void check_each_contract_once()
    {
        int where[CONTRACT_COUNT + 1] = {0};
        for (int j = 1; j <= MARKET_SLOTS; ++j)
            if (i16 c = ad_offer(j)->contract) {
                ++where[c];
                EXPECT_EQ(ad_contract(c)->state, 4) << c;
            }
        for (int p = 1; p <= PLAYER_COUNT; ++p)
            for (int j = 1; j <= seg_i16(CONTRACT_COUNTS + 2u * (u32)p); ++j) {
                i16 c = contract_list_entry(p, j)->contract;
                ++where[c];
                EXPECT_EQ(ad_contract(c)->state, p) << c;
            }
        for (int c = 1; c <= CONTRACT_COUNT; ++c) {
            EXPECT_LE(where[c], 1) << c;
            if (where[c] == 0) {
                EXPECT_EQ(ad_contract(c)->state, 0) << c;
            }
        }
    }
    // Screenplays s offered by the agency (flags bit 1), free, priced 1000 s.
    void offerable(int s)
    {
        script_record(s)->flags = SCRIPT_OFFERED;
        script_record(s)->static_head = 1000 * s;
    }
    FloorRecord *door(int f, int k, int studio)
    {
        FloorRecord *r = floor_record(f);
        r->rent_index[k] = (u8)studio;
        r->kind[k] = 1;
        return r;
    }
};

TEST_F(Agency, the_agency_level_follows_the_best_network)
{
    contracts(1, 10, 1);
    contracts(11, 20, 3);
    contracts(21, 30, 4);
    contracts(31, 40, 2);  // above a small network's level 1
    struct Case {
        i32 reach;
        int highest;  // 0: nothing offered
    } cases[] = {{0, 0}, {1000, 3}, {100, 1}, {5000000, 4}};
    for (const Case &c : cases) {
        best_reach(c.reach);
        std::memset(ad_offer(1), 0, sizeof(AdOffer) * MARKET_SLOTS);
        market_refresh_ad_agency();
        std::set<int> s = on_racks();
        if (c.highest == 0) {
            EXPECT_TRUE(s.empty()) << c.reach;
            continue;
        }
        EXPECT_EQ(s.size(), 10u) << c.reach;
        int highest = 0;
        for (int k : s)
            highest = std::max(highest, (int)ad_contract(k)->level);
        EXPECT_LE(highest, c.highest) << c.reach;
        check_each_contract_once();
    }
    EXPECT_EQ(advert_min_viewers(3), 500000);  // reach 1,000 gives 985,600: level 4 needs 1,000,000
}

TEST_F(Agency, few_eligible_contracts_fill_the_racks_in_number_order)
{
    best_reach(1000);
    contracts(1, 50, 9);
    contracts(7, 7, 2);
    contracts(12, 12, 1);
    contracts(30, 31, 3);
    contracts(44, 44, 3);  // five counted: still the first fit, not the draw
    ad_contract(12)->advertiser = 0;  // counted, but never offered: its slot stays empty
    market_refresh_ad_agency();
    EXPECT_EQ(ad_offer(1)->contract, 7);
    EXPECT_EQ(ad_offer(2)->contract, 30);
    EXPECT_EQ(ad_offer(3)->contract, 31);
    EXPECT_EQ(ad_offer(4)->contract, 44);
    for (int j = 5; j <= MARKET_SLOTS; ++j)
        EXPECT_EQ(ad_offer(j)->contract, 0) << j;
    check_each_contract_once();
}

TEST_F(Agency, many_eligible_contracts_without_advertisers_leave_slots_empty)
{
    best_reach(1000);
    contracts(1, 8, 1);
    for (int c = 1; c <= 8; ++c)
        ad_contract(c)->advertiser = c <= 2 ? 1 : 0;
    market_refresh_ad_agency();  // returns though six counted contracts can never be drawn
    EXPECT_EQ(on_racks(), (std::set<int>{1, 2}));
    check_each_contract_once();
}

TEST_F(Agency, the_draw_offers_only_paid_contracts)
{
    best_reach(1000);
    contracts(1, 20, 1);
    for (int c = 11; c <= 20; ++c)
        ad_contract(c)->payment = 0;
    market_refresh_ad_agency();  // ten paid ones: the draw fills every rack with them
    std::set<int> paid;
    for (int c = 1; c <= 10; ++c)
        paid.insert(c);
    EXPECT_EQ(on_racks(), paid);
    check_each_contract_once();
}

TEST_F(Agency, signed_and_taken_contracts_keep_their_place_and_the_rest_is_freed)
{
    best_reach(1000);
    contracts(1, 20, 1);
    ad_contract(3)->state = 2;                      // signed by rival 2
    contract_list_entry(2, 1)->contract = 3;
    seg_set_i16(CONTRACT_COUNTS + 4, 1);
    ad_contract(4)->state = 1;                      // a stale state: in no list
    ad_offer(2)->contract = 5;                      // taken by a player this visit
    ad_offer(2)->mark = -100;
    ad_offer(3)->contract = 6;                      // hanging untaken
    market_refresh_ad_agency();
    check_each_contract_once();
    EXPECT_EQ(ad_offer(2)->contract, 5);
    EXPECT_EQ(ad_offer(3)->contract, 6);
    EXPECT_EQ(on_racks().count(3), 0u);
    // The day start withdraws the untaken offers; the taken one waits for its signing.
    market_daily_cleanup();
    EXPECT_EQ(ad_offer(2)->contract, 5);
    EXPECT_EQ(ad_offer(3)->contract, 0);
    EXPECT_EQ(ad_contract(6)->state, 0);
}

TEST_F(Agency, two_offerable_screenplays_fill_only_offers_1_and_2)
{
    offerable(8);
    offerable(17);
    script_record(17)->episodes[0].roles[0] = {20, 5, 0};  // a stage item
    script_record(17)->episodes[0].roles[1] = {3, 5, 0};   // a cast role
    script_record(17)->episodes[0].roles[2] = {41, 5, 0};
    script_record(3)->state = 0;  // not offered by the agency
    market_refresh_script_agency();
    std::set<int> s = {script_offer(1)->script, script_offer(2)->script};
    EXPECT_EQ(s, (std::set<int>{8, 17}));
    for (int i = 3; i <= SCRIPT_OFFER_SLOTS; ++i)
        EXPECT_EQ(script_offer(i)->script, 0) << i;
    for (int i = 1; i <= 2; ++i) {
        const ScriptOffer *o = script_offer(i);
        EXPECT_EQ(script_record(o->script)->state, 4);
        EXPECT_EQ(o->price, 1000 * o->script);
        EXPECT_EQ(o->episode_roles, o->script == 17 ? 2 : 0);
    }
    // Untaken, they stay one day change and leave at the second.
    market_daily_cleanup();
    EXPECT_NE(script_offer(1)->script, 0);
    market_daily_cleanup();
    EXPECT_EQ(script_offer(1)->script, 0);
    EXPECT_EQ(script_record(8)->state, 0);
    EXPECT_EQ(script_record(17)->state, 0);
}

TEST_F(Agency, screenplay_24_takes_offer_1_and_frees_the_one_it_displaces)
{
    script_record(24)->state = 0;
    offerable(9);
    offerable(10);
    script_record(9)->state = 4;
    script_offer(1)->script = 9;
    script_record(10)->state = 4;
    script_offer(2)->script = 10;
    market_refresh_script_agency();
    EXPECT_EQ(script_offer(1)->script, 24);
    EXPECT_EQ(script_record(24)->state, 4);
    EXPECT_EQ(script_offer(2)->script, 10);
    // Screenplay 9 is free again: with one offerable screenplay only offer 1 refills, which
    // holds 24, so 9 waits for a later refill instead of being lost.
    EXPECT_EQ(script_record(9)->state, 0);
    std::memset(script_offer(1), 0, sizeof(ScriptOffer));  // 24 was bought and taken away
    market_refresh_script_agency();
    EXPECT_EQ(script_offer(1)->script, 9);
    EXPECT_EQ(script_record(9)->state, 4);
}

TEST_F(Agency, a_produced_agency_film_screenplay_is_recycled_with_its_choices_cleared)
{
    offerable(11);
    ScriptRecord *r = script_record(11);
    r->state = 99;
    r->target = 70;
    r->episodes[0].recycled = 7;
    r->episodes[0].roles[0] = {2, 5, 9};
    r->episodes[9].roles[9] = {18, 5, 3};
    film_record(70)->status_flags = FILM_ONE_TIME;
    ScriptRecord *series_script = script_record(12);  // a series screenplay stays used
    series_script->flags = SCRIPT_OFFERED | SCRIPT_SERIES;
    series_script->state = 99;
    series_script->target = 70;
    market_refresh_script_agency();
    EXPECT_EQ(r->state, 4);  // free again and offered at once
    EXPECT_EQ(script_offer(1)->script, 11);
    EXPECT_EQ(r->episodes[0].recycled, 0);
    EXPECT_EQ(r->episodes[0].roles[0].choice, 0);
    EXPECT_EQ(r->episodes[0].roles[0].kind, 2);
    EXPECT_EQ(r->episodes[9].roles[9].choice, 0);
    EXPECT_EQ(series_script->state, 99);
}

TEST_F(Agency, renting_raises_the_rent_by_half_and_charges_three_times_it)
{
    StudioRecord *s = studio_record(4);
    s->rent = 10000;
    s->script = 9;
    door(3, 2, 4);
    door(3, 5, 5);
    player_record(1)->money = 100000;
    studio_rent(4, 1);
    EXPECT_EQ(s->rent, 15000);
    EXPECT_EQ(player_record(1)->money, 55000);
    EXPECT_EQ(statistics_today()->entry[1 + STAT_STUDIO_RENT], 45000);
    EXPECT_EQ(s->renter, 1);
    EXPECT_EQ(s->script, 0);
    const FloorRecord *f = floor_record(3);
    EXPECT_EQ(f->room[2], 5);
    EXPECT_EQ(f->owner[2], 1);
    EXPECT_EQ(f->sign_text[2], 139);
    EXPECT_EQ(f->short_text[2], 140);
    EXPECT_EQ(f->sign_width[2], 12);
    EXPECT_EQ(f->sign_lines[2], 2);
    EXPECT_EQ(f->room[5], 0);  // another studio's door

    studio_release(4);
    EXPECT_EQ(s->renter, 255);
    EXPECT_EQ(f->room[2], 54);
    EXPECT_EQ(f->owner[2], 0);
    EXPECT_EQ(f->sign_text[2], 137);
    EXPECT_EQ(f->short_text[2], 138);

    // Rented again by a rival: 22,500, paid 67,500 out of its operating pot.
    player_record(3)->money = 100000;
    rival_budget(3)->pots[RIVAL_POT_OPERATING] = 80000;
    seg_set_u8(RIVAL_SPEND_INDEX + 1, 2);
    studio_rent(4, 3);
    EXPECT_EQ(s->rent, 22500);
    EXPECT_EQ(player_record(3)->money, 32500);
    EXPECT_EQ(rival_budget(3)->pots[RIVAL_POT_OPERATING], 12500);
    EXPECT_EQ(rival_budget(3)->day_values[1], -67500);
    EXPECT_EQ(statistics_today()->entry[1 + STAT_STUDIO_RENT], 45000);
    EXPECT_EQ(f->owner[2], 3);
}

TEST_F(Agency, a_release_gives_the_booked_screenplay_back)
{
    struct Case {
        i16 held;
        bool returned;
    } cases[] = {{2, true}, {4, true}, {5, false}};
    for (const Case &c : cases) {
        StudioRecord *s = studio_record(2);
        s->renter = 2;
        s->script = 14;
        s->episode = 3;
        script_record(14)->state = 4;
        script_record(14)->episodes[0].roles[0] = {30, 1, 0};
        seg_set_i16(SCRIPT_HOLDING_COUNTS + 4, c.held);
        std::memset(script_holding(2, c.held), 0, sizeof(ScriptHolding));
        studio_release(2);
        EXPECT_EQ(s->script, 0);
        EXPECT_EQ(s->episode, 0);
        if (c.returned) {
            EXPECT_EQ(seg_i16(SCRIPT_HOLDING_COUNTS + 4), c.held + 1);
            EXPECT_EQ(script_holding(2, c.held)->script, 14);
            EXPECT_EQ(script_holding(2, c.held)->stage_items, 1);
            EXPECT_EQ(script_holding(2, c.held)->next_episode, 3);
            EXPECT_EQ(script_record(14)->state, 4);
        } else {
            // No room: back to the agency, not lost.
            EXPECT_EQ(seg_i16(SCRIPT_HOLDING_COUNTS + 4), 5);
            EXPECT_EQ(script_record(14)->state, 0);
        }
    }
}

TEST_F(Agency, a_request_during_a_production_waits_and_a_cancel_drops_the_lists)
{
    StudioRecord *s = studio_record(6);
    s->renter = 1;
    s->rent = 1000;
    s->busy = 1;
    studio_request_release(6);
    EXPECT_EQ(s->renter, 1);
    EXPECT_EQ(s->pending, 255);
    studio_request_rent(2, 6);
    EXPECT_EQ(s->pending, 2);
    EXPECT_EQ(s->rent, 1000);
    s->busy = 0;
    studio_request_rent(2, 6);
    EXPECT_EQ(s->renter, 2);
    EXPECT_EQ(s->rent, 1500);

    s->script = 21;
    s->lists = 2;
    const i16 lists[] = {21, 5, 21, 8};
    for (int i = 0; i < 4; ++i) {
        shopping_list(2, i)->script = lists[i];
        shopping_list(2, i)->episode = (i16)(i + 1);
    }
    seg_set_i16(SHOPPING_LIST_COUNTS + 4, 4);
    studio_cancel_booking(6);
    EXPECT_EQ(s->script, 0);
    EXPECT_EQ(s->episode, 1);
    EXPECT_EQ(s->lists, 0);
    EXPECT_EQ(seg_i16(SHOPPING_LIST_COUNTS + 4), 2);
    EXPECT_EQ(shopping_list(2, 0)->script, 5);
    EXPECT_EQ(shopping_list(2, 1)->script, 8);
    EXPECT_EQ(shopping_list(2, 1)->episode, 4);
    EXPECT_EQ(shopping_list(2, 2)->script, 0);
    studio_release(6);
    EXPECT_EQ(s->renter, 255);
}

}  // namespace

// Rival contracts: what a rival signs, its spot counters against its advert cells through every
// pass, the requirements it derives, and a failed spot planned again.
#include "sim/rival_advert_pass.h"
#include "sim/schedule.h"

#include "rival_fixture.h"

#include <functional>

namespace {

class RivalAdvert : public RivalState {
protected:
    void SetUp() override
    {
        RivalState::SetUp();
        full_demand();
        rival_budget(2)->deals_per_visit = 6;
        player_record(2)->image = 40;
    }
    // Contract c: level, spots, days, payment and targets.
    AdContract *contract(int c, u8 level, u8 spots, i8 days, i32 payment, i8 t0 = 0, i8 t1 = 0)
    {
        AdContract *k = ad_contract(c);
        k->level = level;
        k->spots = spots;
        k->days = days;
        k->payment = payment;
        k->targets[0] = t0;
        k->targets[1] = t1;
        k->state = 4;
        return k;
    }
    void offer(int j, int c) { ad_offer(j)->contract = (i16)c; ad_offer(j)->mark = 1; }
    // Player 2 signs contract c as the agency visit would.
    void sign(int c)
    {
        i16 n = seg_i16(CONTRACT_COUNTS + 4);
        contract_list_entry(2, n + 1)->contract = (i16)c;
        contract_list_entry(2, n + 1)->deadline_day = (i16)(seg_i16(GAME_DAY) + ad_contract(c)->days);
        ad_contract(c)->state = 2;
        seg_set_i16(CONTRACT_COUNTS + 4, (i16)(n + 1));
        rival_reset_spot_counter(n);
    }
    // n signed contracts (40, 41, ...) whose spots have all aired and are not needed.
    void signed_done(int n)
    {
        for (int i = 0; i < n; ++i) {
            contract(40 + i, 1, 1, 5, 1000);
            sign(40 + i);
            contract_list_entry(2, i + 1)->spots_aired = 1;
            rival_spot_counter_of(2, i)->need_today = 0;
        }
    }
    // One signed contract with n spots still to air, none of them needed today.
    void signed_waiting(int n)
    {
        contract(40, 1, (u8)n, 20, 1000);
        sign(40);
        rival_spot_counter_of(2, 0)->need_today = 0;
    }
    // One signed contract, all its spots aired, that still counts n spots needed today.
    void needed_today(int n)
    {
        signed_done(1);
        rival_spot_counter_of(2, 0)->need_today = (i8)n;
    }
    // Every counter of player 2 equals its cells: today's and tomorrow's spots, and in all.
    void expect_counters_match(const char *after)
    {
        const ScheduleGrid *g = schedule_grid(2);
        for (int j = 0; j < seg_i16(CONTRACT_COUNTS + 4); ++j) {
            i16 c = contract_list_entry(2, j + 1)->contract;
            int today = 0, tomorrow = 0;
            for (int s = 1; s <= 14; ++s)
                (s <= 7 ? today : tomorrow) += g->advert[s] == c;
            const RivalSpotCounter *n = rival_spot_counter_of(2, j);
            EXPECT_EQ(n->placed_today, today) << after << " contract " << c;
            EXPECT_EQ(n->placed_tomorrow, tomorrow) << after << " contract " << c;
            EXPECT_EQ(n->placed_total, today + tomorrow) << after << " contract " << c;
            EXPECT_EQ((n->flags & SPOT_COMPLETE) != 0, n->placed_total >= ad_contract(c)->spots) << after;
        }
    }
};

TEST_F(RivalAdvert, a_rival_signs_no_targeted_contract_and_never_more_than_eight)
{
    for (int c = 1; c <= 20; ++c)
        contract(c, 1, 1, 5, 1000 * c, c % 2 ? (i8)3 : (i8)0);  // odd numbers name a genre
    contract(21, 1, 1, 5, 99000, -4);  // an exclusion only: signable
    // The racks are refilled by hand before each visit with the contracts nobody holds (the
    // agency's own refill draws only contracts with an advertiser).
    auto on_rack = [](int c) {
        for (int k = 1; k <= 10; ++k)
            if (ad_offer(k)->contract == c)
                return true;
        return false;
    };
    for (int visit = 0; visit < 4; ++visit) {
        for (int j = 1; j <= 10; ++j)
            for (int c = 21; c >= 1 && ad_offer(j)->contract == 0; --c)
                if (ad_contract(c)->state != 2 && !on_rack(c))
                    offer(j, c);
        rival_visit_ad_agency();
        EXPECT_LE(seg_i16(CONTRACT_COUNTS + 4), RIVAL_CONTRACTS_MAX);
    }
    EXPECT_EQ(seg_i16(CONTRACT_COUNTS + 4), RIVAL_CONTRACTS_MAX);
    EXPECT_EQ(contract_list_entry(2, 1)->contract, 21);  // the best payment first
    for (int j = 1; j <= RIVAL_CONTRACTS_MAX; ++j) {
        i16 c = contract_list_entry(2, j)->contract;
        EXPECT_TRUE(c == 21 || c % 2 == 0) << c;
        EXPECT_EQ(ad_contract(c)->state, 2);
        EXPECT_EQ(contract_list_entry(2, j)->deadline_day, 1 + 5);
    }
}

TEST_F(RivalAdvert, requirements_follow_the_unfinished_contracts)
{
    seg_set_u8(RIVAL_CURRENT, 0);
    rival_advert_requirements();
    EXPECT_EQ(rival_advert_need(2)->genre_mask, 0xFFFF);
    EXPECT_EQ(rival_advert_need(2)->min_viewers, 0);
    contract(1, 3, 4, 2, 1000, -3);
    contract(2, 5, 4, 2, 1000, 2);
    contract(3, 7, 1, 2, 1000);
    sign(1);
    sign(2);
    sign(3);
    rival_spot_counter_of(2, 2)->placed_total = 1;  // contract 3 has all its spots placed
    rival_advert_requirements();
    EXPECT_EQ(rival_advert_need(2)->genre_mask, (u16)(~(1u << 2) | (1u << 1)));
    EXPECT_EQ(rival_advert_need(2)->min_viewers, (advert_min_viewers(3) + advert_min_viewers(5)) / 3);
}

TEST_F(RivalAdvert, counters_match_the_cells_after_every_pass)
{
    for (int s = 1; s <= 14; ++s) {
        film(50 + s, (u8)(1 + s % 5), (i8)(20 + 5 * s), 1);
        schedule_grid(2)->programme[s] = (i16)(50 + s);
        film(80 + s, 1, 30, 1);
        schedule_grid(1)->programme[s] = (i16)(80 + s);
    }
    contract(1, 1, 5, 1, 1000);
    contract(2, 2, 3, 3, 2000, -1);
    contract(3, 1, 4, 2, 3000);
    sign(1);
    sign(2);
    sign(3);
    seg_set_u8(RIVAL_CURRENT, 0);
    expect_counters_match("signing");
    rival_place_spots(1, 2, 4);
    expect_counters_match("placing");
    rival_fill_adverts();
    expect_counters_match("filling");
    rival_check_adverts();
    expect_counters_match("checking");
    rival_shift_adverts();
    expect_counters_match("shifting");
    // Contract 1 is due today: its five spots are forced into today's hours.
    EXPECT_NE(rival_spot_counter_of(2, 0)->flags & SPOT_COMPLETE, 0);
    set_time(20, 30);
    for (int s = 4; s <= 14; ++s)
        schedule_grid(1)->programme[s] = 0;  // the human's evening empties: other audiences
    rival_check_adverts();
    rival_fill_adverts();
    rival_shift_adverts();
    expect_counters_match("the later passes");
}

TEST_F(RivalAdvert, a_failed_spot_is_planned_again)
{
    contract(1, 1, 2, 1, 1000);  // one spot today, one tomorrow
    sign(1);
    seg_set_u8(RIVAL_CURRENT, 0);
    for (int s : {3, 9}) {
        schedule_grid(2)->programme[s] = 60;
        film(60, 1, 50, 1);
        rival_place_spots(0, s, s);
    }
    EXPECT_EQ(rival_contracts_satisfied(), 1);
    // The engine takes the failed spot back: the counter wants it again.
    schedule_grid(2)->advert[3] = 1 + ADVERT_FAILED;
    contract_update_spot(3, 0, 0, 2);
    const RivalSpotCounter *n = rival_spot_counter_of(2, 0);
    EXPECT_EQ(n->placed_total, 1);
    EXPECT_EQ(n->placed_today, 0);
    EXPECT_EQ(n->flags & (SPOT_COMPLETE | SPOT_TODAY_DONE), 0);
    EXPECT_EQ(rival_contracts_satisfied(), 0);
    schedule_grid(2)->programme[5] = 60;
    rival_fill_adverts();
    EXPECT_EQ(schedule_grid(2)->advert[5], 1);
    EXPECT_EQ(rival_contracts_satisfied(), 1);
}

TEST_F(RivalAdvert, spots_per_day_share_the_rest_over_the_days_left)
{
    struct Case {
        u8 spots;
        i16 deadline;
        i8 placed;
        i8 per_day;
    } cases[] = {
        {6, 3, 0, 2}, {6, 3, 3, 1}, {5, 1, 0, 5}, {4, 0, 0, 4}, {4, 1, 4, 0},
    };
    for (const Case &c : cases) {
        SetUp();
        contract(1, 1, c.spots, 3, 1000);
        sign(1);
        contract_list_entry(2, 1)->deadline_day = c.deadline;
        RivalSpotCounter *n = rival_spot_counter_of(2, 0);
        n->placed_total = c.placed;
        n->flags = c.placed >= c.spots ? SPOT_COMPLETE : 0;
        EXPECT_EQ(rival_spots_per_day(0, 2), c.per_day) << (int)c.spots << " " << c.deadline;
    }
}

TEST_F(RivalAdvert, a_contract_is_taken_only_within_every_limit)
{
    // On day 3 at 17:00 (first open slot 0) player 2, image 40, reach 1000, looks at contract 30
    // (level 2, 250,000 viewers, three spots in three days: one a day; its share needed is 10).
    struct Case {
        const char *name;
        std::function<void()> setup;
        int taken;
    } cases[] = {
        {"a plain contract", [] {}, 1},
        {"seven signed", [this] { signed_done(7); }, 1},
        {"eight signed", [this] { signed_done(8); }, 0},
        {"14 spots still to air", [this] { signed_waiting(14); }, 1},
        {"15 spots still to air", [this] { signed_waiting(15); }, 0},
        {"12 spots and the first open slot 2",
         [this] {
             signed_waiting(12);
             set_time(18, 10);
         },
         1},
        {"13 spots and the first open slot 2",
         [this] {
             signed_waiting(13);
             set_time(18, 10);
         },
         0},
        {"4 spots needed today and one more", [this] { needed_today(4); }, 1},
        {"5 spots needed today and one more", [this] { needed_today(5); }, 0},
        {"3 needed and two a day",
         [this] {
             needed_today(3);
             ad_contract(30)->spots = 10;
             ad_contract(30)->days = 5;
         },
         1},
        {"4 needed and two a day",
         [this] {
             needed_today(4);
             ad_contract(30)->spots = 10;
             ad_contract(30)->days = 5;
         },
         0},
        {"no days counts one a day",
         [this] {
             needed_today(5);
             ad_contract(30)->days = 0;
         },
         0},
        {"a target genre", [] { ad_contract(30)->targets[0] = 3; }, 0},
        {"a target behind an exclusion",
         [] {
             ad_contract(30)->targets[0] = -3;
             ad_contract(30)->targets[2] = 2;
         },
         0},
        {"exclusions only", [] { ad_contract(30)->targets[1] = -5; }, 1},
        {"an image of 10 pays for the share of 10", [] { player_record(2)->image = 10; }, 1},
        {"an image of 9 does not", [] { player_record(2)->image = 9; }, 0},
    };
    for (const Case &c : cases) {
        SetUp();
        seg_set_i16(GAME_DAY, 3);
        seg_set_u8(RIVAL_CURRENT, 0);
        contract(30, 2, 3, 3, 5000);
        c.setup();
        EXPECT_EQ(rival_contract_acceptable(30), c.taken) << c.name;
    }
}

TEST_F(RivalAdvert, the_visit_signs_the_best_paid_contracts_the_rivals_audience_carries)
{
    // Yesterday's share of 20 at reach 1000: 492,800 viewers carry level 2 (250,000) but not
    // level 3 (500,000).
    seg_set_i16(RIVAL_YESTERDAY_SHARE + 4, 20);
    rival_budget(2)->deals_per_visit = 2;
    contract(1, 2, 3, 5, 5000);
    contract(2, 3, 3, 5, 90000);
    contract(3, 2, 3, 5, 7000);
    contract(4, 2, 3, 5, 7000);
    contract(5, 1, 3, 5, 1000);
    for (int j = 1; j <= 5; ++j)
        offer(j, j);
    seg_set_u8(RIVAL_CURRENT, 0);
    rival_visit_ad_agency();
    ASSERT_EQ(seg_i16(CONTRACT_COUNTS + 4), 2);
    EXPECT_EQ(contract_list_entry(2, 1)->contract, 3) << "the first of two equal payments";
    EXPECT_EQ(contract_list_entry(2, 2)->contract, 4);
    EXPECT_EQ(ad_contract(3)->state, 2);
    EXPECT_EQ(ad_contract(4)->state, 2);
    EXPECT_NE(ad_contract(2)->state, 2) << "beyond the rival's audience";
    EXPECT_NE(ad_contract(1)->state, 2);
}

TEST_F(RivalAdvert, the_check_pass_drops_spots_the_hour_cannot_carry_while_the_hour_is_open)
{
    // A film of topicality 50 alone on air: 50 % of reach 1000, 1,232,000 viewers, carries level
    // 4 (1,000,000) but not level 5 (2,500,000).
    struct Case {
        i16 minute;
        int slot;
        bool checked;
    } cases[] = {{55, 1, true}, {56, 1, false}, {0, 3, true}};
    for (const Case &c : cases) {
        SetUp();
        set_time(18, c.minute);
        film(60, 1, 50, 1);
        contract(1, 5, 5, 3, 1000);
        contract(2, 4, 5, 3, 1000);
        sign(1);
        sign(2);
        seg_set_u8(RIVAL_CURRENT, 0);
        audience_record(2)->viewers = 1232000;   // the engine's figure for the hour on air
        for (int s : {c.slot, c.slot + 1}) {
            schedule_grid(2)->programme[s] = 60;
        }
        rival_place_spots(0, c.slot, c.slot);
        rival_place_spots(1, c.slot + 1, c.slot + 1);
        rival_check_adverts();
        EXPECT_EQ(schedule_grid(2)->advert[c.slot], c.checked ? 0 : 1) << c.minute << " " << c.slot;
        EXPECT_EQ(rival_spot_counter_of(2, 0)->placed_total, c.checked ? 0 : 1);
        EXPECT_EQ(schedule_grid(2)->advert[c.slot + 1], 2) << "level 4 stays";
        expect_counters_match("checking");
    }
}

TEST_F(RivalAdvert, spots_are_forced_from_slot_one_up_to_the_deadlines_last_hour)
{
    // At 20:00 contract 1 still needs four spots; films run in the past hour 2 and in 4 and 9.
    // Forcing starts at slot 1 (so the past hour's empty cell counts as placed) and ends at
    // slot 7 when the deadline is today, at 14 when it is tomorrow.
    for (int deadline : {3, 4}) {
        SetUp();
        seg_set_i16(GAME_DAY, 3);
        set_time(20, 0);
        film(60, 1, 50, 1);
        for (int s : {2, 4, 9})
            schedule_grid(2)->programme[s] = 60;
        contract(1, 1, 4, 1, 1000);
        sign(1);
        contract_list_entry(2, 1)->deadline_day = (i16)deadline;
        seg_set_u8(RIVAL_CURRENT, 0);
        rival_shift_adverts();
        EXPECT_EQ(schedule_grid(2)->advert[2], 1) << deadline;
        EXPECT_EQ(schedule_grid(2)->advert[4], 1) << deadline;
        EXPECT_EQ(schedule_grid(2)->advert[9], deadline == 4 ? 1 : 0) << deadline;
        expect_counters_match("forcing");
    }

    // With the empty cells used up, a spot of another unfinished contract gives way.
    SetUp();
    seg_set_i16(GAME_DAY, 3);
    set_time(20, 0);
    film(60, 1, 50, 1);
    schedule_grid(2)->programme[4] = 60;
    contract(1, 1, 2, 1, 1000);
    contract(2, 1, 5, 9, 1000);
    sign(1);
    sign(2);
    contract_list_entry(2, 1)->deadline_day = 3;
    seg_set_u8(RIVAL_CURRENT, 0);
    rival_place_spots(1, 4, 4);
    rival_force_spots(2, 1, 1, 7, 1, 0);
    EXPECT_EQ(schedule_grid(2)->advert[4], 2) << "an empty cell only in mode 1";
    rival_force_spots(2, 1, 1, 7, 2, 0);
    EXPECT_EQ(schedule_grid(2)->advert[4], 1);
    expect_counters_match("forcing over another contract");
}

}  // namespace

// The broadcast engine's arithmetic: shares from values, trends and genre demand, series cells,
// the ranking and image balance (with a property test over random schedules), adverts, wear and
// the trend rotation.
#include "runtime/rand.h"
#include "sim/broadcast.h"
#include "sim/finance.h"

#include "day_fixture.h"

#include <random>

namespace {

class Broadcast : public DayState {
protected:
    void SetUp() override
    {
        DayState::SetUp();
        // Keeps genre demand from cutting the programme values, so a test that wants a shortage
        // lowers one demand cell itself.
        full_demand();
        set_time(19, 10);  // slot 2, inside the programme block
    }
    AudienceRecord *aud(int p) { return audience_record(p); }
    i16 value(int p) { return seg_i16(PROGRAMME_VALUE + 2u * (u32)p); }
    // One byte per slot and eight per player. 0 is first, 2 is last, and 1 is the middle place or
    // the result when the ranking cancels.
    u8 rank(int p, int s) { return seg_u8(RANK_HISTORY + 8u * (u32)p + (u32)s); }
};

TEST_F(Broadcast, values_60_40_20_give_shares_47_31_15)
{
    // The arguments are film number, genre and value. Three different genres keep the stations
    // from competing for one demand.
    film(1, 1, 60);
    film(2, 2, 40);
    film(3, 3, 20);
    for (int p = 1; p <= 3; ++p)
        schedule_grid(p)->programme[2] = (i16)p;
    broadcast_evaluate_block(BLOCK_PROGRAMME);
    // The shares fit value x 95 / sum of the values: 60 x 95 / 120 = 47.5, cut to 47, then 31 and
    // 15. The fractions are dropped, so the three add up to 93.
    EXPECT_EQ(aud(1)->share, 47);
    EXPECT_EQ(aud(2)->share, 31);
    EXPECT_EQ(aud(3)->share, 15);
    EXPECT_EQ(aud(1)->viewers, 47 * 1000 / 100 * 2464);
    EXPECT_EQ(seg_i16(SHARE_HISTORY + 30 + 2 * 9), 47);
    // The history has 32 bytes per player, a 4-byte count for each slot; this is player 1, slot 2.
    EXPECT_EQ(seg_i32(VIEWERS_HISTORY + 32 + 4 * 2), aud(1)->viewers);
    EXPECT_EQ(game_var(GAME_VAR_HUMAN_VALUE), 60);
    // Ranked 1, 2, 3: the leader gains what the last loses.
    EXPECT_EQ(rank(1, 2), 0);
    EXPECT_EQ(rank(3, 2), 2);
    // The images start at 33, 33 and 34, so one point moves from player 3 to player 1 and the sum
    // stays 100.
    EXPECT_EQ(image(1), 34);
    EXPECT_EQ(image(2), 33);
    EXPECT_EQ(image(3), 33);
}

// Viewers are the share of the reach in whole hundredths, then scaled: with a reach that is not
// a multiple of 100 the order of the truncation shows.
TEST_F(Broadcast, viewers_truncate_the_share_of_the_reach_before_scaling)
{
    film(1, 1, 60);
    film(2, 2, 40);
    film(3, 3, 20);
    for (int p = 1; p <= 3; ++p)
        schedule_grid(p)->programme[2] = (i16)p;
    // Neither reach is a multiple of 100. Scaling before the division would give player 1 57,998 x
    // 2464 / 100 = 1,429,070 viewers instead of 579 x 2464 = 1,426,656.
    station_block(1)->totals.reach = 1234;
    station_block(2)->totals.reach = 77;
    broadcast_evaluate_block(BLOCK_PROGRAMME);
    // The viewer numbers below are worked out from these shares, so a wrong share stops the test
    // here.
    ASSERT_EQ(aud(1)->share, 47);
    ASSERT_EQ(aud(2)->share, 31);
    EXPECT_EQ(aud(1)->viewers, 579 * 2464);  // 47 x 1234 = 57,998 hundredths -> 579
    EXPECT_EQ(aud(2)->viewers, 23 * 2464);   // 31 x 77 = 2,387 -> 23
}

// With one player out of the game the dismissed one takes the middle place: the better of the
// two gains what the other loses.
TEST_F(Broadcast, two_players_in_the_game_rank_first_and_last_around_the_dismissed)
{
    struct Case {
        int dismissed, better, worse;
    } cases[] = {{2, 3, 1}, {3, 1, 2}, {1, 2, 3}};
    for (const Case &c : cases) {
        for (int p = 1; p <= 3; ++p) {
            // Written for all three players in each case, because the cases run on one fixture and
            // the player dismissed before has to come back.
            player_record(p)->out_of_game = p == c.dismissed ? 1 : 0;
            image(p, p == c.dismissed ? 34 : 33);  // the images sum to 100
        }
        film(c.better, 1, 60);
        film(c.worse, 2, 20);
        film(c.dismissed, 3, 0);
        for (int p = 1; p <= 3; ++p)
            schedule_grid(p)->programme[2] = (i16)p;
        broadcast_evaluate_block(BLOCK_PROGRAMME);
        EXPECT_EQ(rank(c.better, 2), 0) << c.dismissed;
        EXPECT_EQ(rank(c.dismissed, 2), 1) << c.dismissed;
        EXPECT_EQ(rank(c.worse, 2), 2) << c.dismissed;
        EXPECT_EQ(image(c.better), 34) << c.dismissed;
        EXPECT_EQ(image(c.worse), 32) << c.dismissed;
        // The dismissed player's image stays at 34 although the rank is 1; the point moves between
        // the other two, 33 to 34 and 33 to 32.
        EXPECT_EQ(image(c.dismissed), 34) << c.dismissed;
    }
}

TEST_F(Broadcast, empty_cells_give_no_audience_and_a_tie)
{
    // A share left from an earlier block, to show that an empty cell resets it to 0 instead of
    // keeping it.
    aud(2)->share = 20;
    broadcast_evaluate_block(BLOCK_PROGRAMME);
    for (int p = 1; p <= 3; ++p) {
        EXPECT_EQ(aud(p)->share, 0) << p;
        EXPECT_EQ(aud(p)->viewers, 0) << p;
        EXPECT_EQ(rank(p, 2), 1) << p;
    }
    EXPECT_EQ(image(1) + image(2) + image(3), 100);
    // The starting image of player 3: a tie on no audience moves no points.
    EXPECT_EQ(image(3), 34);
}

TEST_F(Broadcast, an_equal_second_and_third_cancel_the_ranking)
{
    film(1, 1, 60);
    film(2, 2, 30);
    // Equal to player 2, so no single station is last and there is nobody to take a point from.
    // Player 1 leads clearly and still gets rank 1 and no gain.
    film(3, 3, 30);
    for (int p = 1; p <= 3; ++p)
        schedule_grid(p)->programme[2] = (i16)p;
    broadcast_evaluate_block(BLOCK_PROGRAMME);
    EXPECT_EQ(image(1), 33);
    EXPECT_EQ(rank(1, 2), 1);
}

TEST_F(Broadcast, same_genre_stations_share_its_demand_in_player_order)
{
    film(1, 4, 60);
    film(2, 4, 60);
    // Demand has eight bytes per genre, one for each slot: genre 4, slot 2.
    seg_set_u8(GENRE_DEMAND + 8 * 4 + 2, 60);
    schedule_grid(1)->programme[2] = 1;
    schedule_grid(2)->programme[2] = 2;
    broadcast_evaluate_block(BLOCK_PROGRAMME);
    // Player 1: e = 120 > 60, 60 x 60 / 120 = 30, then x 60 / 100 = 18. Player 2 sees 18 + 60.
    EXPECT_EQ(value(1), 18);
    // The stations are worked out in turn, so player 2 competes with the already lowered 18 of
    // player 1: 3600 / 78 = 46, then 46 x 60 / 100 = 27. Evaluating in another order would change
    // both values.
    EXPECT_EQ(value(2), 60 * 60 / 78 * 60 / 100);
}

TEST_F(Broadcast, a_trend_multiplies_the_value_and_the_rivals_learn_it)
{
    TrendEntry *t = seg_at<TrendEntry>(TREND_TABLE);
    t[1].genre = 5;
    // The factor is in tenths: 40 x 15 / 10 = 60. The film of genre 3 matches no trend entry and
    // stays at 40.
    t[1].factor = 15;
    seg_set_i16(RIVAL_KNOWN_TRENDS + 2 * 4, 3);  // the second rival knew genre 3 in entry 1
    film(1, 5, 40);
    film(2, 3, 40);
    schedule_grid(1)->programme[2] = 1;
    schedule_grid(2)->programme[2] = 2;
    broadcast_evaluate_block(BLOCK_PROGRAMME);
    EXPECT_EQ(value(1), 60);
    EXPECT_EQ(value(2), 40);
    // Each rival has three words here, one per trend entry. Entry 1 is word 1 for the first rival
    // and word 4 for the second, whose old genre 3 is replaced by 5.
    EXPECT_EQ(seg_i16(RIVAL_KNOWN_TRENDS + 2), 5);
    EXPECT_EQ(seg_i16(RIVAL_KNOWN_TRENDS + 8), 5);
}

TEST_F(Broadcast, the_news_value_is_scaled_by_the_hour_and_adds_a_fifth_to_a_programme)
{
    // The factor for slot 2 is a percentage: 50 x 70 / 100 = 35.
    seg_set_u8(NEWS_HOUR_FACTOR + 2, 70);
    // The news block computes each player's news value from its three studio slots: 50 each.
    for (int p = 1; p <= 2; ++p)
        for (int k = 1; k <= 3; ++k) {
            news_studio_slot(p, k)->story = 1;
            news_studio_slot(p, k)->quality = 50;
        }
    // The news block has to run before the programme block, which reads the news value stored
    // here. Both fall in slot 2.
    set_time(19, 1);
    broadcast_evaluate_block(BLOCK_NEWS);
    EXPECT_EQ(seg_i8(NEWS_VALUE + 1), 35);
    EXPECT_EQ(aud(1)->share, 35 * 95 / 100);
    EXPECT_EQ(seg_i32(NEWS_VIEWERS + 32 + 8), aud(1)->viewers);
    set_time(19, 10);
    film(1, 1, 40);
    schedule_grid(1)->programme[2] = 1;
    broadcast_evaluate_block(BLOCK_PROGRAMME);
    // A fifth of the news value is added: 40 + 35 / 5 = 47.
    EXPECT_EQ(value(1), 40 + 35 / 5);
    EXPECT_EQ(value(2), 0);  // no programme: no news bonus
}

TEST_F(Broadcast, a_series_in_slots_1_and_3_is_halved_in_slot_3)
{
    SeriesRecord *r = series_record(4);
    r->category = 2;
    r->length = 1;
    r->next_episode = 0;
    // Among the episodes set up here, only episode 1 gets a topicality, so a value of 25 also
    // shows which episode was aired.
    r->episodes[1].topicality = 50;
    ScheduleGrid *g = schedule_grid(1);
    // A cell of 1000 plus the series number holds a series, so 1004 is series 4. The same series
    // already ran in slot 1, which halves its 50 in slot 3.
    g->programme[1] = 1004;
    g->programme[3] = 1004;
    set_time(20, 10);
    broadcast_evaluate_block(BLOCK_PROGRAMME);
    EXPECT_EQ(value(1), 25);
    // An episode number of 0 means none has been aired yet, and the block turns it into 1.
    EXPECT_EQ(r->next_episode, 1);
    EXPECT_EQ(g->episode[3], 1);
    // A series reports its category plus 10 as its genre: 2 gives 12.
    EXPECT_EQ(seg_u8(PROGRAMME_GENRE + 1), 12);
    // An episode number past the ten a series has (an altered file) airs as episode 1.
    r->next_episode = 200;
    broadcast_evaluate_block(BLOCK_PROGRAMME);
    EXPECT_EQ(value(1), 25);
    EXPECT_EQ(r->next_episode, 1);
}

TEST_F(Broadcast, an_adult_film_before_21_00_ranks_as_zero)
{
    film(1, 1, 60)->status_flags = FILM_ADULT;
    film(2, 2, 40);
    film(3, 3, 20);
    // The same three films stand in slots 3 and 4, so only the hour differs between the two
    // evaluations.
    for (int p = 1; p <= 3; ++p) {
        schedule_grid(p)->programme[3] = (i16)p;
        schedule_grid(p)->programme[4] = (i16)p;
    }
    set_time(20, 10);
    broadcast_evaluate_block(BLOCK_PROGRAMME);
    // The audience is not touched by the early hour: the film keeps its 47 percent. It counts as
    // zero in the ranking alone, which puts player 1 last and player 2 first.
    EXPECT_EQ(aud(1)->share, 47);
    EXPECT_EQ(rank(1, 3), 2);
    EXPECT_EQ(rank(2, 3), 0);
    set_time(21, 10);
    broadcast_evaluate_block(BLOCK_PROGRAMME);
    // From 21:00 the flag is clear and the same film leads again.
    EXPECT_EQ(aud(1)->adult_flag, 0);
    EXPECT_EQ(rank(1, 4), 0);
}

TEST_F(Broadcast, image_changes_balance_clamp_and_keep_the_sum)
{
    struct Case {
        i16 before[4], d[4], after[4];
    } cases[] = {
        {{0, 100, 0, 0}, {0, 1, 0, -1}, {0, 100, 0, 0}},    // a gain past 100 is capped: nobody loses
        {{0, 40, 30, 30}, {0, 1, 0, -1}, {0, 41, 30, 29}},
        {{0, 40, 30, 30}, {0, 2, -1, -1}, {0, 42, 29, 29}},  // +2 against -1 -1: m = 2, -1 each
        {{0, 50, 50, 0}, {0, 1, 0, -1}, {0, 50, 50, 0}},     // the last has nothing to lose
        {{0, 33, 33, 33}, {0, 0, 0, 0}, {0, 34, 33, 33}},    // the remainder to the largest, first
    };
    // The images are set directly, so a case may begin with a sum other than 100: 33 + 33 + 33 is
    // 99, and the missing point goes to player 1 as the first of the equal largest.
    for (const Case &c : cases) {
        for (int p = 1; p <= 3; ++p)
            image(p, c.before[p]);
        i16 d[4] = {0, c.d[1], c.d[2], c.d[3]};
        broadcast_apply_image_changes(d);
        for (int p = 1; p <= 3; ++p)
            EXPECT_EQ(image(p), c.after[p]) << c.before[1] << " " << c.d[1] << " p" << p;
    }
}

TEST_F(Broadcast, images_stay_balanced_over_random_schedules)
{
    // The fixed seed makes a failing round and slot repeatable.
    std::mt19937 rng(7);
    for (int f = 1; f <= 30; ++f)
        film(f, (u8)(1 + rng() % 10), (i8)(1 + rng() % 100), (u8)(1 + rng() % 3))->status_flags =
            rng() % 5 == 0 ? FILM_ADULT : 0;
    for (int round = 0; round < 200; ++round) {
        for (int p = 1; p <= 3; ++p) {
            ScheduleGrid *g = schedule_grid(p);
            // About a quarter of the cells stay empty, so ties and stations without an audience
            // come up as well.
            for (int s = 1; s <= 7; ++s)
                g->programme[s] = rng() % 4 == 0 ? 0 : (i16)(1 + rng() % 30);
            // Player 3 sits out in rounds 3, 10, 17 and so on, and is back in the next round.
            player_record(p)->out_of_game = (u8)(round % 7 == 3 && p == 3);
            // Runs from 0 to 59 and can exceed the player's image; the evaluation has to bring it
            // down to the image, which is checked below.
            player_record(p)->affection = (i16)(rng() % 60);
        }
        for (int k = 1; k <= 15; ++k)
            for (int s = 1; s <= 7; ++s)
                seg_set_u8(GENRE_DEMAND + 8u * (u32)k + (u32)s, (u8)(10 + rng() % 90));
        for (int s = 1; s <= 7; ++s) {
            // Slot s begins at hour 17 + s, so slot 7 is given as hour 24, not 0.
            set_time((i16)(17 + s), 10);
            broadcast_evaluate_block(BLOCK_PROGRAMME);
            int sum = 0, shares = 0;
            for (int p = 1; p <= 3; ++p) {
                EXPECT_GE(image(p), 0);
                EXPECT_LE(image(p), 100);
                EXPECT_LE(player_record(p)->affection, image(p));
                sum += image(p);
                shares += aud(p)->share;
            }
            // The images carry over from slot to slot and round to round, so a point lost once
            // would spoil all later sums. The assert stops at the first such slot.
            ASSERT_EQ(sum, 100) << round << " " << s;
            ASSERT_LE(shares, SHARE_CAP) << round << " " << s;
        }
    }
}

class Adverts : public Broadcast {
protected:
    // Contract c signed by player p in list entry j with the level, spots and targets.
    AdContract *sign(int p, int j, int c, u8 level, u8 spots, i8 t0 = 0, i8 t1 = 0, i8 t2 = 0)
    {
        AdContract *k = ad_contract(c);
        k->level = level;
        k->spots = spots;
        k->targets[0] = t0;
        k->targets[1] = t1;
        k->targets[2] = t2;
        k->payment = 30000;
        k->state = (u8)p;
        contract_list_entry(p, j)->contract = (i16)c;
        // The count is set to j, so a player's contracts have to be signed in list order from
        // entry 1. The entry's spots_aired is left as it was.
        seg_set_i16(CONTRACT_COUNTS + 2u * (u32)p, (i16)j);
        return k;
    }
    // The advert cell of player 1 in slot 2 after the block, with its viewers and genre.
    i16 air(i16 c, i32 viewers, u8 genre, i16 programme = 1)
    {
        ScheduleGrid *g = schedule_grid(1);
        g->programme[2] = programme;
        g->advert[2] = c;
        // Audience and genre are written directly, in place of a programme block that would
        // normally leave them for the adverts block.
        aud(1)->viewers = viewers;
        seg_set_u8(PROGRAMME_GENRE + 1, genre);
        set_time(19, 55);
        broadcast_evaluate_block(BLOCK_ADVERTS);
        // The block marks the cell by adding a result code to the contract number, so the returned
        // cell tells how the spot went.
        return g->advert[2];
    }
};

TEST_F(Adverts, a_spot_passes_on_its_audience_level_and_target_genres)
{
    struct Case {
        u8 level;
        i32 viewers;
        i16 programme;
        // A positive target is a wanted genre, and matching one of them is enough. A negative one
        // shuts that genre out, and 0 sets no condition.
        i8 t[3];
        u8 genre;
        i16 result;  // added to the contract number
    } cases[] = {
        {1, 0, 0, {0, 0, 0}, 1, ADVERT_FAILED},             // level 1 needs a programme on air
        {1, 0, PROGRAMME_CONTINUATION, {0, 0, 0}, 1, ADVERT_COUNTED},
        {2, 249999, 1, {0, 0, 0}, 1, ADVERT_FAILED},        // rounds to 200,000
        {2, 250000, 1, {0, 0, 0}, 1, ADVERT_COUNTED},
        {1, 0, 1, {-6, 0, 0}, 6, ADVERT_FAILED},
        {1, 0, 1, {-6, 0, 0}, 3, ADVERT_COUNTED},
        {1, 0, 1, {2, 4, 0}, 4, ADVERT_COUNTED},
        {1, 0, 1, {2, 4, 0}, 3, ADVERT_FAILED},
        {1, 0, 1, {-4, 4, 0}, 4, ADVERT_FAILED},           // the exclusion wins
    };
    for (const Case &c : cases) {
        sign(1, 1, 9, c.level, 3, c.t[0], c.t[1], c.t[2]);
        // The contract has three spots and the cases share its list entry. Without the reset the
        // counted spots would add up and a later case would complete the contract.
        contract_list_entry(1, 1)->spots_aired = 0;
        EXPECT_EQ(air(9, c.viewers, c.genre, c.programme), 9 + c.result)
            << (int)c.level << " " << c.viewers << " " << (int)c.genre;
    }
}

TEST_F(Adverts, the_last_spot_pays_once_and_frees_the_contract)
{
    sign(1, 1, 4, 1, 5);
    AdContract *k = sign(1, 2, 9, 1, 2);
    // One of the two spots has been aired, so the next good one is the last.
    contract_list_entry(1, 2)->spots_aired = 1;
    ScheduleGrid *g = schedule_grid(1);
    // Bookings of the finished contract in other cells have to go, while contract 4 in cell 6
    // stays. A leftover cell would air a contract that is already paid and free again.
    g->advert[5] = 9;
    g->advert[11] = 9;
    g->advert[6] = 4;
    player_record(1)->money = 1000;
    EXPECT_EQ(air(9, 0, 1), 9 + ADVERT_COMPLETED);
    EXPECT_EQ(player_record(1)->money, 31000);
    EXPECT_EQ(statistics_today()->entry[1 + STAT_ADVERTISING], 30000);
    EXPECT_EQ(g->advert[5], 0);
    EXPECT_EQ(g->advert[11], 0);
    EXPECT_EQ(g->advert[6], 4);
    EXPECT_EQ(k->state, 0);
    // The count drops from 2 to 1, entry 1 still holds contract 4 and the finished entry is
    // cleared.
    EXPECT_EQ(seg_i16(CONTRACT_COUNTS + 2), 1);
    EXPECT_EQ(contract_list_entry(1, 1)->contract, 4);
    EXPECT_EQ(contract_list_entry(1, 2)->contract, 0);
}

TEST_F(Adverts, a_contract_missing_from_the_list_is_a_failed_spot)
{
    sign(1, 1, 4, 1, 5);
    sign(2, 1, 5, 1, 5);
    // Nobody has signed contract 9, and with 5,000,000 viewers the audience cannot be the reason
    // for the failure. The signed contracts, the count and the money must stay as they were.
    EXPECT_EQ(air(9, 5000000, 1), 9 + ADVERT_FAILED);
    EXPECT_EQ(contract_list_entry(1, 1)->spots_aired, 0);
    EXPECT_EQ(seg_i16(CONTRACT_COUNTS + 2), 1);
    EXPECT_EQ(player_record(1)->money, 0);
}

TEST_F(Broadcast, the_trend_survey_tells_the_human_peak_rising_fading)
{
    TrendEntry *t = seg_at<TrendEntry>(TREND_TABLE);
    t[0].genre = 3;
    t[1].genre = 7;
    t[2].genre = 12;
    seg_set_i16(TREND_SURVEY_PLAYER, 1);
    set_time(19, 55);
    broadcast_evaluate_block(BLOCK_ADVERTS);
    const MessageEntry *m = message_entry(0);
    EXPECT_EQ(m->text, TEXT_TREND_SURVEY);
    // The message gives the entries in another order than the table: entry 1 is the peak, entry 2
    // is rising and entry 0 is fading.
    EXPECT_EQ(m->args[0], 7);
    EXPECT_EQ(m->args[1], 12);
    EXPECT_EQ(m->args[2], 3);
    // The request is cleared once answered, so one order gives one survey.
    EXPECT_EQ(seg_i16(TREND_SURVEY_PLAYER), 0);
    seg_set_i16(TREND_SURVEY_PLAYER, 3);
    broadcast_evaluate_block(BLOCK_ADVERTS);
    // For player 3 the survey fills that rival's own three words, which start at byte 6: entry 0
    // at 6 and entry 2 at 10.
    EXPECT_EQ(seg_i16(RIVAL_KNOWN_TRENDS + 6), 3);
    EXPECT_EQ(seg_i16(RIVAL_KNOWN_TRENDS + 10), 12);
}

TEST_F(Broadcast, wear_falls_after_the_last_block_of_a_programme)
{
    // A film of two blocks: slot 2 starts it and the continuation in slot 3 ends it. At 19:10 it
    // is still running, so nothing is taken off yet.
    FilmRecord *f = film(8, 1, 50, 2);
    f->topicality_max = 60;
    f->wear = 2;  // 60 x 2 / 5 = 24
    ScheduleGrid *g = schedule_grid(1);
    g->programme[2] = 8;
    g->programme[3] = PROGRAMME_CONTINUATION;
    set_time(19, 10);
    broadcast_apply_wear();
    EXPECT_EQ(f->topicality, 50);
    set_time(20, 10);
    broadcast_apply_wear();
    // The loss comes from the maximum of 60, not from the current value: 50 - 24 = 26.
    EXPECT_EQ(f->topicality, 26);
    broadcast_apply_wear();
    broadcast_apply_wear();
    // Two more calls give 26 - 24 = 2 and then stop at 1, where the plain subtraction would go
    // below zero.
    EXPECT_EQ(f->topicality, 1);

    SeriesRecord *r = series_record(3);
    r->length = 1;
    r->wear = 4;
    r->next_episode = 2;
    // Episodes 1 to 3 are marked as produced, and that decides where the count starts over.
    for (int e = 1; e <= 3; ++e) {
        r->episodes[e].flags = 1;
        r->episodes[e].topicality_max = 40;
        r->episodes[e].topicality = 30;
    }
    schedule_grid(2)->programme[3] = 1003;
    broadcast_apply_wear();
    // Only the aired episode 2 is checked here: it loses 8, from 30 to 22. The schedule notes the
    // aired number 2 while the series moves on to 3.
    EXPECT_EQ(r->episodes[2].topicality, 22);
    EXPECT_EQ(r->next_episode, 3);
    EXPECT_EQ(schedule_grid(2)->episode[3], 2);
    broadcast_apply_wear();
    EXPECT_EQ(r->next_episode, 1);  // past the last produced episode
}

TEST_F(Broadcast, the_trends_move_on_and_tomorrow_gets_a_new_genre)
{
    TrendEntry *t = seg_at<TrendEntry>(TREND_TABLE);
    for (int day = 0; day < 50; ++day) {
        // Copied before the call, because the table is shifted in place: each genre moves down one
        // entry and the old entry 0 drops out.
        i16 before[4] = {t[0].genre, t[1].genre, t[2].genre, t[3].genre};
        broadcast_rotate_trend();
        EXPECT_EQ(t[0].genre, before[1]);
        EXPECT_EQ(t[1].genre, before[2]);
        EXPECT_EQ(t[2].genre, before[3]);
        i16 g = t[3].genre;
        // The new genre is drawn from 1 to 14 without 10 and must differ from the three that moved
        // down. Fifty days give the draw many chances to break this.
        EXPECT_TRUE(g >= 1 && g <= 14 && g != 10) << g;
        EXPECT_TRUE(g != t[0].genre && g != t[1].genre && g != t[2].genre);
    }
}

}  // namespace

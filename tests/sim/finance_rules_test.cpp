// Money rules: what may be spent, rounding, the message log, the contract lists, deadlines,
// the costs of an idle day, interest, topicality recovery, the live shows and the flag bits.
#include "sim/day.h"
#include "sim/finance.h"
#include "sim/finance_daily.h"

#include "day_fixture.h"
#include "game/game_hooks.h"
#include "runtime/image_fields.h"

#include <cstring>

namespace {

// Puts balances, contracts, films and programme grids into the game's shared memory, runs one
// money or day rule, and compares the balances, statistics and messages it leaves. The single
// rules read the day from GAME_DAY, so those tests set it themselves. The tests of day_start() run
// the whole chain, where the order counts: closing rules see the old day number, opening costs the
// new one. Contract lists, their counts, the advert grid and the rivals' spot counters describe
// the same contracts and have to change together.
class Finance : public DayState {
protected:
    // Entry 0 is the balance the day opened with, so the categories begin one place later.
    i32 stat(int k) { return statistics_today()->entry[1 + k]; }
    i32 stat_yesterday(int k) { return statistics_yesterday()->entry[1 + k]; }
    void list(int p, int j, i16 c, i16 deadline)
    {
        contract_list_entry(p, j)->contract = c;
        contract_list_entry(p, j)->deadline_day = deadline;
        // The count becomes j itself, so a list has to be filled upwards from entry 1 without
        // gaps. Counts are 16 bits each and indexed by player, which puts player 1's at byte 2.
        seg_set_i16(CONTRACT_COUNTS + 2u * (u32)p, (i16)j);
    }
};

TEST_F(Finance, spending_up_to_the_available_money_is_allowed)
{
    player_record(1)->money = 150000;
    station_block(1)->entries[4].value = 50000;
    station_block(1)->entries[4].state = 1;  // bought in this visit of the map, not yet paid
    // Money committed but not yet paid is already out of reach: 150000 - 50000 = 100000. The bid
    // below takes another 30000 while it stands, leaving 70000, although the balance itself has
    // not moved.
    EXPECT_EQ(finance_money_available(1), 100000);
    EXPECT_EQ(finance_can_afford(1, 100000), 0);
    EXPECT_EQ(finance_can_afford(1, 100001), -1);
    AuctionEntry *e = auction_entry(3);
    e->programme = 12;
    e->bid = 30000;
    e->bidder = 1;
    EXPECT_EQ(finance_money_available(1), 70000);
    player_record(2)->money = 10;
    EXPECT_EQ(finance_can_afford(2, 10), 0);
}

TEST_F(Finance, only_the_human_is_warned_of_a_refused_payment)
{
    game_install_hooks();  // the warning screen is the game's
    player_record(1)->money = 5;
    player_record(3)->money = 5;
    seg_set_i16(ROOM_CURRENT, ROOM_OFFICE);
    // Both refusals return -1. They differ only in the current room, which the warning screen
    // replaces for the human.
    EXPECT_EQ(finance_can_afford(3, 6), -1);
    EXPECT_EQ(seg_i16(ROOM_CURRENT), ROOM_OFFICE) << "a rival's refusal is silent";
    EXPECT_EQ(finance_can_afford(1, 6), -1);
    EXPECT_EQ(seg_i16(ROOM_CURRENT), ROOM_POPUP_WARNING);
}

// The day's average of the seven hours is divided by 7 (truncating) and joins the last seven
// days, the oldest dropping out.
TEST_F(Finance, the_daily_average_is_the_seven_hours_over_7)
{
    // A player's row is 32 bytes, eight 32-bit values of which places 1 to 7 are used, with 7 the
    // newest. This is the row of player 2.
    u32 average = DAILY_AVERAGE_VIEWERS + 32u * 2u;
    for (int k = 1; k <= 7; ++k)
        seg_set_i32(average + 4u * (u32)k, 1000 * k);
    // The seven hours add up to 2800, and the extra 6 makes 2806. That leaves a remainder, so
    // truncating to 400 can be told from rounding to 401.
    for (int s = 1; s <= 7; ++s)
        seg_set_i32(VIEWERS_HISTORY + 32u * 2u + 4u * (u32)s, 100 * s + (s == 7 ? 6 : 0));
    finance_rollover_history();
    // Each average moves one place down: place 1 takes the 2000 of place 2, and the oldest, 1000,
    // is lost. Place 7 is then free for the new day.
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(seg_i32(average + 4u * (u32)k), 1000 * (k + 1)) << k;
    EXPECT_EQ(seg_i32(average + 28u), 2806 / 7);  // 400.86 -> 400
    EXPECT_EQ(seg_i32(VIEWERS_HISTORY + 32u * 2u + 4u * 7u), 0) << "today's hours start anew";
}

TEST_F(Finance, rounding_to_the_nearest_multiple)
{
    // The results are those of adding half of b and dividing with truncation: 249999 + 50000 gives
    // 2 whole multiples, 250000 + 50000 gives 3. For -249999 the sum is -199999, which truncates
    // toward zero to -1 multiple.
    struct Case {
        i32 a, b, want;
    } cases[] = {{249999, 100000, 200000}, {250000, 100000, 300000}, {49999, 100000, 0},
                 {-249999, 100000, -100000}, {0, 100000, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(finance_round_nearest(c.a, c.b), c.want) << c.a;
}

TEST_F(Finance, the_log_keeps_the_last_four_messages)
{
    seg_set_i16(GAME_DAY, 4);
    set_time(21, 0);
    for (i16 n = 1; n <= 6; ++n)
        message_post((i16)(300 + n), 1, n, 0, 0, 0, 0);
    // Were it kept, it would push out message 303 and the texts below would start at 304.
    message_post(399, 2, 0, 0, 0, 0, 0);  // a rival's message is dropped
    EXPECT_EQ(seg_u8(MESSAGE_COUNT), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(message_entry(i)->text, 303 + i) << i;
        EXPECT_EQ(message_entry(i)->args[0], 3 + i) << i;
        EXPECT_EQ(message_entry(i)->day, 4);
        EXPECT_EQ(message_entry(i)->hour, 21);
    }
    // A count from an altered file never sends an entry outside the log.
    u8 after[32];
    // An entry takes 26 bytes, and these 32 bytes lie behind the log. The copy shows that a post
    // with a wrong count writes nothing there.
    std::memcpy(after, seg_ptr(MESSAGE_LOG + 5 * 26), sizeof after);
    // Used as it is, 200 would address an entry far outside. The post has to bring the count back
    // to 4, drop the oldest and put the new message last.
    seg_set_u8(MESSAGE_COUNT, 200);
    message_post(398, 1, 0, 0, 0, 0, 0);
    EXPECT_EQ(seg_u8(MESSAGE_COUNT), 4);
    EXPECT_EQ(message_entry(3)->text, 398);
    EXPECT_EQ(std::memcmp(after, seg_ptr(MESSAGE_LOG + 5 * 26), sizeof after), 0);
}

TEST_F(Finance, removing_the_last_entry_of_a_full_list_leaves_the_next_player_alone)
{
    for (int j = 1; j <= 10; ++j) {
        list(1, j, (i16)j, 9);
        list(2, j, (i16)(20 + j), 9);
    }
    // Removal counts places from 0 and contract_list_entry from 1, so 9 means entry 10. Nothing
    // follows it to move up, and an eleventh entry would already belong to player 2, whose list is
    // checked for that reason.
    contract_list_remove(1, 9);
    EXPECT_EQ(seg_i16(CONTRACT_COUNTS + 2), 9);
    EXPECT_EQ(contract_list_entry(1, 10)->contract, 0);
    for (int j = 1; j <= 10; ++j)
        EXPECT_EQ(contract_list_entry(2, j)->contract, 20 + j) << j;
    contract_list_remove(1, 0);
    EXPECT_EQ(contract_list_entry(1, 1)->contract, 2);
    EXPECT_EQ(contract_list_entry(1, 8)->contract, 9);
    EXPECT_EQ(seg_i16(CONTRACT_COUNTS + 2), 8);
}

TEST_F(Finance, a_rivals_spot_counters_move_with_its_contract_entries)
{
    // Counter j (0..9) of player 2 belongs to list entry j + 1; each holds its entry's number.
    auto counter = [](int p, int j) { return seg_ptr(RIVAL_SPOT_COUNTERS + 77u * (u32)p + 7u * (u32)j); };
    // Counters are 7 bytes and a player's row is 77, room for eleven. Filling each with its
    // entry's number shows afterwards where its bytes have gone.
    for (int j = 1; j <= 10; ++j) {
        list(2, j, (i16)(20 + j), 9);
        std::memset(counter(2, j - 1), j, RIVAL_SPOT_COUNTER_BYTES);
    }
    std::memset(counter(2, 10), 0x5A, RIVAL_SPOT_COUNTER_BYTES);  // beyond the ten: not touched
    contract_list_remove(2, 1);
    // Place 1 is entry 2, so 2 disappears, 3 to 10 move up and the last counter is cleared. Moving
    // one counter too many would bring the 0x5A bytes into that last place.
    const int want[10] = {1, 3, 4, 5, 6, 7, 8, 9, 10, 0};
    for (int j = 0; j < 10; ++j) {
        EXPECT_EQ(contract_list_entry(2, j + 1)->contract, want[j] == 0 ? 0 : 20 + want[j]) << j;
        for (u32 b = 0; b < RIVAL_SPOT_COUNTER_BYTES; ++b)
            EXPECT_EQ(counter(2, j)[b], want[j]) << j;
    }
    EXPECT_EQ(counter(2, 10)[0], 0x5A);
}

TEST_F(Finance, deadlines_charge_penalties_at_the_next_day_start)
{
    ad_contract(3)->penalty = 40000;
    ad_contract(4)->penalty = 0;
    ad_contract(6)->penalty = 7000;
    list(1, 1, 3, 5);
    list(1, 2, 4, 5);
    list(1, 3, 5, 6);
    list(1, 4, 6, 2);  // a deadline already past, as after a load
    // Contract 3 is also planned as an advert. It has to leave the grid when the contract ends,
    // while contract 5 keeps its slot.
    schedule_grid(1)->advert[3] = 3;
    schedule_grid(1)->advert[9] = 5;
    // GAME_DAY is the day that is ending, and a deadline equal to it has run out. At 4 only
    // contract 6, due on day 2, falls, for 7000; at 5 contracts 3 and 4 follow, for 40000 and
    // nothing.
    seg_set_i16(GAME_DAY, 4);
    contract_daily_deadlines();
    EXPECT_EQ(seg_i16(CONTRACT_COUNTS + 2), 3);  // day 5 can still air contracts 3 and 4
    EXPECT_EQ(player_record(1)->money, -7000);
    seg_set_i16(GAME_DAY, 5);
    contract_daily_deadlines();
    EXPECT_EQ(player_record(1)->money, -47000);
    EXPECT_EQ(stat(STAT_PENALTIES), 47000);
    EXPECT_EQ(seg_i16(CONTRACT_COUNTS + 2), 1);
    // Contracts 3 and 4 are neighbours and both go in one call. A walk that stepped on after a
    // removal would skip the one that has just moved up.
    EXPECT_EQ(contract_list_entry(1, 1)->contract, 5);
    EXPECT_EQ(schedule_grid(1)->advert[3], 0);
    EXPECT_EQ(schedule_grid(1)->advert[9], 5);
    // Message 0 is still the penalty for contract 6 from the call before, so the two of this call
    // are 1 and 2.
    EXPECT_EQ(message_entry(1)->text, TEXT_PENALTY);
    EXPECT_EQ(message_entry(1)->args[1], 40000);
    EXPECT_EQ(message_entry(2)->text, TEXT_DEADLINE_NO_PENALTY);
    EXPECT_EQ(message_entry(2)->args[0], 4);
}

TEST_F(Finance, an_idle_day_2_pays_rents_fee_and_news_and_books_interest_into_day_1)
{
    studio_record(6)->renter = 1;
    studio_record(6)->rent = 2000;
    studio_record(8)->renter = 2;
    studio_record(8)->rent = 2000;
    station_block(1)->totals.value_sum = 100000;
    player_record(1)->subscriptions[0] = 1;
    player_record(1)->subscriptions[2] = 1;
    player_record(1)->money = 200000;
    seg_set_i32(BOSS_CREDIT, 100000);
    seg_set_i16(GAME_DAY, 1);
    install_data();
    day_start();
    EXPECT_EQ(seg_i16(GAME_DAY), 2);
    // The credit of 100000 costs 5000, charged before the books change. It therefore belongs to
    // day 1 and is already missing from day 2's opening balance, 200000 - 5000 = 195000.
    EXPECT_EQ(stat_yesterday(STAT_INTEREST), 5000);
    EXPECT_EQ(statistics_today()->entry[0], 195000);
    EXPECT_EQ(stat(STAT_STUDIO_RENT), 2000);
    EXPECT_EQ(stat(STAT_TRANSMITTER_FEES), 20000);
    EXPECT_EQ(stat(STAT_NEWS), 11000);
    // Rent, transmitter fee and news come to 33000 and leave 162000. They are booked after the
    // opening balance is fixed, so entry 0 does not show them.
    EXPECT_EQ(player_record(1)->money, 195000 - 2000 - 20000 - 11000);
    EXPECT_EQ(player_record(2)->money, -2000);
}

TEST_F(Finance, the_first_day_of_a_new_game_skips_the_closing_rules_and_the_costs)
{
    studio_record(6)->renter = 1;
    studio_record(6)->rent = 2000;
    // A deadline of 0 would have run out on the day that ends here, so the contract survives only
    // if the closing rules are skipped.
    list(1, 1, 3, 0);
    player_record(1)->money = 200000;
    install_data();
    day_start();
    EXPECT_EQ(seg_i16(GAME_DAY), 1);
    EXPECT_EQ(player_record(1)->money, 200000);
    EXPECT_EQ(seg_i16(CONTRACT_COUNTS + 2), 1);
    EXPECT_EQ(statistics_today()->entry[0], 200000);
    const FigureRecord *f = building_figure(1);
    EXPECT_EQ(f->x, 72);
    EXPECT_EQ(f->target_floor, 8);
}

// The day start's rules around the new day number: the cultural programme is judged on the day
// that ended (nothing before day 1), topicality recovers on the even day that begins, and the
// balance of the day that ended is kept before the day number moves on.
TEST_F(Finance, the_day_start_runs_its_rules_around_the_new_day_number)
{
    install_data();
    struct Case {
        i16 day;              // the day that ends
        i8 topicality_after;  // film 7 at 10 of 100
        i16 cultural_after;   // days without film 58, from 0
    } cases[] = {{0, 10, 0}, {1, 20, 1}, {2, 10, 1}};
    for (const Case &c : cases) {
        film(7, 1, 10);
        // The film has an owner but stands in no grid, so each day that is judged counts as
        // missed.
        film_record(58)->owner = 2;
        seg_set_i16(CULTURAL_COUNTER, 0);
        seg_set_i16(GAME_DAY, c.day);
        player_record(1)->money = 123000;
        // Ending day 0 begins an odd day and judges nothing. Ending day 1 begins day 2, so
        // topicality goes from 10 to 20, the next fifth of 100, and one missed day is counted.
        // Ending day 2 is judged again, but day 3 brings no recovery.
        day_start();
        EXPECT_EQ(seg_i16(GAME_DAY), c.day + 1);
        EXPECT_EQ(film_record(7)->topicality, c.topicality_after) << c.day;
        EXPECT_EQ(seg_i16(CULTURAL_COUNTER), c.cultural_after) << c.day;
        EXPECT_EQ(statistics_today()->entry[0], 123000) << c.day;
    }
}

TEST_F(Finance, topicality_recovers_to_the_next_fifth_on_even_days)
{
    struct Case {
        i8 t;
        u8 max;
        i8 want;
    } cases[] = {{17, 40, 24}, {7, 40, 8}, {40, 40, 40}, {-3, 40, 8}, {39, 40, 40}, {2, 3, 3}};
    seg_set_i16(GAME_DAY, 4);
    // A maximum of 40 gives steps of 8: 17 rises to 24, 39 to 40, and 40 is not exceeded. A value
    // below zero goes straight to the first step, 8. A fifth of 3 is 0 in whole numbers, so the
    // last case guards against dividing by it.
    for (int i = 0; i < 6; ++i) {
        film_record(i + 1)->topicality = cases[i].t;
        film_record(i + 1)->topicality_max = cases[i].max;
    }
    SeriesRecord *r = series_record(1);
    r->episode_count = 2;
    // Episodes are numbered from 1, so with a count of 2 this is the last one, which a loop ending
    // early would miss.
    r->episodes[2].topicality_max = 40;
    r->episodes[2].topicality = 17;  // next twentieth: 18
    day_recover_topicality();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(film_record(i + 1)->topicality, cases[i].want) << i;
    EXPECT_EQ(r->episodes[2].topicality, 18);
    seg_set_i16(GAME_DAY, 5);
    // The even day raised this film to 24, so it is put back to 17 before the odd day is tried.
    film_record(1)->topicality = 17;
    day_recover_topicality();
    EXPECT_EQ(film_record(1)->topicality, 17);
}

TEST_F(Finance, the_recurring_live_shows_get_new_dates_until_their_repetitions_end)
{
    seg_set_i16(GAME_DAY, 6);
    game_var_set(GAME_VAR_LIVE_SHOW_29, 1);
    day_renew_live_show_a();
    // With 1 left, the show gets a date three days on, 6 + 3 = 9, and the count falls to 0. The
    // next call finds 0 and sets the count to 3. The other show moves by two days, 6 + 2 = 8.
    EXPECT_EQ(film_record(29)->live_day, 9);
    EXPECT_EQ(film_record(29)->live_slot, 4);
    EXPECT_EQ(game_var(GAME_VAR_LIVE_SHOW_29), 0);
    day_renew_live_show_a();
    EXPECT_EQ(game_var(GAME_VAR_LIVE_SHOW_29), 3);
    game_var_set(GAME_VAR_LIVE_SHOW_187, 2);
    day_renew_live_show_b();
    EXPECT_EQ(film_record(187)->live_day, 8);
    EXPECT_EQ(film_record(187)->live_slot, 3);
}

TEST_F(Finance, the_cultural_programme_missed_three_days_costs_half_the_affection)
{
    film_record(58)->owner = 2;
    player_record(2)->affection = 21;
    seg_set_i16(GAME_DAY, 3);
    for (int day = 1; day <= 2; ++day) {
        day_check_cultural_programme();
        EXPECT_EQ(seg_i16(CULTURAL_COUNTER), day);
    }
    // The third miss in a row acts and sets the counter back to 0. Half of 21 is cut to 10.
    day_check_cultural_programme();
    EXPECT_EQ(seg_i16(CULTURAL_COUNTER), 0);
    EXPECT_EQ(game_var(GAME_VAR_NOTICE_BASE + 2), TEXT_SWEETHEART_NOTICE);
    EXPECT_EQ(player_record(2)->affection, 10);
    // Taken back and offered at the auction: an entry holds it under the house's mark.
    EXPECT_EQ(auction_entry(1)->programme, 58);
    // An owner above the last player's number is no player, which keeps the film off everyone's
    // account while it waits for bids.
    EXPECT_GT(film_record(58)->owner, PLAYER_COUNT);
    day_check_cultural_programme();  // waiting at the auction: not offered a second time
    for (int k = 2; k <= MARKET_SLOTS; ++k)
        EXPECT_EQ(auction_entry(k)->programme, 0) << k;
    film_record(58)->owner = 2;  // bought back
    schedule_grid(2)->programme[5] = 58;
    day_check_cultural_programme();
    // The film is owned again and stands in the grid, so the same notice variable now carries the
    // other text.
    EXPECT_EQ(game_var(GAME_VAR_NOTICE_BASE + 2), TEXT_SWEETHEART_LETTER);
}

TEST_F(Finance, the_image_balance_names_the_dismissal_candidate_and_shares_its_image)
{
    image(1, 60);
    image(2, 37);
    image(3, 3);
    player_record(3)->affection = 2;
    seg_set_i16(GAME_DAY, 5);
    // One filled slot of seven leaves 6 programmes empty, while all 7 adverts are.
    schedule_grid(1)->programme[2] = 4;
    day_image_balance();
    EXPECT_EQ(game_var(GAME_VAR_EMPTY_PROGRAMMES), 6);
    EXPECT_EQ(game_var(GAME_VAR_EMPTY_ADVERTS), 7);
    EXPECT_EQ(game_var(GAME_VAR_DISMISSAL), 3);
    // Player 3 loses all 3 points; 1 goes to player 1 and 2 go to player 2, so the three images
    // still add up to 100.
    EXPECT_EQ(image(1), 61);
    EXPECT_EQ(image(2), 39);
    EXPECT_EQ(image(3), 0);
    EXPECT_EQ(player_record(3)->affection, 2);
    EXPECT_EQ(player_record(3)->money, 100000);  // the weakest rival's grant
    image(1, 4);
    image(2, 96);
    day_image_balance();
    // Player 3's image is 0 since the first call and thus below player 1's 4, yet player 1 is
    // named, so the lowest image alone does not decide.
    EXPECT_EQ(game_var(GAME_VAR_DISMISSAL), 1);
}

TEST_F(Finance, flag_bits_are_set_cleared_and_tested)
{
    // The second argument is the action: 1 sets the bit, 0 tests it, 2 clears it, and the result
    // is the bit's state afterwards. Bit 2 has the value 1 << 2 = 4, which is all the variable
    // holds before the clearing.
    EXPECT_EQ(game_flag(2, 1), 1);
    EXPECT_EQ(game_flag(2, 0), 1);
    EXPECT_EQ(game_flag(3, 0), 0);
    EXPECT_EQ(game_var(GAME_VAR_FLAGS), 4);
    EXPECT_EQ(game_flag(2, 2), 0);
    // Here -1 means yes and 0 no, the reverse of finance_can_afford, where -1 is the refusal. The
    // two answers place the image at exactly 34.
    EXPECT_EQ(player_image_at_least(3, 34), -1);
    EXPECT_EQ(player_image_at_least(3, 35), 0);
}

}  // namespace

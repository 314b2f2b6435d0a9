// The award's cycle: the kind chosen on the first day, the scores, and the jury's image changes,
// ties and empty rounds.
#include "day_fixture.h"
#include "message_log.h"

#include "sim/event.h"
#include "sim/finance.h"

namespace {

class Award : public DayState {
protected:
    // Sets all three players at once. Players count from 1 and each has a 16-bit word, so player 3
    // is at offset 6; the word at offset 0 is left alone.
    void points(i16 a, i16 b, i16 c)
    {
        seg_set_i16(AWARD_POINTS + 2, a);
        seg_set_i16(AWARD_POINTS + 4, b);
        seg_set_i16(AWARD_POINTS + 6, c);
    }
    i16 points(int p) { return seg_i16(AWARD_POINTS + 2u * (u32)p); }
    // A jury day of the kind.
    void jury_day(i16 kind)
    {
        // With the kind set and the cycle at 5, the next award_daily_jury() judges and returns 2,
        // unless the scores tie.
        seg_set_i16(AWARD_KIND, kind);
        seg_set_i16(AWARD_CYCLE, 5);
    }
};

// The expected scores fit points plus affection / 2 for kinds 1 and 4, the whole affection for
// kind 2 and a third for kind 3. Division truncates towards zero: -3 / 2 is -1, so 10 becomes 9.
// No points, or a player out of the game, gives 0 whatever the affection.
TEST_F(Award, scores_add_a_share_of_the_affection_by_kind)
{
    struct Case {
        i16 kind, pts, affection;
        bool out;
        i16 score;
    } cases[] = {
        {1, 10, 9, false, 14}, {2, 10, 9, false, 19}, {3, 10, 9, false, 13}, {4, 10, 9, false, 14},
        {1, 10, -3, false, 9}, {3, 10, -5, false, 9}, {2, 0, 9, false, 0}, {2, 10, 9, true, 0},
    };
    for (const auto &c : cases) {
        seg_set_i16(AWARD_KIND, c.kind);
        points(c.pts, 0, 0);
        player_record(1)->affection = c.affection;
        player_record(1)->out_of_game = c.out;
        EXPECT_EQ(award_player_score(1), c.score) << c.kind << " " << c.pts << " " << c.affection;
    }
    // The last case left player 1 out of the game with affection 9. With both cleared the scores
    // equal the points, so the share is 30 of 30 + 10 + 0, or 75 percent.
    player_record(1)->out_of_game = 0;
    player_record(1)->affection = 0;
    seg_set_i16(AWARD_KIND, 2);
    points(30, 10, 0);
    EXPECT_EQ(award_share_percent(1), 75);
    EXPECT_EQ(award_share_percent(3), 0);
    points(0, 0, 0);
    EXPECT_EQ(award_share_percent(1), 0) << "no scores, no shares";
}

TEST_F(Award, the_first_day_chooses_a_kind_the_first_two_only_until_day_four)
{
    for (i16 day : {1, 4, 5, 9}) {
        bool late_kind = false;
        // Each pass sets another timer value and drops the random state, so that the 200 passes
        // can draw different kinds.
        for (u16 t = 0; t < 200; ++t) {
            timer_set(t);
            rand_forget_state();
            seg_set_i16(GAME_DAY, day);
            seg_set_i16(AWARD_KIND, 0);
            seg_set_i16(AWARD_CYCLE, 3);
            // Points left from an earlier round; choosing a kind has to clear them.
            points(5, 5, 5);
            EXPECT_EQ(award_daily_jury(), 0);
            i16 kind = seg_i16(AWARD_KIND);
            ASSERT_GE(kind, 1);
            ASSERT_LE(kind, day <= 4 ? 2 : 4) << "day " << day;
            late_kind = late_kind || kind > 2;
            EXPECT_EQ(points(1) + points(2) + points(3), 0);
        }
        // Checks both directions: kinds 3 and 4 must not turn up on days 1 and 4, and must turn up
        // at least once on days 5 and 9.
        EXPECT_EQ(late_kind, day > 4) << "day " << day;
    }
    // Later the same day the query changes nothing.
    i16 kind = seg_i16(AWARD_KIND);
    // The kind is already set and the cycle still at 3, so this call must neither draw again nor
    // clear the points.
    points(3, 0, 0);
    EXPECT_EQ(award_daily_jury(), 0);
    EXPECT_EQ(seg_i16(AWARD_KIND), kind);
    EXPECT_EQ(points(1), 3);
}

TEST_F(Award, the_jury_gives_the_winner_image_at_the_others_cost)
{
    struct Case {
        const char *name;
        i16 kind;
        // Index 0 of the arrays is a filler, so that players 1 to 3 index them directly.
        i16 image[4];
        i16 pts[4];
        bool third_out;
        i16 after[4];
        i16 winner;
        i16 text;
    } cases[] = {
        // +8 and -4 each: nothing left to balance.
        {"three players, kind 1", 1, {0, 40, 30, 30}, {0, 30, 10, 5}, false, {0, 48, 26, 26}, 1, 345},
        // -B / 2 = -4 and -3 (all player 3 has) balance to +7, -3, -3; the sum is put right on
        // the largest (-B would have given 48, 52, 0).
        {"three players, a small loser", 1, {0, 40, 57, 3}, {0, 30, 10, 5}, false, {0, 47, 53, 0}, 1, 345},
        // Two players: -B (with -B / 2 the balance would give 54, 46).
        {"two players", 1, {0, 50, 50, 0}, {0, 3, 9, 0}, true, {0, 42, 58, 0}, 2, 344},
        {"kind 2 gives 4", 2, {0, 34, 33, 33}, {0, 1, 1, 7}, false, {0, 32, 31, 37}, 3, 344},
    };
    for (const Case &c : cases) {
        // The jury leaves changed images, points, a winner and messages behind, so the fixture is
        // set up again for each case.
        SetUp();
        for (int p = 1; p <= 3; ++p)
            image(p, c.image[p]);
        player_record(3)->out_of_game = c.third_out;
        points(c.pts[1], c.pts[2], c.pts[3]);
        jury_day(c.kind);
        EXPECT_EQ(award_daily_jury(), 2) << c.name;
        i16 sum = 0;
        for (int p = 1; p <= 3; ++p) {
            EXPECT_EQ(image(p), c.after[p]) << c.name << " player " << p;
            EXPECT_GE(image(p), 0);
            EXPECT_LE(image(p), 100);
            sum = (i16)(sum + image(p));
            // The points are not simply cleared: the winner is left with 1 and the others with 0.
            EXPECT_EQ(points(p), p == c.winner ? 1 : 0) << c.name;
        }
        EXPECT_EQ(sum, 100) << c.name;
        EXPECT_EQ(game_var(GAME_VAR_AWARD_WINNER), c.winner) << c.name;
        EXPECT_EQ(seg_i16(AWARD_KIND), 0) << c.name;
        EXPECT_TRUE(message_logged(c.text)) << c.name;
        EXPECT_EQ(message_entry(0)->args[0], c.kind);
        // Text 344 names the winner in its second argument. Text 345 comes in the cases player 1
        // wins, and there that argument is not checked.
        if (c.text == 344) {
            EXPECT_EQ(message_entry(0)->args[1], c.winner);
        }
    }
}

TEST_F(Award, a_tie_judges_again_the_next_day_and_no_points_end_the_round)
{
    jury_day(3);
    // Players 1 and 2 tie at 12, so there is no winner yet: kind, points and images must survive
    // until the next judging.
    points(12, 12, 4);
    EXPECT_EQ(award_daily_jury(), 1) << "the tie makes today a collecting day";
    EXPECT_TRUE(message_logged(346));
    EXPECT_EQ(seg_i16(AWARD_KIND), 3);
    EXPECT_EQ(points(1), 12) << "the points are kept";
    EXPECT_EQ(image(1), 33);
    // Breaks the tie at 15 to 12, yet the call still returns 1, because the tie moved the cycle
    // off the jury day. Adding one to the cycle brings the jury back, and player 1 gains 6 for
    // kind 3: 33 to 39.
    points(15, 12, 4);
    EXPECT_EQ(award_daily_jury(), 1) << "no jury during the day";
    seg_set_i16(AWARD_CYCLE, (i16)(seg_i16(AWARD_CYCLE) + 1));   // the next day start
    EXPECT_EQ(award_daily_jury(), 2);
    EXPECT_EQ(game_var(GAME_VAR_AWARD_WINNER), 1);
    EXPECT_EQ(image(1), 39);

    SetUp();
    jury_day(4);
    // Three equal scores of 0 are not treated as a tie: the round ends with message 43, no kind,
    // winner 0 and unchanged images.
    points(0, 0, 0);
    award_daily_jury();
    EXPECT_TRUE(message_logged(43));
    EXPECT_EQ(seg_i16(AWARD_KIND), 0);
    EXPECT_EQ(game_var(GAME_VAR_AWARD_WINNER), 0);
    EXPECT_EQ(image(1), 33);
}

}  // namespace

// The boss's room: the daily review step by step, the answer menu's replies, credits and
// repayments, the arrows, Escape, and the dismissal of a failing human back to the title.
#include "boss_fixture.h"

#include "game/game_phase.h"
#include "runtime/hotspot_codes.h"

#include <vector>

namespace {

class BossReview : public BossRoom {};

TEST_F(BossReview, each_click_shows_the_next_speech_by_image_complaints_and_award)
{
    // The greeting changes between images 14 and 19 and again at 75. From 20 on the second speech
    // is 162 instead of 161 and the later speeches turn milder. Complaints replace 161 or 162: 6
    // hours and 7 adverts give "a158h6a159s7". Winner 2 adds 160, winner 1 adds 163, and cycle 0
    // puts the award news first in the third speech.
    struct Case {
        const char *what;
        i16 day, image, hours, adverts, winner, cycle;
        std::vector<std::string> speech;  // on entry, then after each click but the last
    } cases[] = {
        {"14 is still here", 2, 14, 0, 0, 0, 1, {"a155n", "a161", "a165", "a168"}},
        {"19 is a failure", 2, 19, 0, 0, 0, 1, {"a156", "a161", "a165", "a168"}},
        {"20 pays attention", 2, 20, 0, 0, 0, 1, {"a156", "a162", "a166n", "a169"}},
        {"60 is the man", 2, 60, 0, 0, 0, 1, {"a156", "a162", "a167", "a169"}},
        {"74 at last", 2, 74, 0, 0, 0, 1, {"a156", "a162", "a167", "a169"}},
        {"75 my dear", 2, 75, 0, 0, 0, 1, {"a157", "a162", "a167", "a170"}},
        {"every complaint", 2, 40, 6, 7, 2, 1, {"a156", "a158h6a159s7a160", "a166n", "a169"}},
        {"a complaint spares the scorn", 2, 10, 3, 0, 0, 1, {"a155n", "a158h3", "a165", "a168"}},
        {"the human won", 2, 40, 0, 0, 1, 1, {"a156", "a162a163", "a166n", "a169"}},
        {"the human won with complaints", 2, 40, 0, 2, 1, 1, {"a156", "a159s2a163", "a166n", "a169"}},
        {"tomorrow's award", 2, 40, 0, 0, 0, 0, {"a156", "a162", "a164newsa166n", "a169"}},
        {"day 1 with tomorrow's award", 1, 40, 0, 0, 0, 0, {"a72", "a164news"}},
        {"day 1 without an award", 1, 40, 0, 0, 0, 1, {"a72"}},
    };
    seg_set_i16(AWARD_KIND, 1);
    for (const Case &c : cases) {
        // The values are set before entering, because the first speech is compared before any
        // click.
        seg_set_i16(GAME_DAY, c.day);
        seg_set_i16(AWARD_CYCLE, c.cycle);
        human()->image = c.image;
        game_var_set(GAME_VAR_EMPTY_PROGRAMMES, c.hours);
        game_var_set(GAME_VAR_EMPTY_ADVERTS, c.adverts);
        game_var_set(GAME_VAR_AWARD_WINNER, c.winner);
        // The argument is the review state: 1 opens the daily review, 2 the answer menu.
        enter(1);
        ASSERT_EQ(game_var(GAME_VAR_ROOM_OWNER), 1) << c.what;
        // Each speech is checked before its click, so the click after the last one is the one that
        // leaves the room. Day 1 without an award has one speech and needs one click.
        for (size_t k = 0; k < c.speech.size(); ++k) {
            ASSERT_EQ(room_current(), ROOM_BOSS) << c.what << " step " << k;
            EXPECT_EQ(room_substate(), BOSS_REVIEW) << c.what;
            EXPECT_EQ(window_boxes(), 1) << c.what;
            EXPECT_EQ(boss_says(), c.speech[k]) << c.what << " step " << k;
            click();
        }
        EXPECT_EQ(room_current(), ROOM_BUILDING) << c.what;
        EXPECT_EQ(window_boxes(), 0) << c.what;
        // State 2 marks the review as held, and the step returns to 0 so that the next review
        // begins with its first speech.
        EXPECT_EQ(game_var(GAME_VAR_BOSS_REVIEW), 2) << c.what;
        EXPECT_EQ(game_var(GAME_VAR_BOSS_REVIEW_STEP), 0) << c.what;
        EXPECT_EQ(game_var(GAME_VAR_DISMISSAL), 0) << c.what;
    }
    // The review is over for today: the next visit opens the answer menu.
    enter(game_var(GAME_VAR_BOSS_REVIEW));
    EXPECT_EQ(room_substate(), BOSS_TALK);
    EXPECT_EQ(window_boxes(), 2);
}

TEST_F(BossReview, a_human_at_image_4_hears_no_complaints_and_is_fired_back_to_the_title)
{
    human()->image = 4;
    // Five empty hours would normally be complained about. The expected speeches go from 154
    // straight to 165, so neither they nor the award news are spoken.
    game_var_set(GAME_VAR_EMPTY_PROGRAMMES, 5);
    seg_set_i16(AWARD_CYCLE, 0);  // an award is pending, but not for him
    enter(1);
    EXPECT_EQ(boss_says(), "a154");
    // The dismissal variable holds a player number, and 1 is the human. It is already set on
    // entry, while the firing itself waits for the last click.
    EXPECT_EQ(game_var(GAME_VAR_DISMISSAL), 1);
    click();
    EXPECT_EQ(boss_says(), "a165");
    click();
    EXPECT_EQ(boss_says(), "a168");
    click();
    EXPECT_EQ(window_boxes(), 0);
    EXPECT_EQ(seg_i16(GAME_PHASE), GAME_PHASE_START);
    EXPECT_EQ(seg_i16(ROOM_STACK_TOP), 0);
    // The variable must be cleared here, or the dismissal would still stand in the next game.
    EXPECT_EQ(game_var(GAME_VAR_DISMISSAL), 0);
    // The last click has only changed the phase. It takes a phase step to bring up the title room.
    game_phase_step();
    EXPECT_EQ(room_current(), ROOM_TITLE);
}

TEST_F(BossReview, a_rival_named_for_dismissal_cuts_the_review_short_and_the_human_leaves)
{
    human()->image = 60;
    // Player 3 is a rival. Any dismissal skips the complaints, so 167 follows the greeting at
    // once, but the game goes on because it is not the human who goes.
    game_var_set(GAME_VAR_DISMISSAL, 3);
    enter(1);
    EXPECT_EQ(boss_says(), "a156");
    click();
    EXPECT_EQ(boss_says(), "a167");
    click();
    // The first of these two clicks brings the closing speech, and the second leaves the room.
    click();
    EXPECT_EQ(room_current(), ROOM_BUILDING);
    EXPECT_EQ(seg_i16(GAME_PHASE), GAME_PHASE_RUNNING);
}

TEST_F(BossReview, escape_steps_the_review_and_the_days_end_walks_out_of_it)
{
    enter(1);
    // During the review Escape acts like a click and moves on to the second speech.
    room_back();
    EXPECT_EQ(boss_says(), "a162");
    EXPECT_EQ(room_current(), ROOM_BOSS);
    // Walking out in the middle still counts as a review held, so the state is 2 afterwards, as it
    // is after the last click.
    room_back_to_building();
    EXPECT_EQ(room_current(), ROOM_BUILDING);
    EXPECT_EQ(window_boxes(), 0);
    EXPECT_EQ(game_var(GAME_VAR_BOSS_REVIEW), 2);

    // The same from a deeper answer set of the menu.
    enter(2);
    // Planted by hand to stand in a deep answer set without playing the replies that lead there.
    game_var_set(GAME_VAR_BOSS_MENU_STATE, 4);
    room_back_to_building();
    EXPECT_EQ(room_current(), ROOM_BUILDING);
    EXPECT_EQ(window_boxes(), 0);
}

class BossMenu : public BossRoom {
protected:
    // Fetches the block at each call, so no pointer to it is kept between cases.
    StatisticsBlock *today() { return statistics_today(); }
};

TEST_F(BossMenu, the_answers_bring_the_boss_replies_credits_and_repayments)
{
    constexpr i16 FINAL = BOSS_MENU_FINAL;
    // Rows name the set and answer chosen, then the reply and what follows. Credit starts at image
    // 10 with a limit of 200000, and from 50 it is 400000. Asking again exactly at the limit opens
    // set 3 or 4, though not on day 1 for set 3, and above the limit it is refused. Quitting is
    // accepted at 74, but held back at 75 or on a won award.
    struct Case {
        const char *what;
        i16 image;
        // Money changes by income minus repaid, and credit by the same amount. The repayments here
        // are whole steps of 50000 within both credit and money: 80000 in hand pays 50000 and
        // keeps 30000, while 40000 pays nothing.
        i32 credit, money;
        i16 winner, day, set, choice;
        i16 reply, state_after;
        i32 credit_after, money_after, income, repaid;
        i16 fired;
    } cases[] = {
        {"the greeting opens set 1", 40, 0, 0, 0, 2, 0, 1, 173, 1, 0, 0, 0, 0, 0},
        {"quit at 74", 74, 0, 0, 0, 2, 1, 1, 178, FINAL, 0, 0, 0, 0, 1},
        {"quit at 75", 75, 0, 0, 0, 2, 1, 1, 179, 2, 0, 0, 0, 0, 0},
        {"quit on the award day", 40, 0, 0, 1, 2, 1, 1, 179, 2, 0, 0, 0, 0, 0},
        {"credit at 9", 9, 0, 0, 0, 2, 1, 2, 184, FINAL, 0, 0, 0, 0, 0},
        {"credit at 50", 50, 0, 1000, 0, 2, 1, 2, 194, FINAL, 400000, 401000, 400000, 0, 0},
        {"another at 50", 50, 400000, 0, 0, 2, 1, 2, 195, 4, 400000, 0, 0, 0, 0},
        {"too much at 50", 50, 450000, 0, 0, 2, 1, 2, 193, FINAL, 450000, 0, 0, 0, 0},
        {"credit at 10", 10, 0, 0, 0, 2, 1, 2, 185, FINAL, 200000, 200000, 200000, 0, 0},
        {"another at 49", 49, 200000, 0, 0, 2, 1, 2, 186, 3, 200000, 0, 0, 0, 0},
        {"another on day 1", 49, 200000, 0, 0, 1, 1, 2, 193, FINAL, 200000, 0, 0, 0, 0},
        {"too much at 49", 49, 250000, 0, 0, 2, 1, 2, 193, FINAL, 250000, 0, 0, 0, 0},
        {"nothing to repay", 40, 0, 0, 0, 2, 1, 3, 44, 1, 0, 0, 0, 0, 0},
        {"how much back", 40, 100000, 0, 0, 2, 1, 3, 50, 5, 100000, 0, 0, 0, 0},
        {"quitting after all", 80, 0, 0, 0, 2, 2, 1, 182, FINAL, 0, 0, 0, 0, 1},
        {"sensible", 80, 0, 0, 0, 2, 2, 2, 183, FINAL, 0, 0, 0, 0, 0},
        {"winner needs 200", 40, 200000, 0, 1, 2, 3, 1, 190, FINAL, 400000, 200000, 200000, 0, 0},
        {"loser needs 200", 40, 200000, 0, 0, 2, 3, 1, 191, FINAL, 200000, 0, 0, 0, 0},
        {"a minimum", 40, 200000, 0, 0, 2, 3, 2, 192, FINAL, 300000, 100000, 100000, 0, 0},
        {"fool", 40, 200000, 0, 0, 2, 3, 3, 191, FINAL, 200000, 0, 0, 0, 0},
        {"winner needs 400", 60, 400000, 0, 1, 2, 4, 1, 199, FINAL, 800000, 400000, 400000, 0, 0},
        {"loser needs 400", 60, 400000, 0, 0, 2, 4, 1, 200, FINAL, 400000, 0, 0, 0, 0},
        {"say 200", 60, 400000, 0, 0, 2, 4, 2, 201, FINAL, 600000, 200000, 200000, 0, 0},
        {"400 or I quit", 60, 400000, 0, 0, 2, 4, 3, 202, FINAL, 400000, 0, 0, 0, 0},
        {"all of it", 40, 230000, 1000000, 0, 2, 5, 3, 61, FINAL, 30000, 800000, 0, 200000, 0},
        {"200 on a credit of 100", 40, 100000, 1000000, 0, 2, 5, 2, 61, FINAL, 0, 900000, 0, 100000, 0},
        {"part of 100", 40, 200000, 80000, 0, 2, 5, 1, 61, FINAL, 150000, 30000, 0, 50000, 0},
        {"too little money", 40, 200000, 40000, 0, 2, 5, 3, 60, FINAL, 200000, 40000, 0, 0, 0},
        {"money below 0", 40, 200000, -120000, 0, 2, 5, 1, 60, FINAL, 200000, -120000, 0, 0, 0},
        {"a choice without an answer", 40, 0, 0, 0, 2, 2, 3, 173, 2, 0, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        human()->image = c.image;
        human()->money = c.money;
        seg_set_i32(BOSS_CREDIT, c.credit);
        game_var_set(GAME_VAR_AWARD_WINNER, c.winner);
        seg_set_i16(GAME_DAY, c.day);
        // Loans and repayments are booked into today's statistics, so both entries start at 0 in
        // each case. Otherwise the sums of earlier rows would be counted again.
        today()->entry[1 + STAT_SUNDRY_INCOME] = 0;
        today()->entry[1 + STAT_REPAIRS] = 0;
        enter(2);
        ASSERT_EQ(window_boxes(), 2) << c.what;
        // Set and choice are planted after entering, so that each answer can be tested alone
        // without walking the menu down to it.
        game_var_set(GAME_VAR_BOSS_MENU_STATE, c.set);
        game_var_set(GAME_VAR_BOSS_MENU_CHOICE, c.choice);
        click(BOSS_CLICK_CHOOSE);
        EXPECT_EQ(seg_i16(BOSS_LAST_TEXT), c.reply) << c.what;
        EXPECT_EQ(boss_says(), "b" + std::to_string(c.reply)) << c.what;
        EXPECT_EQ(game_var(GAME_VAR_BOSS_MENU_STATE), c.state_after) << c.what;
        EXPECT_EQ(seg_i32(BOSS_CREDIT), c.credit_after) << c.what;
        EXPECT_EQ(human()->money, c.money_after) << c.what;
        EXPECT_EQ(today()->entry[1 + STAT_SUNDRY_INCOME], c.income) << c.what;
        // Repayments are booked under the repairs entry, so this is where the repaid amount is
        // looked for.
        EXPECT_EQ(today()->entry[1 + STAT_REPAIRS], c.repaid) << c.what;
        EXPECT_EQ(seg_i16(BOSS_DISMISS_REQUEST), c.fired) << c.what;
        if (c.state_after == FINAL) {
            EXPECT_EQ(window_boxes(), 1) << c.what << ": the answers are gone";
        } else {
            EXPECT_EQ(window_boxes(), 2) << c.what;
            // A reply that keeps the menu open puts the choice back to 1. Set 2 has two answers,
            // so choice 3 finds none, and both set and choice stay as they were.
            EXPECT_EQ(game_var(GAME_VAR_BOSS_MENU_CHOICE), c.set == 2 && c.choice == 3 ? 3 : 1) << c.what;
        }
        // A quit that was accepted leaves the request set. It is cleared before leaving, so it
        // neither ends the game here nor shows up in the next row.
        seg_set_i16(BOSS_DISMISS_REQUEST, 0);
        room_back_to_building();
        ASSERT_EQ(room_current(), ROOM_BUILDING) << c.what;
        EXPECT_EQ(window_boxes(), 0) << c.what;
    }
}

TEST_F(BossMenu, the_arrows_go_round_the_answers_of_the_set_shown)
{
    enter(2);
    click(BOSS_CLICK_UP);  // nothing to step through before the first set
    EXPECT_EQ(game_var(GAME_VAR_BOSS_MENU_CHOICE), 0);
    EXPECT_EQ(answer_shown(), "b171");
    // Choosing the greeting opens set 1, whose three answers are 175 to 177.
    click(BOSS_CLICK_CHOOSE);
    EXPECT_EQ(answer_shown(), "b175");
    // The choice wraps at both ends: up from 1 gives 3, and down from 3 gives 1.
    struct Step {
        i16 code;
        i16 choice;
        const char *answer;
    } steps[] = {
        {BOSS_CLICK_UP, 3, "b177"},   {BOSS_CLICK_DOWN, 1, "b175"}, {BOSS_CLICK_DOWN, 2, "b176"},
        {BOSS_CLICK_DOWN, 3, "b177"}, {BOSS_CLICK_DOWN, 1, "b175"},
    };
    for (const Step &s : steps) {
        click(s.code);
        EXPECT_EQ(game_var(GAME_VAR_BOSS_MENU_CHOICE), s.choice);
        EXPECT_EQ(answer_shown(), s.answer);
    }
    // The image is read when the answer is given, so changing it during the visit is enough. At 80
    // the quit is held back.
    human()->image = 80;
    click(BOSS_CLICK_CHOOSE);  // quit: the boss holds him back with set 2 of two answers
    EXPECT_EQ(answer_shown(), "b180");
    // The wrap follows the size of the set shown: with two answers, up from 1 gives 2.
    click(BOSS_CLICK_UP);
    EXPECT_EQ(answer_shown(), "b181");
    click(BOSS_CLICK_DOWN);
    EXPECT_EQ(answer_shown(), "b180");
    click(0);  // beside the answers
    EXPECT_EQ(game_var(GAME_VAR_BOSS_MENU_STATE), 2);
    EXPECT_EQ(room_current(), ROOM_BOSS);
}

TEST_F(BossMenu, escape_goes_back_to_the_first_set_then_leaves)
{
    enter(2);
    game_var_set(GAME_VAR_BOSS_MENU_STATE, 5);
    game_var_set(GAME_VAR_BOSS_MENU_CHOICE, 3);
    // Escape goes from set 5 straight to set 1, not one set back, and the choice returns to the
    // first answer.
    room_back();
    EXPECT_EQ(room_current(), ROOM_BOSS);
    EXPECT_EQ(game_var(GAME_VAR_BOSS_MENU_STATE), 1);
    EXPECT_EQ(answer_shown(), "b175");
    room_back();
    EXPECT_EQ(room_current(), ROOM_BUILDING);
    EXPECT_EQ(window_boxes(), 0);
}

TEST_F(BossMenu, any_click_on_the_last_word_closes_it_and_a_quitter_is_fired)
{
    // The fired case stands last because it leaves the phase at START. Its room is still the
    // building, since the title comes up with the next phase step.
    struct Case {
        i16 image;
        i16 phase_after;
        i16 room_after;
    } cases[] = {{80, GAME_PHASE_RUNNING, ROOM_BUILDING}, {40, GAME_PHASE_START, ROOM_BUILDING}};
    for (const Case &c : cases) {
        human()->image = c.image;
        enter(2);
        game_var_set(GAME_VAR_BOSS_MENU_STATE, 1);
        game_var_set(GAME_VAR_BOSS_MENU_CHOICE, 1);
        click(BOSS_CLICK_CHOOSE);  // quit: held back at 80, fired at 40
        // At 80 the first choice opened set 2. One step down reaches its second answer, which
        // stays on and brings the final word.
        if (c.image == 80) {
            click(BOSS_CLICK_DOWN);
            click(BOSS_CLICK_CHOOSE);  // "all right then"
        }
        ASSERT_EQ(game_var(GAME_VAR_BOSS_MENU_STATE), BOSS_MENU_FINAL) << c.image;
        // Code 0 is a click beside the answers. It does nothing in an open set, but on the last
        // word it closes the room.
        click(0);
        EXPECT_EQ(room_current(), c.room_after) << c.image;
        EXPECT_EQ(seg_i16(GAME_PHASE), c.phase_after) << c.image;
        if (c.phase_after == GAME_PHASE_RUNNING) {  // a fired human's game starts anew
            EXPECT_EQ(game_var(GAME_VAR_BOSS_MENU_STATE), BOSS_MENU_DONE) << c.image;
        }
        EXPECT_EQ(seg_i16(BOSS_DISMISS_REQUEST), 0) << c.image;
        EXPECT_EQ(window_boxes(), 0) << c.image;
    }
}

}  // namespace

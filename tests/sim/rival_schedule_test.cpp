// The rival's audience estimate against its listed differences from the engine, and its office
// planning with small fixture libraries: open slots, free runs, series once a day, the first
// survivor, the grid invariant, and the polishing.
#include "sim/day.h"
#include "ui/ui_window.h"
#include "sim/planner.h"
#include "sim/schedule.h"
#include "sim/rival_estimate.h"
#include "sim/rival_office.h"
#include "sim/rival_polish.h"

#include "rival_fixture.h"

#include <functional>

namespace {

// Checks how a rival judges and fills its fourteen slots, 1 to 7 for today and 8 to 14 for
// tomorrow, with rival 0 acting as player 2. A test puts films, series, grid cells and the clock
// in place, calls an estimate or a planning routine, and reads the answer from the return value or
// from the grid. Records and grids are shared state, so the tests with a table of cases call SetUp
// again before each case. The office and polishing tests finish with a check of the whole grid.
class RivalSchedule : public RivalState {
protected:
    void SetUp() override
    {
        RivalState::SetUp();
        full_demand();
        // Equal factors in all eight entries keep the hour of a slot from changing the news part
        // of an estimate.
        for (int s = 0; s < 8; ++s)
            seg_set_u8(NEWS_HOUR_FACTOR + (u32)s, 100);
    }
    // Slot 3 of today: rival 0 (player 2) shows film 1, player 3 film 2, the human film 3.
    void three_films()
    {
        // The values 60, 40 and 20 add up to 120, the divisor behind many of the expected shares
        // below.
        film(1, 1, 60);
        film(2, 2, 40);
        film(3, 3, 20);
        schedule_grid(2)->programme[3] = 1;
        schedule_grid(3)->programme[3] = 2;
        schedule_grid(1)->programme[3] = 3;
    }
    // The planner's invariant: continuation cells only below a start, blocks within their day.
    void expect_grid_sound(int p)
    {
        const ScheduleGrid *g = schedule_grid(p);
        for (int s = 1; s <= 14; ++s) {
            i16 n = g->programme[s];
            if (n == PROGRAMME_CONTINUATION) {
                // The first slot of a day has no cell above it in that day, so a continuation
                // there would mean a block running over from the day before.
                EXPECT_NE(s, rival_day_first(s)) << p << " " << s;
                continue;
            }
            if (n == 0)
                continue;
            int h = planner_programme_hours(n);
            // A length of 0 would make the checks below compare the start cell with itself. The
            // assertion leaves only this helper; the calling test goes on.
            ASSERT_GE(h, 1) << n;
            EXPECT_LE(s + h - 1, rival_day_last(s)) << p << " " << s;
            for (int t = s + 1; t < s + h; ++t)
                EXPECT_EQ(g->programme[t], PROGRAMME_CONTINUATION) << p << " " << t;
            // A continuation right after the block would make it look longer than its programme.
            // The test stops at the day's end, which also keeps the index within slot 14.
            if (s + h <= rival_day_last(s)) {
                EXPECT_NE(g->programme[s + h], PROGRAMME_CONTINUATION) << p << " " << s + h;
            }
        }
    }
    // Runs the office step of rival 0 until its plan moves on.
    void run_office()
    {
        set_step(0, STEP_OFFICE);
        // The limit of 40 passes turns a step that never ends into a failure at the last check
        // instead of a hang.
        for (int n = 0; n < 40 && rival_step(0) == STEP_OFFICE; ++n) {
            // Set before each pass, so that the step works for rival 0 whatever an earlier pass
            // left there.
            seg_set_u8(RIVAL_CURRENT, 0);
            rival_office_step();
        }
        seg_set_u8(RIVAL_CURRENT, 0);
        EXPECT_NE(rival_step(0), STEP_OFFICE);
    }
};

TEST_F(RivalSchedule, the_estimate_follows_its_own_rules)
{
    // Programme 0 asks for what the grid holds; another number stands in for the rival's own cell.
    // The expected share is the rival's value over the sum of all three, times that sum or 100,
    // whichever is less: 60 of 120 gives 100 * 60 / 120 = 50, but 20 of 80 gives 80 * 20 / 80 =
    // 20.
    struct Case {
        const char *what;
        std::function<void()> setup;
        int slot, programme;
        i32 share;
    } cases[] = {
        {"cap 100, not the engine's 95", [] {}, 3, 0, 100 * 60 / 120},
        {"players out of the game count", [] { player_record(3)->out_of_game = 1; }, 3, 0, 50},
        {"a trend the rival knows",
         [] {
             // Film 1 is of genre 1, so a known trend of 20 lifts its value by twice that, from 60
             // to 100, and the sum from 120 to 160.
             seg_set_i16(TREND_TABLE, 1);
             seg_set_i16(TREND_TABLE + 2, 20);
             seg_set_i16(RIVAL_KNOWN_TRENDS, 1);
         },
         3, 0, 100 * 100 / 160},
        {"a trend it does not know",
         [] {
             // The same trend without the entry in RIVAL_KNOWN_TRENDS leaves the value at 60.
             seg_set_i16(TREND_TABLE, 1);
             seg_set_i16(TREND_TABLE + 2, 20);
         },
         3, 0, 50},
        {"its own adult film early", [] { film_record(1)->status_flags |= FILM_ADULT; }, 3, 0, 0},
        {"another's adult film counts", [] { film_record(3)->status_flags |= FILM_ADULT; }, 3, 0, 50},
        {"news decayed by the hours ahead",
         [] { seg_set_i8(NEWS_VALUE + 2, 50); },  // 50, 42, 35, 29 → 29 / 5 = 5
         3, 0, 100 * 65 / 125},
        {"no news part tomorrow",
         [] {
             seg_set_i8(NEWS_VALUE + 2, 50);
             for (int p = 1; p <= 3; ++p) {
                 // Slot 10 is tomorrow's third slot. The same films stand there, so only the
                 // missing news separates the 50 from the case before.
                 schedule_grid(p)->programme[10] = schedule_grid(p)->programme[3];
                 schedule_grid(p)->programme[3] = 0;
             }
         },
         10, 0, 50},
        {"a given programme replaces the cell",
         [this] { film(4, 4, 20); },
         3, 4, 80 * 20 / 80},
        {"an episode of 0 has no value",
         [] {
             SeriesRecord *r = series_record(1);
             r->category = 1;
             r->length = 1;
             r->episode_count = 3;
             // Episode 0 gets a high value on purpose: an estimate that read it would not come out
             // as 0.
             r->episodes[0].topicality = 90;
             r->next_episode = 0;
         },
         3, 1001, 0},
        {"the series divisor counts from the day's first slot",
         [] {
             SeriesRecord *r = series_record(1);
             r->category = 1;
             r->length = 1;
             r->episode_count = 3;
             r->episodes[1].topicality = 90;
             r->next_episode = 1;
             // With the series already in slots 1 and 2, slot 3 would be its third showing: 90 / 3
             // = 30, and the sum is 30 + 40 + 20 = 90.
             schedule_grid(2)->programme[1] = 1001;
             schedule_grid(2)->programme[2] = 1001;
         },
         3, 1001, 90 * 30 / 90},
    };
    for (const Case &c : cases) {
        // The cases change flags, trends and grids, which must not reach the next case.
        SetUp();
        three_films();
        c.setup();
        EXPECT_EQ(rival_estimate_audience(c.slot, c.programme, ESTIMATE_SHARE), c.share) << c.what;
        // The viewers follow from the share after rounding down: a share of 52 gives 52 * 1000 /
        // 100 = 520 times VIEWERS_PER_REACH.
        EXPECT_EQ(rival_estimate_audience(c.slot, c.programme, ESTIMATE_VIEWERS),
                  (i32)c.share * 1000 / 100 * VIEWERS_PER_REACH)
            << c.what;
    }
}

TEST_F(RivalSchedule, on_air_the_estimate_is_the_engines_and_ranks_ignore_adult_flags)
{
    three_films();
    set_time(20, 10);  // slot 3, its programme on air
    // Figures no estimate would give here, so a match shows that they were read from the audience
    // record.
    audience_record(2)->share = 17;
    audience_record(2)->viewers = 123456;
    EXPECT_EQ(rival_estimate_audience(3, 0, ESTIMATE_SHARE), 17);
    EXPECT_EQ(rival_estimate_audience(3, 0, ESTIMATE_VIEWERS), 123456);
    EXPECT_EQ(rival_estimate_audience(3, 1, ESTIMATE_SHARE), 50);  // a candidate is estimated
    // At minute 4 the slot's programme is not on air yet, so the record is passed over and the
    // share is 60 of 120 again.
    set_time(20, 4);
    EXPECT_EQ(rival_estimate_audience(3, 0, ESTIMATE_SHARE), 50);
    EXPECT_EQ(rival_estimate_audience(3, 0, ESTIMATE_RANK), 1);
    film_record(3)->status_flags |= FILM_ADULT;
    // The human's film now has 90 against the rival's 60, which puts the rival second.
    film(3, 3, 90);
    EXPECT_EQ(rival_estimate_audience(3, 0, ESTIMATE_RANK), 2);
    player_record(1)->out_of_game = 1;
    EXPECT_EQ(rival_estimate_audience(3, 0, ESTIMATE_RANK), 1);
    player_record(1)->out_of_game = 0;
    // With player 3 out, the rival trails the human in a field of two, and the last place is still
    // given as 3, not 2.
    player_record(3)->out_of_game = 1;
    EXPECT_EQ(rival_estimate_audience(3, 0, ESTIMATE_RANK), 3);  // second of two
    EXPECT_EQ(rival_estimate_audience(5, 0, ESTIMATE_RANK), 3);  // nothing on anywhere
}

TEST_F(RivalSchedule, the_current_slot_stays_open_through_minute_five)
{
    // Slot 3 begins at 20:00, and minute 5 is the last in which it can still be planned. Before
    // the evening begins, the answer is slot 1.
    set_time(20, 5);
    EXPECT_EQ(rival_first_open_slot(), 3);
    set_time(20, 6);
    EXPECT_EQ(rival_first_open_slot(), 4);
    set_time(17, 30);
    EXPECT_EQ(rival_first_open_slot(), 1);
}

TEST_F(RivalSchedule, two_hour_films_never_start_in_the_last_hour_of_a_day)
{
    const int SHELVES[] = {1, 2, 3, 4, 5, 6, 8, 9};
    // Eight films for six possible starts, so the empty cells at the end of each day do not come
    // from a lack of films.
    for (int i = 0; i < 8; ++i) {
        film(10 + i, (u8)SHELVES[i], 50, 2);
        shelve(2, SHELVES[i], (i16)(10 + i));
    }
    run_office();
    const ScheduleGrid *g = schedule_grid(2);
    EXPECT_EQ(g->programme[7], 0);
    EXPECT_EQ(g->programme[14], 0);
    for (int s : {1, 3, 5, 8, 10, 12})
        EXPECT_TRUE(programme_is_film(g->programme[s])) << s;
    // The two empty cells have a free run of 1: no two-hour film survives there.
    EXPECT_EQ(rival_free_run(2, 7), 1);
    expect_grid_sound(2);
}

TEST_F(RivalSchedule, a_series_is_planned_once_a_day)
{
    SeriesRecord *r = series_record(2);
    r->category = 2;
    r->length = 1;
    r->episode_count = 10;
    r->next_episode = 2;  // the prediction shows episode 1 first
    // At 80 against the film's 40 the series is the stronger choice for every slot, so only the
    // once-a-day rule can keep it out of the others.
    for (int e = 1; e <= 10; ++e)
        r->episodes[e].topicality = 80;
    r->owner = 2;
    shelve(2, SHELF_SERIES, 2);
    film(20, 1, 40, 1);
    shelve(2, 1, 20);
    run_office();
    int today = 0, tomorrow = 0;
    // Programme 1002 is series 2. The comparison adds 1 to the counter of the day the slot belongs
    // to.
    for (int s = 1; s <= 14; ++s)
        (s <= 7 ? today : tomorrow) += schedule_grid(2)->programme[s] == 1002;
    EXPECT_EQ(today, 1);
    EXPECT_EQ(tomorrow, 1);
    expect_grid_sound(2);
}

TEST_F(RivalSchedule, the_first_survivor_is_placed_when_none_passes)
{
    film(30, 1, 10, 1);
    film(31, 2, 90, 1);
    shelve(2, 1, 30);
    shelve(2, 2, 31);
    seg_set_u8(RIVAL_CURRENT, 0);
    rival_plan_programme();
    EXPECT_EQ(schedule_grid(2)->programme[1], 31);  // the better one wins when both pass
    // Takes the first plan back, cell, marks and counters, so that the second call fills slot 1
    // again.
    schedule_grid(2)->programme[1] = 0;
    schedule_mark_planned();
    rival_set_counter(0, 0);
    seg_set_u8(rival_odd_blocks_at(0, 2), 0);
    // No audience reaches this minimum, so both films fail and the order of the shelves decides:
    // film 30 comes first, although film 31 is worth nine times as much.
    rival_advert_need(2)->min_viewers = 1000000000;
    rival_plan_programme();
    EXPECT_EQ(schedule_grid(2)->programme[1], 30);
}

TEST_F(RivalSchedule, polishing_aims_at_a_better_rank_above_difficulty_one)
{
    film(40, 1, 10, 1);
    film(41, 2, 90, 1);
    film(42, 3, 50, 1);
    shelve(2, 1, 40);
    shelve(2, 2, 41);
    schedule_grid(2)->programme[4] = 40;
    film(43, 4, 30, 1);
    // The slot stands at 50 for the human, 30 for player 3 and 10 for the rival; film 41 with 90
    // would take it from third to first.
    schedule_grid(1)->programme[4] = 42;
    schedule_grid(3)->programme[4] = 43;  // the rival ranks third
    schedule_mark_planned();
    rival_set_substate(0, 4);
    game_var_set(GAME_VAR_DIFFICULTY, 1);
    rival_polish_schedule();
    EXPECT_EQ(schedule_grid(2)->programme[4], 40);
    game_var_set(GAME_VAR_DIFFICULTY, 2);
    rival_polish_schedule();
    EXPECT_EQ(schedule_grid(2)->programme[4], 41);
    expect_grid_sound(2);
}

}  // namespace

namespace {

TEST_F(RivalSchedule, live_shows_go_to_their_hour_only_while_it_is_open_and_fits)
{
    // Live day 1 with slot 3 means cell 3, and live day 2 means cell 3 + 7 = 10. At 21:00 slot 3,
    // which began at 20:00, is gone. Two hours from slot 7 would need a cell of the next day.
    struct Case {
        i16 hour, live_day, live_slot;
        u8 length;
        int cell;  // where it stands afterwards, 0 = not placed
    } cases[] = {
        {17, 1, 3, 1, 3},   // today
        {17, 2, 3, 1, 10},  // tomorrow
        {21, 1, 3, 1, 0},   // its hour is past
        {17, 1, 7, 2, 0},   // it would run past 1 AM
        {17, 3, 3, 1, 0},   // another day
    };
    for (const Case &c : cases) {
        SetUp();
        set_time(c.hour, 0);
        FilmRecord *f = film(29, GENRE_LIVE, 50, c.length);
        f->live_day = c.live_day;
        f->live_slot = c.live_slot;
        shelve(2, GENRE_LIVE, 29);
        schedule_grid(2)->programme[c.cell == 0 ? 3 : c.cell] = 0;
        rival_schedule_live_shows();
        int found = 0;
        for (int s = 1; s <= 14; ++s)
            if (schedule_grid(2)->programme[s] == 29)
                found = s;
        EXPECT_EQ(found, c.cell) << c.hour << " " << c.live_day << " " << c.live_slot;
        EXPECT_EQ(seg_i16(WINDOW_STACK_COUNT), 0) << "no warning box for a rival's live show";
    }
}

}  // namespace

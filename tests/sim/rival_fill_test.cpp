// The rival's planning rules one at a time with tiny libraries: the slot filling's rejections by
// odd blocks, yesterday's topicality and the short items left, its choice and early stop, the
// office's contract walk, programmes for a contract, the repair and the rank-1 polishing; and
// the estimate's news decay, hour factor and 16-bit demand product.
#include "sim/planner.h"
#include "sim/rival_measure.h"
#include "sim/rival_estimate.h"
#include "sim/rival_office.h"
#include "sim/rival_polish.h"
#include "sim/schedule.h"

#include "rival_fixture.h"

#include <functional>

namespace {

class RivalFill : public RivalState {
protected:
    void SetUp() override
    {
        RivalState::SetUp();
        full_demand();
        for (int s = 0; s < 8; ++s)
            seg_set_u8(NEWS_HOUR_FACTOR + (u32)s, 100);
        seg_set_i16(GAME_DAY, 3);
        seg_set_i16(RIVAL_YESTERDAY_TOPICALITY + 4, 30);
        seg_set_u8(RIVAL_CURRENT, 0);
    }
    // Film f on shelf 1 of player 2: genre 1, the topicality and length given.
    FilmRecord *own_film(int f, i8 t, u8 length = 1)
    {
        FilmRecord *r = film(f, 1, t, length);
        shelve(2, 1 + library_shelves(2)->count[1] / SHELF_SLOTS, (i16)f);
        return r;
    }
    // What the filling puts into slot a of player 2 in one call.
    i16 fill(int a)
    {
        rival_set_counter(0, (i16)a);
        rival_plan_programme();
        return schedule_grid(2)->programme[a];
    }
};

TEST_F(RivalFill, the_filling_rejects_by_odd_blocks_topicality_and_short_items)
{
    // Yesterday's topicality is 30; the day's odd blocks so far are u.
    struct Case {
        const char *name;
        u8 odd_blocks;
        std::function<void()> setup;
        int slot;
        bool placed;
    } cases[] = {
        {"no odd block yet: a film below yesterday's topicality", 0, [this] { own_film(20, 29); }, 1, false},
        {"no odd block yet: a film at it", 0, [this] { own_film(20, 30); }, 1, true},
        {"no odd block yet: a series below it is still taken", 0,
         [this] {
             SeriesRecord *r = series_record(3);
             r->category = 1;
             r->length = 1;
             r->episode_count = 5;
             r->next_episode = 1;
             for (int e = 1; e <= 5; ++e)
                 r->episodes[e].topicality = 10;
             shelve(2, SHELF_SERIES, 3);
         },
         1, true},
        {"an even length is never tested", 0, [this] { own_film(20, 5, 2); }, 1, true},
        {"an odd count: below yesterday's topicality", 1,
         [this] {
             for (int f = 20; f < 25; ++f)
                 own_film(f, 29);
         },
         1, false},
        {"an odd count, empty hours left and three short items", 1,
         [this] {
             for (int f = 20; f < 23; ++f)
                 own_film(f, 40);
         },
         1, false},
        {"an odd count, empty hours left and four short items", 1,
         [this] {
             for (int f = 20; f < 24; ++f)
                 own_film(f, 40);
         },
         1, true},
        {"an odd count, the block fills the day's last empty hour", 1,
         [this] {
             own_film(20, 40);
             for (int s = 1; s <= 7; ++s)
                 if (s != 4)
                     schedule_grid(2)->programme[s] = 9;
             film(9, 2, 10, 1);
         },
         4, true},
        {"an even count: no further test", 2, [this] { own_film(20, 5); }, 1, true},
        {"a scheduled film in the first open slot", 2,
         [this] { own_film(20, 40)->status_flags |= FILM_SCHEDULED; }, 1, true},
        {"a scheduled film in a later slot", 2,
         [this] { own_film(20, 40)->status_flags |= FILM_SCHEDULED; }, 3, false},
        {"an adult film in a later early slot", 2,
         [this] { own_film(20, 40)->status_flags |= FILM_ADULT; }, 3, false},
        {"an adult film in the late hours", 2,
         [this] { own_film(20, 40)->status_flags |= FILM_ADULT; }, 4, true},
    };
    for (const Case &c : cases) {
        SetUp();
        seg_set_u8(rival_odd_blocks_at(0, 2), c.odd_blocks);
        c.setup();
        i16 got = fill(c.slot);
        EXPECT_EQ(got != 0, c.placed) << c.name << " (placed " << got << ")";
    }

    // An adult film in the first open slot passes: only later slots reject it.
    SetUp();
    set_time(18, 10);   // the first open slot is 2
    own_film(20, 40)->status_flags |= FILM_ADULT;
    EXPECT_EQ(fill(2), 20);
}

TEST_F(RivalFill, an_equal_candidate_takes_over_and_one_filling_the_run_ends_the_search)
{
    // A free day: the second of two equal films becomes the best.
    own_film(20, 40);
    own_film(21, 40);
    EXPECT_EQ(fill(1), 21);
    EXPECT_EQ(seg_u8(rival_odd_blocks_at(0, 2)), 1) << "a one-hour block is odd";

    // A film as long as the free run is placed as soon as it passes: a later equal one is not
    // looked at.
    SetUp();
    seg_set_u8(rival_odd_blocks_at(0, 2), 2);
    own_film(20, 40);
    own_film(21, 40, 7);
    own_film(22, 40);
    EXPECT_EQ(fill(1), 21);
    EXPECT_EQ(seg_u8(rival_odd_blocks_at(0, 2)), 3);

    // Tomorrow's odd blocks are counted apart.
    SetUp();
    seg_set_u8(rival_odd_blocks_at(0, 2), 2);
    own_film(20, 40);
    EXPECT_EQ(fill(9), 20);
    EXPECT_EQ(seg_u8(rival_odd_blocks_at(0, 2)), 2);
    EXPECT_EQ(seg_u8(rival_odd_blocks_at(1, 2)), 1);
}

TEST_F(RivalFill, the_office_plans_for_a_contract_only_when_its_level_asks_for_viewers)
{
    for (u8 level : {1, 2}) {
        SetUp();
        film(9, 2, 10, 1);
        schedule_grid(2)->programme[1] = 9;   // the first open slot is planned
        own_film(20, 50);
        AdContract *k = ad_contract(5);
        k->level = level;
        k->spots = 4;
        k->days = 2;
        contract_list_entry(2, 1)->contract = 5;
        contract_list_entry(2, 1)->deadline_day = 4;
        seg_set_i16(CONTRACT_COUNTS + 4, 1);
        rival_reset_spot_counter(0);
        set_step(0, STEP_OFFICE);
        rival_office_step();
        EXPECT_NE(rival_step(0), STEP_OFFICE) << "one contract: the walk ends";
        bool planned = film_record(20)->status_flags & FILM_SCHEDULED;
        EXPECT_EQ(planned, level == 2) << "level " << (int)level;
    }
}

TEST_F(RivalFill, programmes_for_a_contract_come_only_from_shelves_it_accepts)
{
    // Contract 5 excludes genre 1: shelf 1 (films of genre 1) is not used, shelf 2 is.
    own_film(20, 50);
    film(30, 2, 50, 1);
    shelve(2, 2, 30);
    AdContract *k = ad_contract(5);
    k->level = 2;
    k->spots = 1;
    k->days = 2;
    k->targets[0] = -1;
    contract_list_entry(2, 1)->contract = 5;
    contract_list_entry(2, 1)->deadline_day = 4;
    seg_set_i16(CONTRACT_COUNTS + 4, 1);
    rival_reset_spot_counter(0);
    rival_place_for_contract(0, 1);
    EXPECT_FALSE(film_record(20)->status_flags & FILM_SCHEDULED);
    EXPECT_TRUE(film_record(30)->status_flags & FILM_SCHEDULED);
    EXPECT_EQ(rival_spot_counter_of(2, 0)->placed_total, 1);
}

TEST_F(RivalFill, the_repair_replaces_a_weak_film_only_by_a_more_topical_one_after_the_first_open_slot)
{
    struct Case {
        int slot;
        i8 replacement;
        bool replaced;
    } cases[] = {{2, 31, true}, {2, 30, false}, {1, 31, false}};
    for (const Case &c : cases) {
        SetUp();
        own_film(20, 10);
        own_film(21, c.replacement);
        schedule_grid(2)->programme[c.slot] = 20;
        schedule_mark_planned();
        rival_repair_slots();
        EXPECT_EQ(schedule_grid(2)->programme[c.slot], c.replaced ? 21 : 20)
            << "slot " << c.slot << " topicality " << (int)c.replacement;
    }
}

TEST_F(RivalFill, difficulty_three_polishes_on_to_the_first_rank)
{
    // In slot 3 the rival's film (30) runs second to player 3's (50); film 41 (60) would lead,
    // film 42 (40) would still be second.
    struct Case {
        i16 difficulty;
        i16 candidate;
        i16 after;
    } cases[] = {{2, 41, 40}, {3, 41, 41}, {3, 42, 40}};
    for (const Case &c : cases) {
        SetUp();
        game_var_set(GAME_VAR_DIFFICULTY, c.difficulty);
        own_film(40, 30);
        film(41, 2, 60, 1);
        film(42, 2, 40, 1);
        shelve(2, 2, c.candidate);
        film(43, 3, 50, 1);
        film(44, 4, 10, 1);
        schedule_grid(2)->programme[3] = 40;
        schedule_grid(3)->programme[3] = 43;
        schedule_grid(1)->programme[3] = 44;
        schedule_mark_planned();
        rival_set_substate(0, 3);
        rival_polish_schedule();
        EXPECT_EQ(schedule_grid(2)->programme[3], c.after)
            << "difficulty " << c.difficulty << " candidate " << c.candidate;
    }
}

TEST_F(RivalFill, the_estimates_news_part_decays_by_the_hour_and_demand_wraps_in_16_bits)
{
    // At 17:00 slot 3 shows the rival's film (60) against 40 and 20.
    struct Case {
        const char *what;
        std::function<void()> setup;
        i32 share;
    } cases[] = {
        // 100 decays three hours to 85, 72, 61: 61 / 5 = 12 on top of 60.
        {"news three hours ahead", [] { seg_set_i8(NEWS_VALUE + 2, 100); }, 100 * 72 / 132},
        // The hour factor of 50 % halves it: 30 / 5 = 6.
        {"the hour factor", [] {
             seg_set_i8(NEWS_VALUE + 2, 100);
             seg_set_u8(NEWS_HOUR_FACTOR + 3, 50);
         }, 100 * 66 / 126},
        // A known trend of 3.0 makes 180; demand 250 makes 180 x 250 = 45,000, read as -20,536
        // in 16 bits: -205, against 40 and 20 a total of -145 that leaves the share at -205.
        {"the demand product in 16 bits", [] {
             seg_set_i16(TREND_TABLE, 1);
             seg_set_i16(TREND_TABLE + 2, 30);
             seg_set_i16(RIVAL_KNOWN_TRENDS, 1);
             seg_set_u8(GENRE_DEMAND + 8 * 1 + 3, 250);
         }, -205},
    };
    for (const Case &c : cases) {
        SetUp();
        film(1, 1, 60);
        film(2, 2, 40);
        film(3, 3, 20);
        schedule_grid(2)->programme[3] = 1;
        schedule_grid(3)->programme[3] = 2;
        schedule_grid(1)->programme[3] = 3;
        c.setup();
        EXPECT_EQ(rival_estimate_audience(3, 0, ESTIMATE_SHARE), c.share) << c.what;
    }
}

TEST_F(RivalFill, the_library_measures_count_films_and_series_alike)
{
    own_film(20, 40, 2);
    own_film(21, 60, 3);
    SeriesRecord *r = series_record(3);
    r->length = 1;
    r->episode_count = 4;
    for (int e = 1; e <= 4; ++e)
        r->episodes[e].topicality = (i8)(10 * e);   // average 25
    shelve(2, SHELF_SERIES, 3);
    EXPECT_EQ(rival_series_topicality(3), 25);
    EXPECT_EQ(rival_series_topicality(1003), 25);
    EXPECT_EQ(rival_library_topicality(2), (40 + 60 + 25) / 3);
    EXPECT_EQ(rival_library_hours(2), 2 + 3 + 1) << "a series counts its episode length";
    EXPECT_EQ(rival_library_topicality(3), 0) << "an empty library";
}

}  // namespace

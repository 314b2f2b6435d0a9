// The planner rules: placement with its refusals in order, the removal of displaced blocks, the
// grid's shape under any sequence of operations, block clearing, episode and spot texts.
#include "sim/planner_fixture.h"
#include "sim/schedule.h"

#include <random>

namespace {

// Checks the planner by calling its rules on one player's grid and reading back the cells, the
// return values and any warning on the screen. A programme occupies its first cell with its number
// and the following hours with continuation marks; cells 1 to 7 are today and 8 to 14 tomorrow.
// The table cases try the limits of time and length, the single tests cover displacement,
// clearing, adverts, episodes and spots, and a long random run checks that no mixture of
// operations leaves a broken block.
struct PlaceCase {
    const char *name;
    i16 hour, minute;
    int slot;
    u8 length;
    i16 placed;
    const char *warning;
};

// Films 1..3 of 1, 2 and 3 hours on shelf 1 of the human.
class Placement : public PlannerState {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it allocates the film records that film() writes to.
        PlannerState::SetUp();
        for (int k = 0; k < 3; ++k) {
            // The film at place k has number and length k + 1, so the tests can use a length to
            // choose the place and to know the number expected in the grid.
            film(k + 1, (u8)(k + 1));
            shelve(1, 1, k, (i16)(k + 1));
        }
    }
    i16 place(int k, int s) { return schedule_place_programme(k, 1, s, 1); }
};

TEST_F(Placement, refusals_come_in_order_and_leave_the_grid_unchanged)
{
    // Slot 2 is 19:00. A block may not pass 7 today or 14 tomorrow: three hours at 5 end at 7, at
    // 6 they would reach 8, and at 13 they would reach 15.
    const PlaceCase cases[] = {
        {"minute 5 of the current slot still takes it", 19, 5, 2, 1, 1, ""},
        {"minute 6 of the current slot is on the air", 19, 6, 2, 1, 0, "SHOWN"},
        {"minute 55 of the current slot is over", 19, 55, 2, 1, 0, "OVER"},
        {"an earlier slot is over", 20, 0, 2, 1, 0, "OVER"},
        {"a later slot is open", 19, 30, 3, 1, 1, ""},
        {"three hours at slot 6 pass 1 AM", 18, 0, 6, 3, 0, "ONEAM"},
        {"three hours at slot 5 fill 5..7", 18, 0, 5, 3, 1, ""},
        {"three hours at tomorrow's 13 pass 1 AM", 18, 0, 13, 3, 0, "ONEAM"},
        {"tomorrow's slot 8 is open late at night", 0, 58, 8, 1, 1, ""},
    };
    for (const PlaceCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Without an empty grid a programme from an earlier case could change the result of this
        // one.
        std::memset(grid(), 0, sizeof(ScheduleGrid));
        at(c.hour, c.minute);
        ScheduleGrid before = *grid();
        EXPECT_EQ(place(c.length - 1, c.slot), c.placed);
        // Reading the warning also closes its popup, so the next case cannot read it again.
        EXPECT_EQ(take_warning(), c.warning);
        if (c.placed) {
            EXPECT_EQ(grid()->programme[c.slot], c.length);
            for (int t = c.slot + 1; t < c.slot + c.length; ++t)
                EXPECT_EQ(grid()->programme[t], PROGRAMME_CONTINUATION);
        } else {
            // The whole grid is compared, so a refusal that had already cleared or written a cell
            // would be caught.
            EXPECT_EQ(std::memcmp(&before, grid(), sizeof before), 0);
        }
    }
}

TEST_F(Placement, a_continuation_cell_refuses_silently)
{
    // Film 2 fills cells 3 and 4, which makes 4 a continuation.
    ASSERT_EQ(place(1, 3), 1);
    EXPECT_EQ(place(0, 4), 0);
    EXPECT_EQ(take_warning(), "");
    EXPECT_EQ(grid()->programme[4], PROGRAMME_CONTINUATION);
}

TEST_F(Placement, a_short_film_on_the_head_of_a_long_one_clears_all_its_cells)
{
    ASSERT_EQ(place(2, 2), 1);
    // An episode number left inside the old block must go with it; otherwise the next programme
    // placed there would inherit it.
    grid()->episode[3] = 7;
    ASSERT_EQ(place(0, 2), 1);
    EXPECT_EQ(grid()->programme[2], 1);
    EXPECT_EQ(grid()->programme[3], 0);
    EXPECT_EQ(grid()->programme[4], 0);
    EXPECT_EQ(grid()->episode[3], 0);
}

TEST_F(Placement, blocks_starting_inside_the_new_one_go_with_their_whole_length)
{
    ASSERT_EQ(place(0, 2), 1);  // film 1 at 2
    ASSERT_EQ(place(2, 3), 1);  // film 3 at 3..5
    ASSERT_EQ(place(1, 2), 1);  // film 2 at 2..3 removes both, also cells 4 and 5
    const i16 want[8] = {0, 0, 2, PROGRAMME_CONTINUATION, 0, 0, 0, 0};
    for (int s = 1; s <= 7; ++s)
        EXPECT_EQ(grid()->programme[s], want[s]) << "slot " << s;
}

TEST_F(Placement, live_films_only_on_their_day_and_hour)
{
    FilmRecord *live = film(10, 1, GENRE_LIVE);
    live->live_slot = 3;                   // 20:00
    // The fixture's day is 3, so day 4 is tomorrow, and its 20:00 is slot 3 + 7 = 10.
    live->live_day = 4;                    // tomorrow
    shelve(1, 7, 0, 10);
    EXPECT_EQ(schedule_place_programme(0, 7, 11, 1), 0);  // tomorrow's 21:00
    EXPECT_EQ(take_warning(), "");
    EXPECT_EQ(schedule_place_programme(0, 7, 3, 1), 0);   // today's 20:00
    EXPECT_EQ(schedule_place_programme(0, 7, 10, 1), 1);  // tomorrow's 20:00
    // Six hours from slot 12 would end at 17, past 14. The warning shows that the length is tested
    // before the live hour, which refuses without a word.
    live->length = 6;
    EXPECT_EQ(schedule_place_programme(0, 7, 12, 1), 0);  // wrong hour and past 1 AM
    EXPECT_EQ(take_warning(), "ONEAM");
}

TEST_F(Placement, every_call_recomputes_the_scheduled_flags)
{
    ASSERT_EQ(place(0, 3), 1);
    EXPECT_TRUE(film_record(1)->status_flags & FILM_SCHEDULED);
    // Set by hand for a film that is not in the grid. Even a refused call has to rebuild the flags
    // from the grid and so remove it.
    film_record(2)->status_flags |= FILM_SCHEDULED;
    EXPECT_EQ(place(1, 1), 0);  // refused: slot 1 is over at 19:00
    EXPECT_FALSE(film_record(2)->status_flags & FILM_SCHEDULED);
}

TEST_F(Placement, an_empty_place_or_a_number_without_record_places_nothing)
{
    EXPECT_EQ(place(3, 3), 0);
    library_shelves(1)->items[1][3] = 250;
    EXPECT_EQ(place(3, 3), 0);
    EXPECT_EQ(grid()->programme[3], 0);
}

// Each continuation cell lies under a start whose length covers it; no block passes from
// cell 7 to 8 or beyond 14.
void expect_grid_sound(const ScheduleGrid *g)
{
    for (int s = 1; s <= SLOT_LAST_TOMORROW; ++s) {
        if (g->programme[s] != PROGRAMME_CONTINUATION)
            continue;
        // Walks back to the cell that should hold the programme; the walk stops at 1 even if that
        // is a continuation too, and the next check then reports it.
        int b = s;
        while (b > 1 && g->programme[b] == PROGRAMME_CONTINUATION)
            --b;
        ASSERT_TRUE(programme_exists(g->programme[b])) << "orphan continuation at " << s;
        // A start at 2 with three hours covers 2, 3 and 4, so a continuation at 5 fails.
        ASSERT_LT(s, b + planner_programme_hours(g->programme[b])) << "cell " << s;
        // Start and cell must lie on the same side of the line between 7 and 8.
        ASSERT_EQ(b <= SLOT_LAST_BROADCAST, s <= SLOT_LAST_BROADCAST) << "crosses midnight";
    }
}

TEST_F(Placement, the_grid_stays_sound_under_random_operations)
{
    // Films 4 to 8 last 1 to 5 hours; shelf 2 takes 5 to 8, so blocks of 2 to 5 hours meet the
    // shorter ones of shelf 1.
    for (int f = 4; f <= 8; ++f)
        film(f, (u8)(f - 3));
    for (int k = 0; k < 4; ++k)
        shelve(1, 2, k, (i16)(5 + k));
    series(3, 2);
    shelve(1, SHELF_SERIES, 0, 1003);
    // The fixed seed repeats the same sequence on each run, so a failing step can be reproduced.
    std::mt19937 gen(12345);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
    for (int step = 0; step < 3000; ++step) {
        // The hours run from 17 to 23 and on to 0 and 1, so the current slot moves across
        // midnight.
        at((i16)((17 + pick(0, 8)) % 24), (i16)pick(0, 59));
        int s = pick(1, 14);
        switch (pick(0, 3)) {
        // Place 3 of shelf 1 is empty, so this case also tries placing nothing.
        case 0: schedule_place_programme(pick(0, 3), 1, s, 1); break;
        case 1: schedule_place_programme(pick(0, 3), 2, s, 1); break;
        case 2: schedule_place_programme(0, SHELF_SERIES, s, 1); break;
        default: schedule_clear_block(1, s); break;
        }
        // Closes any popup before the next operation; the text does not matter here.
        take_warning();
        expect_grid_sound(grid());
        if (HasFatalFailure())
            return;
    }
}

TEST_F(PlannerState, clearing_a_block_walks_back_to_its_first_cell)
{
    film(1, 3);
    grid()->programme[4] = 1;
    grid()->programme[5] = grid()->programme[6] = PROGRAMME_CONTINUATION;
    grid()->programme[7] = 2;
    // The result is the first cell after the block, here 7, whose programme has to stay.
    EXPECT_EQ(schedule_clear_block(1, 6), 7);
    for (int s = 4; s <= 6; ++s)
        EXPECT_EQ(grid()->programme[s], 0);
    EXPECT_EQ(grid()->programme[7], 2);
}

TEST_F(PlannerState, walks_over_continuations_stay_inside_the_grid)
{
    // A continuation with no start above it: the walk back stops at cell 1 instead of reading
    // below the grid, and the walks forward stop at cell 14.
    for (int s = 1; s <= SLOT_LAST_TOMORROW; ++s)
        grid()->programme[s] = PROGRAMME_CONTINUATION;
    // A mark in the unused cell 0: block clearing also empties episode cells, so a walk that went
    // too far would wipe it.
    grid()->episode[0] = 1234;
    // From 3 the walk goes back to 1, clears through 14 and returns 15, one past the grid.
    EXPECT_EQ(schedule_clear_block(1, 3), 15);
    for (int s = 1; s <= SLOT_LAST_TOMORROW; ++s)
        EXPECT_EQ(grid()->programme[s], 0);
    EXPECT_EQ(grid()->episode[0], 1234);
    for (int s = 1; s <= SLOT_LAST_TOMORROW; ++s)
        grid()->programme[s] = PROGRAMME_CONTINUATION;
    // Forward clearing does not walk back, so cell 8 keeps its continuation.
    EXPECT_EQ(schedule_clear_forward(1, 9), 15);
    EXPECT_EQ(grid()->programme[8], PROGRAMME_CONTINUATION);
    EXPECT_EQ(grid()->episode[0], 1234);
}

TEST_F(PlannerState, clear_forward_leaves_episode_cells)
{
    grid()->programme[2] = 1001;
    grid()->episode[2] = 4;
    grid()->programme[3] = PROGRAMME_CONTINUATION;
    grid()->programme[4] = 7;
    // Cells 2 and 3 are emptied and 4 is returned. Unlike schedule_clear_block, this leaves the
    // episode number to the caller.
    EXPECT_EQ(schedule_clear_forward(1, 2), 4);
    EXPECT_EQ(grid()->programme[2], 0);
    EXPECT_EQ(grid()->programme[3], 0);
    EXPECT_EQ(grid()->programme[4], 7);
    EXPECT_EQ(grid()->episode[2], 4);
}

TEST_F(PlannerState, adverts_come_from_the_contract_list)
{
    contract_list_entry(1, 3)->contract = 17;
    // The index counts from 0 and the list entries from 1: index 2 is entry 3.
    EXPECT_EQ(schedule_place_advert(2, 5, 1), 1);
    EXPECT_EQ(grid()->advert[5], 17);
    // A refusal must not erase the advert already in the cell.
    EXPECT_EQ(schedule_place_advert(3, 5, 1), 0);  // empty entry
    EXPECT_EQ(grid()->advert[5], 17);
    // Index 10 (a contract that is no longer listed) would name the next player's first entry.
    contract_list_entry(2, 1)->contract = 9;
    EXPECT_EQ(schedule_place_advert(10, 6, 1), 0);
    EXPECT_EQ(grid()->advert[6], 0);
}

TEST_F(PlannerState, episodes_count_on_from_the_next_and_wrap_past_the_last_produced)
{
    SeriesRecord *r = series(4);
    for (int e = 1; e <= 4; ++e)
        r->episodes[e].flags = 1;
    r->next_episode = 3;
    grid()->programme[2] = grid()->programme[5] = 1004;
    // The prediction is the next episode plus the earlier cells of the same series: 3 at slot 2, 4
    // at slot 5. Slot 6 would be 5, past the last of four, and starts again at 1.
    EXPECT_EQ(schedule_predict_episode(1, 4, 2), 3);
    EXPECT_EQ(schedule_predict_episode(1, 4, 5), 4);
    grid()->programme[6] = 1004;
    EXPECT_EQ(schedule_predict_episode(1, 4, 6), 1);
    grid()->episode[5] = 4;  // a fixed episode does not count
    EXPECT_EQ(schedule_predict_episode(1, 4, 6), 4);
    // A next episode of 0 counts as 1, and the prediction writes that back to the record.
    r->next_episode = 0;
    EXPECT_EQ(schedule_predict_episode(1, 4, 2), 1);
    EXPECT_EQ(r->next_episode, 1);
}

TEST_F(PlannerState, spot_ordinals_of_aired_and_planned_cells)
{
    ad_contract(5)->spots = 3;
    contract_list_entry(1, 1)->contract = 5;
    contract_list_entry(1, 1)->spots_aired = 1;
    grid()->advert[2] = ADVERT_COUNTED + 5;
    // One spot aired and no later counted cell: the ordinal is the aired count itself.
    EXPECT_EQ(schedule_spot_ordinal(1, 2), 1);
    // Later counted cells of today take one off; a completing cell sets spots - 1.
    grid()->advert[4] = ADVERT_COUNTED + 5;
    contract_list_entry(1, 1)->spots_aired = 2;
    // Two have aired and cell 4 is the later one, so cell 2 gets 2 - 1 = 1 and cell 4 gets 2.
    EXPECT_EQ(schedule_spot_ordinal(1, 2), 1);
    EXPECT_EQ(schedule_spot_ordinal(1, 4), 2);
    grid()->advert[6] = ADVERT_COMPLETED + 5;
    contract_list_entry(1, 1)->contract = 0;  // completed: no longer listed
    // With the contract off the list, the completed cell 6 supplies the count: 3 spots - 1 = 2 for
    // cell 4, and one less for cell 2.
    EXPECT_EQ(schedule_spot_ordinal(1, 4), 2);
    EXPECT_EQ(schedule_spot_ordinal(1, 2), 1);
}

TEST_F(PlannerState, cell_texts_and_the_error_text_for_numbers_without_record)
{
    auto text = [&](int s) {
        char *t = schedule_cell_text(s, 1);
        // The text belongs to the caller, so it is copied before the handle is freed.
        std::string out = t;
        mem_free(mem_handle(t));
        return out;
    };
    grid()->programme[1] = 0;
    grid()->programme[2] = PROGRAMME_CONTINUATION;
    grid()->programme[3] = 2500;
    grid()->programme[4] = 250;    // a film number past the array
    grid()->programme[5] = 1077;   // a series number past the array
    grid()->programme[6] = 1002;
    // Both episodes are produced and no earlier cell shows the series, so the predicted number is
    // 2.
    series(2)->next_episode = 2;
    series(2)->episodes[1].flags = series(2)->episodes[2].flags = 1;
    EXPECT_EQ(text(1), "");
    EXPECT_EQ(text(2), "");
    EXPECT_EQ(text(3), "Fehler aufgetreten!");
    EXPECT_EQ(text(4), "Fehler aufgetreten!");
    EXPECT_EQ(text(5), "Fehler aufgetreten!");
    EXPECT_NE(text(6).find(":~2:"), std::string::npos) << text(6);
    // An episode fixed in the cell takes the place of the prediction.
    grid()->episode[6] = 1;
    EXPECT_NE(text(6).find(":~1:"), std::string::npos) << text(6);
}

}  // namespace

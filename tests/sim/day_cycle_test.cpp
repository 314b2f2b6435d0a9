// The hour's blocks as the clock steps through a day, the phase table, the clock past 01:00,
// the daily shift of the plan, the automatic planning and the day log.
#include "sim/broadcast.h"
#include "sim/day.h"
#include "sim/schedule.h"

#include "day_fixture.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using DayCycle = DayState;

// Steps from 17:00 and records a block whenever the phase differs after a step, so two blocks run
// in one step would show as one and fail the count. Slot 0 gives none; slots 1 to 7 give three
// each, hence 21.
TEST_F(DayCycle, a_day_stepped_at_30_seconds_rates_21_blocks_in_order)
{
    std::vector<std::pair<int, int>> blocks;  // {slot, block}
    // Read before the first step, so the phase the fixture leaves behind is not counted as a
    // block.
    u8 phase = seg_u8(BROADCAST_PHASE);
    for (i32 t = 0; t < CLOCK_DAY_SECONDS; t += 30) {
        set_clock(t);
        clock_step(0);
        u8 now = seg_u8(BROADCAST_PHASE);
        // A finished hour rests at phase 3 and the next one starts at 1, so consecutive blocks
        // leave different phases and a plain comparison catches each of them.
        if (now != phase)
            blocks.push_back({clock_hour_slot(), now});
        phase = now;
    }
    ASSERT_EQ(blocks.size(), 21u);
    for (int i = 0; i < 21; ++i) {
        // Three blocks share a slot: index 10 gives slot 1 + 10 / 3 = 4 and, below, block 1 + 10 %
        // 3 = 2.
        EXPECT_EQ(blocks[i].first, 1 + i / 3) << i;
        EXPECT_EQ(blocks[i].second, 1 + i % 3) << i;
    }
    // The loop ends short of 01:00, so slot 8 is not reached and the last hour recorded is
    // midnight's.
    EXPECT_EQ(seg_i16(LAST_HOUR_SLOT), 7);
}

// One call of the tick at a minute with a phase: the block it runs (0 none) and the phase after.
TEST_F(DayCycle, each_tick_runs_the_block_the_phase_table_names)
{
    struct Case {
        i16 minute;
        u8 phase;
        u8 phase_after;
        i16 ran;
    } cases[] = {
        {0, 0, 1, 1}, {0, 1, 1, 0}, {0, 2, 1, 1}, {0, 3, 1, 1},      // 0..4: news once
        {20, 0, 1, 1}, {20, 1, 2, 1}, {20, 2, 2, 0}, {20, 3, 1, 1},  // 5..54: news, programme
        {55, 0, 1, 1}, {55, 1, 2, 1}, {55, 2, 3, 1}, {55, 3, 3, 0},  // 55..59: all three
    };
    for (const Case &c : cases) {
        set_time(20, c.minute);
        // Makes the hour an old one. With a different slot here the tick would begin again with
        // the news, and the row {20, 2} would end in phase 1 instead of staying at 2.
        seg_set_i16(LAST_HOUR_SLOT, clock_hour_slot());
        seg_set_u8(BROADCAST_PHASE, c.phase);
        EXPECT_EQ(broadcast_minute_tick(), c.ran) << c.minute << " " << (int)c.phase;
        EXPECT_EQ(seg_u8(BROADCAST_PHASE), c.phase_after) << c.minute << " " << (int)c.phase;
    }
}

TEST_F(DayCycle, a_new_hour_at_minute_20_rates_news_then_programme_and_adverts_wait)
{
    schedule_grid(1)->advert[4] = 7;  // a spot that must not be rated before minute 55
    set_time(20, 55);
    // Slot 3 is 20:00 and phase 3 says all its blocks are done; 21:20 lies in slot 4, so the slot
    // change alone makes the news due again.
    seg_set_i16(LAST_HOUR_SLOT, 3);
    seg_set_u8(BROADCAST_PHASE, 3);
    set_time(21, 20);
    EXPECT_EQ(broadcast_minute_tick(), 1);  // hourly work and the news
    EXPECT_EQ(seg_u8(BROADCAST_PHASE), 1);
    EXPECT_EQ(seg_i16(LAST_HOUR_SLOT), 4);
    EXPECT_EQ(broadcast_minute_tick(), 1);
    EXPECT_EQ(seg_u8(BROADCAST_PHASE), 2);
    // Phase 2 at minute 20 has nothing left to run; the adverts need minute 55.
    EXPECT_EQ(broadcast_minute_tick(), 0);
    EXPECT_EQ(schedule_grid(1)->advert[4], 7);
}

// A stall of the clock from 19:40 (news and programme rated) to 21:20: the new hour rates its
// own news and programme before its adverts at 21:55; the adverts of 19:55 and 20:55 stay unrated.
TEST_F(DayCycle, a_clock_jump_into_a_later_hour_rates_that_hours_blocks_in_order)
{
    // Rating adverts overwrites the cell, so a 7 still standing later shows that the slot was not
    // rated.
    for (int s : {2, 3, 4})
        schedule_grid(1)->advert[s] = 7;
    seg_set_i16(LAST_HOUR_SLOT, 2);
    seg_set_u8(BROADCAST_PHASE, 2);
    set_time(19, 40);
    EXPECT_EQ(broadcast_minute_tick(), 0);
    set_time(21, 20);
    std::vector<int> phases;
    // Two blocks are due, and the two extra ticks show that the phase then holds at 2.
    for (int i = 0; i < 4; ++i) {
        broadcast_minute_tick();
        phases.push_back(seg_u8(BROADCAST_PHASE));
    }
    EXPECT_EQ(phases, (std::vector<int>{1, 2, 2, 2})) << "news, then programme, then nothing";
    EXPECT_EQ(schedule_grid(1)->advert[4], 7) << "no adverts before 21:55";
    set_time(21, 55);
    EXPECT_EQ(broadcast_minute_tick(), 1);
    EXPECT_EQ(seg_u8(BROADCAST_PHASE), 3);
    EXPECT_NE(schedule_grid(1)->advert[4], 7) << "21:55 rates its own adverts";
    EXPECT_EQ(schedule_grid(1)->advert[2], 7);
    EXPECT_EQ(schedule_grid(1)->advert[3], 7);
}

// A stall from 19:56, after that hour's adverts, to 20:57: the new hour still rates its news,
// its programme and its own adverts, in that order.
TEST_F(DayCycle, a_clock_jump_after_the_adverts_into_a_later_hours_minute_55_rates_all_three)
{
    for (int s : {2, 3})
        schedule_grid(1)->advert[s] = 7;
    seg_set_i16(LAST_HOUR_SLOT, 2);
    seg_set_u8(BROADCAST_PHASE, 3);
    set_time(19, 56);
    EXPECT_EQ(broadcast_minute_tick(), 0);
    // Phase 3 in minutes 55 to 59 normally means nothing is due. Here the step from slot 2 to slot
    // 3 restarts the sequence, and each tick then runs one block.
    set_time(20, 57);
    std::vector<int> phases;
    for (int i = 0; i < 4; ++i) {
        broadcast_minute_tick();
        phases.push_back(seg_u8(BROADCAST_PHASE));
    }
    EXPECT_EQ(phases, (std::vector<int>{1, 2, 3, 3})) << "news, programme, adverts, then nothing";
    EXPECT_NE(schedule_grid(1)->advert[3], 7) << "20:55 rates its own adverts";
    EXPECT_EQ(schedule_grid(1)->advert[2], 7);
}

TEST_F(DayCycle, missed_adverts_are_not_rated_and_17_00_rates_nothing)
{
    schedule_grid(1)->advert[2] = 7;
    // Equal to the slot of 20:02, so no new hour is seen; the leftover phase 2 in minutes 0 to 4
    // is what brings on the news.
    seg_set_i16(LAST_HOUR_SLOT, 3);
    seg_set_u8(BROADCAST_PHASE, 2);  // slot 2's adverts never ran
    set_time(20, 2);
    EXPECT_EQ(broadcast_minute_tick(), 1);
    EXPECT_EQ(seg_u8(BROADCAST_PHASE), 1);
    EXPECT_EQ(schedule_grid(1)->advert[2], 7);

    // Minute 30 with phase 0 would run the news in slots 1 to 7; slot 0 has no blocks, so the
    // phase stays put.
    set_time(17, 30);
    seg_set_i16(LAST_HOUR_SLOT, 0);
    seg_set_u8(BROADCAST_PHASE, 0);
    EXPECT_EQ(broadcast_minute_tick(), 0);
    EXPECT_EQ(seg_u8(BROADCAST_PHASE), 0);
}

TEST_F(DayCycle, a_clock_past_32767_seconds_reads_as_01_00_and_rates_no_slot_8)
{
    // As a signed 16-bit value 33000 becomes 33000 - 65536 = -32536, which day_clock_seconds must
    // turn into the end of the day.
    set_clock(33000);
    EXPECT_LT(clock_read(nullptr), 0);  // the 16-bit reading has wrapped
    EXPECT_EQ(day_clock_seconds(), CLOCK_DAY_SECONDS);
    // The last second before 01:00 still fits in 16 bits and must come through unchanged.
    set_clock(28799);
    clock_read(nullptr);
    EXPECT_EQ(day_clock_seconds(), 28799);

    set_time(1, 20);
    // Matches the slot of 01:20, so the result rests on slot 8 having no blocks and not on a
    // change of hour.
    seg_set_i16(LAST_HOUR_SLOT, 8);
    seg_set_u8(BROADCAST_PHASE, 0);
    EXPECT_EQ(broadcast_minute_tick(), 0);
    EXPECT_EQ(seg_u8(BROADCAST_PHASE), 0);
}

TEST_F(DayCycle, hour_slots_and_the_first_open_slots)
{
    // Slots count hours from 17:00 across midnight: 0:30 is 0 + 24 - 17 = 7, and 16:59 wraps to
    // 23. A programme slot closes at minute 5 and an advert slot at minute 55, so 0:30 gives 8 for
    // programmes but 7 for adverts.
    struct Case {
        i16 hour, minute, slot, programme, advert;
    } cases[] = {{17, 0, 0, 0, 0}, {18, 4, 1, 1, 1}, {18, 5, 1, 2, 1}, {23, 55, 6, 7, 7},
                 {0, 30, 7, 8, 7}, {1, 0, 8, 8, 8}, {16, 59, 23, 24, 24}};
    for (const Case &c : cases) {
        set_time(c.hour, c.minute);
        EXPECT_EQ(clock_hour_slot(), c.slot) << c.hour;
        EXPECT_EQ(clock_first_open_programme_slot(), c.programme) << c.hour << ":" << c.minute;
        EXPECT_EQ(clock_first_open_advert_slot(), c.advert) << c.hour << ":" << c.minute;
    }
}

TEST_F(DayCycle, the_daily_shift_moves_tomorrow_into_today_and_keeps_yesterday)
{
    // Cells 1 to 7 are today and 8 to 14 tomorrow, so the shift moves cell s + 7 to s: 9 lands in
    // 2 and 14 in 7. Cell 3 ends empty because cell 10 was.
    ScheduleGrid *g = schedule_grid(2);
    g->programme[3] = 17;
    g->programme[9] = 1004;
    g->episode[9] = 2;
    g->advert[14] = 12;
    seg_set_i16(LAST_HOUR_SLOT, 7);
    schedule_start_day();
    EXPECT_EQ(schedule_yesterday(2)->programme[3], 17);
    EXPECT_EQ(schedule_yesterday(2)->programme[9], 1004);
    EXPECT_EQ(g->programme[2], 1004);
    EXPECT_EQ(g->episode[2], 2);
    EXPECT_EQ(g->advert[7], 12);
    EXPECT_EQ(g->programme[3], 0);
    // The bitwise or is zero just when programme, episode and advert are all zero.
    for (int s = 8; s <= 14; ++s)
        EXPECT_EQ(g->programme[s] | g->episode[s] | g->advert[s], 0) << s;
    EXPECT_EQ(seg_i16(LAST_HOUR_SLOT), 0);
}

TEST_F(DayCycle, still_scheduled_flags_follow_the_cells_not_yet_aired)
{
    film(5, 1, 10, 3);
    film(6, 1, 10);
    series_record(2)->length = 1;
    ScheduleGrid *g = schedule_grid(1);
    // Film 5 fills cells 2 to 4 but its number stands in cell 2 alone. At 20:30 the current cell
    // is a continuation, which must still count for the film.
    g->programme[2] = 5;
    g->programme[3] = PROGRAMME_CONTINUATION;
    g->programme[4] = PROGRAMME_CONTINUATION;
    g->programme[1] = 6;
    g->programme[12] = 1002;
    // In no cell at all: the flag set here must be cleared, so marking also removes old flags.
    film_record(7)->status_flags = FILM_SCHEDULED;
    set_time(20, 30);  // slot 3, inside film 5
    schedule_mark_planned();
    EXPECT_TRUE(film_record(5)->status_flags & FILM_SCHEDULED);
    EXPECT_FALSE(film_record(6)->status_flags & FILM_SCHEDULED);
    EXPECT_FALSE(film_record(7)->status_flags & FILM_SCHEDULED);
    EXPECT_TRUE(series_record(2)->status_flags & FILM_SCHEDULED);
}

// From minute 55 the hour has aired: the marks start with the next slot.
TEST_F(DayCycle, the_scheduled_marks_leave_the_hour_from_minute_55)
{
    film(6, 1, 10);
    schedule_grid(1)->programme[3] = 6;  // 20:00
    struct Case {
        i16 minute;
        bool scheduled;
    } cases[] = {{30, true}, {54, true}, {55, false}, {59, false}};
    // The rows run in time order without a reset, so at minute 55 the mark set by the earlier rows
    // has to be taken away.
    for (const Case &c : cases) {
        set_time(20, c.minute);
        schedule_mark_planned();
        EXPECT_EQ((film_record(6)->status_flags & FILM_SCHEDULED) != 0, c.scheduled) << c.minute;
    }
}

TEST_F(DayCycle, autoplan_fills_the_evening_with_a_three_hour_film_twice)
{
    film(40, 3, 20, 3);
    LibraryShelves *lib = library_shelves(1);
    lib->items[3][0] = 40;
    lib->count[3] = 1;
    day_autoplan();
    const ScheduleGrid *g = schedule_grid(1);
    // Index 0 is unused. The film starts in slots 1 and 4, and the single hour left in slot 7 is
    // too short for it, so that cell stays empty.
    const i16 want[8] = {0, 40, 9999, 9999, 40, 9999, 9999, 0};
    for (int s = 1; s <= 7; ++s)
        EXPECT_EQ(g->programme[s], want[s]) << s;
}

TEST_F(DayCycle, autoplan_skips_planned_cells_and_rotates_its_picks)
{
    film(40, 3, 20, 1);
    film(41, 3, 20, 2);
    LibraryShelves *lib = library_shelves(1);
    lib->items[3][0] = 40;
    lib->items[3][1] = 41;
    lib->count[3] = 2;
    // The shelf holds the bare series number; the grid gets it as 1004.
    lib->items[11][0] = 4;  // series 4, one hour an episode
    lib->count[11] = 1;
    series_record(4)->length = 1;
    ScheduleGrid *g = schedule_grid(1);
    // The planned cells leave gaps of one, three and one hours. Film 40 fills slot 1, the two-hour
    // film 41 and the series fill 3 to 5, and film 40 comes round again in 7.
    g->programme[2] = 6;
    g->programme[6] = 6;
    day_autoplan();
    // Picks in turn 40, 41, 1004, 40; planned cells are passed over.
    const i16 want[8] = {0, 40, 6, 41, 9999, 1004, 6, 40};
    for (int s = 1; s <= 7; ++s)
        EXPECT_EQ(g->programme[s], want[s]) << s;
}

TEST_F(DayCycle, the_day_log_prints_one_exact_line_per_player_only_when_asked)
{
    seg_set_i16(GAME_DAY, 3);
    player_record(1)->money = 123456;
    // Stations are counted by their population, wherever they stand: entries 2 and 5 give
    // stations=2.
    station_block(2)->entries[2].population = 2000;
    station_block(2)->entries[5].population = 10;
    // The archive figure adds up the shelf counts, films and series together: 2 + 1 = 3.
    library_shelves(3)->count[1] = 2;
    library_shelves(3)->count[11] = 1;
    seg_set_i16(CONTRACT_COUNTS + 2, 4);
    // A value inherited from the shell would make the first, silent call print.
    unsetenv("QUENBO_DAYLOG");
    testing::internal::CaptureStderr();
    day_log();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    setenv("QUENBO_DAYLOG", "1", 1);
    testing::internal::CaptureStderr();
    day_log();
    std::string out = testing::internal::GetCapturedStderr();
    // The environment belongs to the whole process, so a variable left set would turn the log on
    // for later tests.
    unsetenv("QUENBO_DAYLOG");
    EXPECT_EQ(out, "DAY 3 p1 money=123456 img=33 stations=0 archive=0 contracts=4\n"
                   "DAY 3 p2 money=0 img=33 stations=2 archive=0 contracts=0\n"
                   "DAY 3 p3 money=0 img=34 stations=0 archive=3 contracts=0\n");
}

}  // namespace

// Productions in running game days from the new-game state: the human rents a studio, books a
// two-episode series with its lists filled as the supermarket would, and the episodes reach the
// shelf at their completion hours, the first the same evening, the second (past midnight) at
// the next day's first hour, after which the screenplay is used up and the studio free for the
// next booking.
#include "sim/studio.h"

#include "day_run.h"
#include "sim/archive.h"

namespace {

constexpr i16 STUDIO = 1;
constexpr i16 SCRIPT = 44;  // makes series 44
constexpr i16 SERIES = 44;

class StudioRun : public DayRun {
protected:
    struct Arrival {
        i16 day = 0, hour = -1;
    };

    // Every role of episode e gets the first candidate or the lowest equipment level.
    void fill_list(int e)
    {
        for (ScriptRole &r : script_record(SCRIPT)->episodes[e - 1].roles)
            if (r.kind != 0)
                r.choice = 1;
    }

    void book()
    {
        StudioRecord *st = studio_record(STUDIO);
        if (st->renter != 1)
            studio_rent(STUDIO, 1);
        st->size = 3;
        ScriptRecord *r = script_record(SCRIPT);
        ASSERT_NE(r->flags & SCRIPT_SERIES, 0);
        ASSERT_EQ(r->target, SERIES);
        r->state = 0;
        series_record(SERIES)->episode_count = 2;
        series_record(SERIES)->owner = 0;
        st->script = SCRIPT;
        st->episode = 1;
        st->lists = 0;
    }

    // Starts the studio's next episode at the given hour; returns its completion hour.
    i16 start_at(i16 hour, i16 hours)
    {
        script_record(SCRIPT)->hours = hours;
        set_time(hour, 0);
        EXPECT_EQ(studio_new_shopping_list(STUDIO), 1);
        fill_list(studio_record(STUDIO)->episode);
        EXPECT_EQ(script_episode_complete(SCRIPT, studio_record(STUDIO)->episode), 1);
        EXPECT_EQ(studio_start_production(STUDIO), 1);
        return studio_record(STUDIO)->done_hour;
    }

    // One day from the given clock second, watching when episode e is marked produced; then
    // the change of day, watched too.
    Arrival run_watching(int e, i32 from = 0)
    {
        Arrival a;
        auto watch = [&] {
            if (a.hour < 0 && (series_record(SERIES)->episodes[e].flags & 1)) {
                a.day = seg_i16(GAME_DAY);
                a.hour = seg_i16(GAME_HOUR);
            }
        };
        plan();
        for (i32 t = from; t < CLOCK_DAY_SECONDS; t += 30) {
            set_clock(t);
            clock_step(0);
            watch();
        }
        set_time(17, 0);
        day_start();
        studio_hourly_jobs();  // as the change of day runs it after the new day's rules
        set_clock(0);
        watch();
        return a;
    }

    i16 messages_270()
    {
        i16 n = 0;
        for (int i = 0; i < MESSAGE_SLOTS; ++i)
            n = (i16)(n + (message_entry(i)->text == 270));
        return n;
    }
};

TEST_F(StudioRun, episodes_reach_the_shelf_at_their_completion_hours)
{
    start();
    run_day(1);
    book();
    i16 day = seg_i16(GAME_DAY);
    EXPECT_EQ(start_at(17, 5), 5 + 0 + 16);
    Arrival first = run_watching(1);
    EXPECT_EQ(first.day, day);
    EXPECT_EQ(first.hour, 21) << "at the completion hour, not before";
    EXPECT_EQ(series_record(SERIES)->owner, 1);
    EXPECT_EQ(archive_contains(1, SHELF_SERIES, SERIES), -1);
    EXPECT_EQ(messages_270(), 1);
    EXPECT_EQ(studio_record(STUDIO)->busy, 0);
    EXPECT_EQ(studio_record(STUDIO)->script, SCRIPT) << "the booking goes on for episode 2";

    day = seg_i16(GAME_DAY);
    // 22:00 (slot 5) + 8 hours: 8 + 5 + 16 = 29 is past 24: 17 of the next day.
    EXPECT_EQ(start_at(22, 8), 17);
    EXPECT_EQ(studio_record(STUDIO)->done_day, day + 1);
    Arrival second = run_watching(2, (i32)5 * 3600);
    EXPECT_EQ(second.day, day + 1);
    EXPECT_EQ(second.hour, 17);
    EXPECT_EQ(script_record(SCRIPT)->state, 99) << "every episode made";
    EXPECT_EQ(studio_record(STUDIO)->script, 0);
    EXPECT_EQ(studio_record(STUDIO)->busy, 0);
    const LibraryShelves *lib = library_shelves(1);
    int copies = 0;
    for (int k = 0; k < lib->count[SHELF_SERIES]; ++k)
        copies += lib->items[SHELF_SERIES][k] == SERIES;
    EXPECT_EQ(copies, 1) << "the series stands once";
    EXPECT_EQ(messages_270(), 2);
    run_day(second.day);
}

}  // namespace

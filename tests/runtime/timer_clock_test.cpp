// The game timer over the test host's clock, the game clock with its speed, multiplier and three
// holds, and the time of day.
#include "runtime/clock.h"
#include "runtime/seg.h"
#include "runtime/timer.h"
#include "shell/host_clock.h"
#include "testhost/testhost.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The three holds, each with its release.
struct Hold {
    const char *name;
    void (*hold)();
    void (*release)();
};
const Hold HOLDS[] = {
    {"stop", clock_stop, clock_restart},
    {"suspend", clock_suspend, clock_resume},
    {"freeze", clock_freeze, clock_unfreeze},
};

// Each test starts with both environment settings removed, the timer and clock state forgotten,
// and a clock at zero that runs at 30 game seconds per 50 ticks. Loops over the holds call SetUp
// again to give each row the same start.
class ClockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        unsetenv("QUENBO_SPEED");
        unsetenv("QUENBO_CLOCK");
        seg_reset();
        testhost_reset();
        timer_forget_state();
        clock_forget_state();
        seg_set_i16(GAME_SPEED, 30);
        game_var_set(GAME_VAR_STEP_RATE, 12);
        // Depth 1 is a running clock; a hold and its release must bring the depth back to this
        // value.
        seg_set_i16(CLOCK_RUN_DEPTH, 1);
        clock_reset();
    }
    void TearDown() override
    {
        unsetenv("QUENBO_SPEED");
        unsetenv("QUENBO_CLOCK");
    }
    i16 read() { return clock_read(nullptr); }
};

TEST_F(ClockTest, time_of_day_runs_from_17_00_to_00_59_59)
{
    struct Case {
        i16 seconds, hour, minute, second;
    };
    // The day starts at 17:00, so 25200 seconds are 7 hours and 17 + 7 = 24 is shown as hour 0;
    // 28799 is one second short of 8 hours.
    const Case cases[] = {
        {0, 17, 0, 0}, {3599, 17, 59, 59}, {3600, 18, 0, 0}, {25199, 23, 59, 59},
        {25200, 0, 0, 0}, {28799, 0, 59, 59},
    };
    for (const Case &c : cases) {
        // Frozen, the clock shows the folded time alone.
        seg_set_i32(GAME_SECONDS_ACC, c.seconds * 50);
        game_var_set(GAME_VAR_CLOCK_FROZEN, 1);
        i16 out = -1;
        EXPECT_EQ(clock_read(&out), c.seconds);
        EXPECT_EQ(out, c.seconds);
        EXPECT_EQ(seg_i16(GAME_SECONDS), c.seconds);
        EXPECT_EQ(seg_i16(GAME_HOUR), c.hour) << c.seconds;
        EXPECT_EQ(seg_i16(GAME_MINUTE), c.minute) << c.seconds;
        EXPECT_EQ(seg_i16(GAME_SECOND), c.second) << c.seconds;
    }
}

TEST_F(ClockTest, one_real_second_is_50_ticks_and_30_game_seconds)
{
    testhost_advance_ms(1000);
    EXPECT_EQ(timer_read(), 50);
    EXPECT_EQ(seg_u16(TIMER_TICKS), 50);
    EXPECT_EQ(read(), 30);
    EXPECT_EQ(seg_u16(CLOCK_SPAN_TICKS), 50);
    // The clock moves in whole real seconds of the span.
    testhost_advance_ms(900);
    // 1900 ms are about 95 ticks, which hold one whole second of 50, so the reading stays at 30
    // until the span reaches 100 ticks.
    EXPECT_EQ(read(), 30);
    testhost_advance_ms(100);
    EXPECT_EQ(read(), 60);
}

TEST_F(ClockTest, speed_setting_multiplies_every_tick)
{
    struct Case {
        const char *value;
        i32 speed;
    };
    const Case cases[] = {{nullptr, 1}, {"0", 1}, {"-3", 1}, {"2", 2}};
    for (const Case &c : cases) {
        if (c.value)
            setenv("QUENBO_SPEED", c.value, 1);
        else
            unsetenv("QUENBO_SPEED");
        // The timer keeps its speed until its state is forgotten, so this has to follow the change
        // of the environment.
        timer_forget_state();
        testhost_reset();
        clock_reset();
        EXPECT_EQ(timer_speed(), c.speed);
        testhost_advance_ms(1000);
        EXPECT_EQ(timer_read(), 50 * c.speed);
        EXPECT_EQ(read(), 30 * c.speed);
    }
}

TEST_F(ClockTest, multiplier_change_folds_the_earlier_span_at_the_old_multiplier)
{
    read();
    testhost_advance_ms(2000);  // 100 ticks at multiplier 1: 60 game seconds
    setenv("QUENBO_CLOCK", "4", 1);
    EXPECT_EQ(host_clock_multiplier(), 4);
    // The 100 ticks already in the span count at multiplier 1; at 4 they would give 240.
    EXPECT_EQ(read(), 60);
    testhost_advance_ms(1000);  // one second at multiplier 4
    EXPECT_EQ(read(), 60 + 120);
}

TEST_F(ClockTest, each_hold_alone_adds_no_game_time)
{
    for (const Hold &c : HOLDS) {
        SetUp();
        testhost_advance_ms(2000);
        c.hold();
        testhost_advance_ms(10000);
        c.release();
        // The two seconds before the hold give 60; had the ten held seconds counted, the reading
        // would be 360.
        EXPECT_EQ(read(), 60) << c.name;
        EXPECT_EQ(seg_i16(CLOCK_RUN_DEPTH), 1) << c.name;
        EXPECT_EQ(game_var(GAME_VAR_CLOCK_FROZEN), 0) << c.name;
        // The clock runs on after the hold.
        testhost_advance_ms(1000);
        EXPECT_EQ(read(), 90) << c.name;
    }
}

TEST_F(ClockTest, holds_inside_a_freeze_add_no_game_time)
{
    for (const Hold &c : HOLDS) {
        SetUp();
        testhost_advance_ms(2000);
        clock_freeze();
        testhost_advance_ms(3000);
        c.hold();
        testhost_advance_ms(10000);
        EXPECT_EQ(read(), 60) << c.name;
        c.release();
        // The outer freeze must outlast the inner hold. In the freeze row this means that freezes
        // nest, and one release of two leaves the clock frozen.
        EXPECT_EQ(game_var(GAME_VAR_CLOCK_FROZEN), 1) << c.name;
        testhost_advance_ms(3000);
        clock_unfreeze();
        EXPECT_EQ(read(), 60) << c.name;
        // A restart or resume outside a freeze leaves (u16)-4 here; inside one, the tick stays 0.
        EXPECT_EQ(seg_u16(CLOCK_FRAME_TICK), 0) << c.name;
    }
}

TEST_F(ClockTest, a_stop_enclosing_a_suspend_folds_the_span_again)
{
    // A modal screen that reads data: the suspend's own stop folds the span from the same tick
    // base once more, so the time before the first stop counts twice. Kept as the game does it.
    testhost_advance_ms(2000);
    clock_stop();                // +100 ticks: 60 s
    testhost_advance_ms(1000);
    clock_suspend();             // +150 ticks from the same base: 90 s
    testhost_advance_ms(10000);
    clock_resume();
    testhost_advance_ms(5000);
    clock_restart();
    // The folds of 60 and 90 add up; the ten and five seconds that follow add nothing.
    EXPECT_EQ(read(), 150);
}

TEST_F(ClockTest, restart_makes_the_next_simulation_step_due_at_once)
{
    clock_restart();
    EXPECT_EQ(seg_u16(CLOCK_FRAME_TICK), (u16)-4);
    clock_suspend();
    // A marker value shows whether the inner suspend or resume touches the tick; the outer resume
    // then overwrites it.
    seg_set_u16(CLOCK_FRAME_TICK, 7);
    clock_suspend();  // nested reads do nothing further
    clock_resume();
    EXPECT_EQ(seg_u16(CLOCK_FRAME_TICK), 7);
    clock_resume();
    EXPECT_EQ(seg_u16(CLOCK_FRAME_TICK), (u16)-4);
}

TEST_F(ClockTest, a_long_span_is_folded_before_the_tick_counter_wraps)
{
    // Keeps the result within the i16 that clock_read returns: about 60000 ticks give 24000 game
    // seconds at speed 20, but would give 36000 at speed 30, past 32767.
    seg_set_i16(GAME_SPEED, 20);
    testhost_advance_ms(1200000);
    const i32 ticks = (i32)(1200000ull * TIMER_PIT_HZ / (TIMER_PIT_DIVISOR * 1000ull));
    ASSERT_GT(ticks, 59999);
    EXPECT_EQ(read(), ticks * 20 / 50);
    EXPECT_LT(seg_u16(CLOCK_SPAN_TICKS), 50);
    EXPECT_EQ(seg_u16(CLOCK_FRAME_TICK), (u16)-4);
    testhost_advance_ms(1000);
    EXPECT_EQ(read(), ticks * 20 / 50 + 20);
}

TEST_F(ClockTest, reset_starts_the_day_at_17_00)
{
    testhost_advance_ms(5000);
    // The stop folds 150 game seconds first, so the reset has to clear folded time as well as an
    // open span.
    clock_stop();
    clock_reset();
    EXPECT_EQ(read(), 0);
    EXPECT_EQ(seg_i16(GAME_HOUR), 17);
}

TEST(Timer, idle_read_sleeps_a_millisecond_while_the_tick_stands)
{
    testhost_reset();
    timer_forget_state();
    timer_set(0);
    testhost_advance_ms(20);  // tick 1
    EXPECT_EQ(timer_read_idle(), 1);
    u32 before = host_ticks_ms();
    // The tick has not moved since the previous read, so this one sleeps, which advances the host
    // clock by one millisecond.
    EXPECT_EQ(timer_read_idle(), 1);
    EXPECT_EQ(host_ticks_ms(), before + 1);
}

TEST(Timer, ticks_to_microseconds_never_overflows)
{
    unsetenv("QUENBO_SPEED");
    timer_forget_state();
    EXPECT_EQ(timer_ticks_to_us(1), 19996u);
    // The same quotient as the exact product and divisions, far past 773 ticks.
    const u32 ticks[] = {0, 1, 50, 773, 774, 100000, 59999, 0xFFFFFFFFu};
    for (u32 t : ticks) {
        // The exact value needs 128 bits: 773 times 23860000000000000 still fits in 64 bits, and
        // 774 times does not.
        unsigned __int128 exact =
            (unsigned __int128)t * 23860000000000000ull / 1193182000000ull;
        EXPECT_EQ(timer_ticks_to_us(t), (u64)exact) << t;
    }
    setenv("QUENBO_SPEED", "2", 1);
    timer_forget_state();
    EXPECT_EQ(timer_ticks_to_us(774), (u64)((unsigned __int128)774 * 23860000000000000ull / 1193182000000ull / 2));
    // These tests have no fixture to clean up, so the setting and the remembered speed are removed
    // here, or a later test could count double.
    unsetenv("QUENBO_SPEED");
    timer_forget_state();
}

TEST(Timer, set_starts_counting_from_its_value_and_wraps)
{
    testhost_reset();
    timer_forget_state();
    timer_set(65530);
    testhost_advance_ms(200);  // 10 ticks
    // 65530 + 10 = 65540, which is 4 in a 16-bit counter.
    EXPECT_EQ(timer_read(), 4);
}

}  // namespace

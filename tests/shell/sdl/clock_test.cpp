// Frame pacing on the real clock: presents at most every half refresh period, the frame wait,
// the retrace grid and suppressed presents.
#include "platform_fixture.h"
#include "shell/host_clock.h"
#include "shell/host_video.h"

#include <vector>

namespace {

// The platform is started once per process and shared by these tests, so input and script state
// are reset before each one.
class Clock : public ::testing::Test {
  protected:
    void SetUp() override
    {
        platform_start();
        platform_reset_input();
    }
};

}  // namespace

TEST_F(Clock, polls_present_at_most_every_half_period)
{
    host_poll();  // the first poll reads the refresh period
    // Integer microseconds: at 60 Hz the period is 16666 and half of it 8333.
    u64 half = 1000000u / (u64)host_display_refresh_rate() / 2;
    std::vector<u64> presents;
    u32 frames = host_frame_count();
    u64 start = host_time_us();
    // Enough presents to compare, however busy the machine; 10 s at the most.
    while (presents.size() < 4 && host_time_us() - start < 10000000) {
        host_poll();
        // A present is noticed by the frame counter moving; the next-present time read right after
        // it serves as its time stamp.
        if (host_frame_count() != frames) {
            frames = host_frame_count();
            presents.push_back(host_next_present_us());
        }
    }
    // The loop may run out of time before four presents, but three are needed to give two gaps to
    // compare.
    ASSERT_GE(presents.size(), 3u);
    for (size_t i = 1; i < presents.size(); ++i)
        EXPECT_GE(presents[i] - presents[i - 1], half) << i;
}

TEST_F(Clock, without_a_vblank_wait_presents_keep_a_whole_period_apart)
{
    if (host_present_waits_for_vblank())
        GTEST_SKIP() << "this renderer waits for the vertical blank itself";
    host_poll();
    u64 period = 1000000u / (u64)host_display_refresh_rate();
    // Starts the measurement from a fresh present, so the first gap is not shortened by whatever
    // ran before.
    host_wait_frame();
    for (i32 i = 0; i < 4; ++i) {
        u64 last = host_next_present_us();
        host_wait_frame();
        // One microsecond of slack is allowed on the whole period.
        EXPECT_GE(host_next_present_us() - last, period - 1) << i;
    }
}

TEST_F(Clock, an_unchanged_picture_still_counts_frames_and_ends_frame_waits)
{
    // Shows whatever was still pending, so that the waits below find an unchanged picture.
    host_wait_frame();
    u32 frames = host_frame_count();
    for (i32 i = 1; i <= 3; ++i) {
        host_wait_frame();  // nothing changed: each of these presents is skipped
        EXPECT_EQ(host_frame_count(), frames + (u32)i);
    }
}

TEST_F(Clock, suppressed_polls_never_present_and_the_frame_wait_returns_after_one)
{
    host_set_present_suppressed(1);
    u32 frames = host_frame_count();
    // The delays add up to at least 20 ms, longer than a 60 Hz period, so an unsuppressed poll
    // would have had a present due.
    for (i32 i = 0; i < 20; ++i) {
        host_poll();
        SDL_Delay(1);
    }
    EXPECT_EQ(host_frame_count(), frames);
    // Suppression is global state and has to be lifted before the next test; the wait then counts
    // exactly one frame.
    host_set_present_suppressed(0);
    host_wait_frame();
    EXPECT_EQ(host_frame_count(), frames + 1);
}

TEST_F(Clock, retrace_wait_ends_on_the_grid)
{
    for (i32 i = 0; i < 3; ++i) {
        u64 before = host_time_us();
        host_wait_retrace();
        u64 after = host_time_us();
        // The target is worked out from the time before the call, so waking late on a busy machine
        // cannot fail the check.
        EXPECT_GE(after, host_retrace_target(before));
    }
}

TEST_F(Clock, time_sources_agree)
{
    u64 us0 = host_time_us();
    u32 ms0 = host_ticks_ms();
    host_delay_ms(20);
    u64 us = host_time_us() - us0;
    u32 ms = host_ticks_ms() - ms0;
    // Only lower bounds are checked, 1 ms under the delay asked for, since a loaded machine can
    // make the wait longer.
    EXPECT_GE(us, 19000u);
    EXPECT_GE(ms, 19u);
    // The multiplier follows the variable from call to call, without a restart; it is removed
    // again at the end so that later tests run at 1.
    unsetenv("QUENBO_CLOCK");
    EXPECT_EQ(host_clock_multiplier(), 1);
    setenv("QUENBO_CLOCK", "3", 1);
    EXPECT_EQ(host_clock_multiplier(), 3);
    unsetenv("QUENBO_CLOCK");
}

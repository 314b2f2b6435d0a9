// Clock arithmetic: the counter conversion past five hours of uptime, the retrace grid and the
// refresh period.
#include "shell/host_clock.h"

#include <gtest/gtest.h>

TEST(ClockMath, counter_conversion_survives_long_uptime)
{
    const u64 ns = 1000000000u;
    EXPECT_EQ(host_counter_to_us(1234567, ns), 1234u);
    // Six hours of a nanosecond counter: counter * 1,000,000 would overflow 64 bits.
    u64 six_hours = 6ull * 3600 * ns + 999;
    EXPECT_EQ(host_counter_to_us(six_hours, ns), 6ull * 3600 * 1000000);
    // A year, and a frequency that does not divide evenly.
    EXPECT_EQ(host_counter_to_us(365ull * 86400 * ns, ns), 365ull * 86400 * 1000000);
    EXPECT_EQ(host_counter_to_us(3 * 3579545ull + 3579544ull, 3579545), 3999999u);
}

TEST(ClockMath, retrace_target_is_the_next_multiple_strictly_after_now)
{
    EXPECT_EQ(host_retrace_target(28536), 42804u);
    EXPECT_EQ(host_retrace_target(28535), 28536u);
    EXPECT_EQ(host_retrace_target(0), 14268u);
}

TEST(ClockMath, refresh_period_by_rate)
{
    EXPECT_EQ(host_refresh_period_us(60), 16666u);
    EXPECT_EQ(host_refresh_period_us(144), 6944u);
}

// The typed-key ring and the logical-to-screen scale.
#include "shell/host_events.h"

#include <gtest/gtest.h>

TEST(KeyRing, seventeenth_key_is_dropped_and_order_kept_across_the_wrap)
{
    host_key_ring = {0, 0, {}};
    // Move the head so the sixteen keys wrap around the end of the entries.
    host_key_ring_push(0x0101);
    host_key_ring_push(0x0102);
    EXPECT_EQ(host_key_ring_pop(), 0x0101);
    EXPECT_EQ(host_key_ring_pop(), 0x0102);
    for (i32 i = 0; i < 16; ++i)
        EXPECT_EQ(host_key_ring_push((KeyStroke)(0x1E00 + i)), 1);
    EXPECT_EQ(host_key_ring_push(0x2000), 0);
    for (i32 i = 0; i < 16; ++i)
        EXPECT_EQ(host_key_ring_pop(), 0x1E00 + i);
    EXPECT_EQ(host_key_ring_pop(), -1);
}

TEST(KeyRing, logical_centre_is_screen_centre)
{
    float x, y;
    host_window_to_screen(640, 480, &x, &y);
    EXPECT_FLOAT_EQ(x, 160.0f);
    EXPECT_FLOAT_EQ(y, 100.0f);
    host_relative_mouse_scale(&x, &y);
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_FLOAT_EQ(y, 5.0f / 24.0f);
}

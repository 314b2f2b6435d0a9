// Chance: the generator, and rand_range's reseeding from salt, game seed, tick and repeat count.
#include "runtime/rand.h"
#include "runtime/seg.h"
#include "runtime/seg_init_data.h"
#include "runtime/timer.h"
#include "testhost/testhost.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each test starts at tick 20 with a known game seed and no remembered salt, so the seed
// rand_range arrives at can be worked out by hand.
class RandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        seg_reset();
        testhost_reset();
        timer_forget_state();
        rand_forget_state();
        seg_set_u32(RAND_GAME_SEED, 0x12345678u);
        timer_set(0);
        testhost_advance_ms(400);  // tick 20
    }
    // What rand_range returns for the given seed.
    static i16 from_seed(u16 seed, i16 n)
    {
        // Reseeding here overwrites the shared state, but the next rand_range is unaffected
        // because it reseeds for itself.
        rand_seed(seed);
        return (i16)(rand_next() % n + 1);
    }
    // 0x5678 is the low half of the game seed, and the sum is cut to 16 bits: salt 77 at tick 20
    // with repeat 0 gives 77 + 22136 + 20 = 22233. The tick is read when this is called, so time
    // must not advance between a draw and its check.
    static u16 seed_for(u16 salt, u16 repeat) { return (u16)(salt + 0x5678 + timer_read() + repeat); }
};

TEST_F(RandTest, generator_from_seed_1_gives_346)
{
    EXPECT_EQ(seg_i32(RAND_STATE), 1);  // the initial image's state
    rand_seed(1);
    EXPECT_EQ(rand_next(), 346);
    // The draw is the upper half of this new state: 22695478 / 65536 is 346 in whole numbers.
    EXPECT_EQ(seg_u32(RAND_STATE), 22695478u);
}

TEST_F(RandTest, seed_keeps_only_sixteen_bits)
{
    seg_set_u32(RAND_STATE, 0xFFFFFFFFu);
    rand_seed(0xABCD);
    EXPECT_EQ(seg_u32(RAND_STATE), 0xABCDu);
}

TEST_F(RandTest, same_salt_in_one_tick_uses_seeds_one_apart)
{
    const i16 n = 1000;
    i16 first = rand_range(n, 77);
    EXPECT_EQ(first, from_seed(seed_for(77, 0), n));
    EXPECT_EQ(rand_range(n, 77), from_seed(seed_for(77, 1), n));
    EXPECT_EQ(rand_range(n, 77), from_seed(seed_for(77, 2), n));
    // Another salt in between resets the count: the first salt repeats its first result.
    EXPECT_EQ(rand_range(n, 5), from_seed(seed_for(5, 0), n));
    EXPECT_EQ(rand_range(n, 77), first);
    // So does a new tick.
    testhost_advance_ms(20);
    EXPECT_EQ(rand_range(n, 77), from_seed(seed_for(77, 0), n));
}

TEST_F(RandTest, results_stay_in_one_to_n)
{
    const i16 ranges[] = {1, 2, 7, 100, 32767};
    for (i16 n : ranges) {
        for (int k = 0; k < 500; ++k) {
            // Time moves on at every third draw only, so both fresh ticks and further draws within
            // a tick are covered.
            testhost_advance_ms(k % 3 == 0 ? 20 : 0);
            i16 r = rand_range(n, (u16)(k * 131));
            ASSERT_GE(r, 1) << n;
            ASSERT_LE(r, n) << n;
            if (n == 1) {
                ASSERT_EQ(r, 1);
            }
        }
    }
}

TEST_F(RandTest, an_empty_range_gives_1_and_names_the_caller_once)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(rand_range(0, 42), 1);
    EXPECT_EQ(rand_range(0, 42), 1);
    EXPECT_EQ(rand_range(0, 43), 1);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log,
              "rand_range: range 0 asked with salt 42; 1 returned\n"
              "rand_range: range 0 asked with salt 43; 1 returned\n");
}

}  // namespace

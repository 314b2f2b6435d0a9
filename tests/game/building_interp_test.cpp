// The building's in-between frames: the position between two recorded steps, the overlays they
// hand to the shell, and a game state left exactly as it was.
#include "building_fixture.h"

#include "game/building_interp.h"
#include "shell/host_clock.h"
#include "shell/host_overlay.h"
#include "shell/host_video.h"

#include <cstdlib>
#include <vector>

using namespace building_test;

namespace {

// Each row puts a moment against three recorded steps. Inside a pair of stamps the values slide in
// proportion to time, and outside the whole span they stay at the nearest end. A step of 8 still
// slides and one of 9 jumps, judged separately for scroll and cabin, so one can jump while the
// other slides.
TEST(BuildingInterpPosition, slides_between_the_pair_around_the_moment_and_jumps_large_steps)
{
    // Newest first: stamps 300,000, 200,000, 100,000 us.
    struct Case {
        const char *what;
        i16 s0, s1, s2;  // scrolls
        i16 c0, c1, c2;  // cabin heights
        i64 t;
        // Zero keeps the computed fraction. Otherwise the low byte alone becomes the fraction:
        // 0x1C0 on a scroll of 20 gives 20 * 256 + 0xC0, with no carry into the whole row.
        i32 fakefrac;
        // The scroll in 256ths of a row: halfway between 33 and 36 is 34.5, held as 34 * 256 + 128
        // = 8832.
        i32 scroll256;
        i16 cabin;
    } cases[] = {
        {"halfway between the newest two", 36, 33, 30, 60, 52, 54, 250000, 0, 34 * 256 + 128, 56},
        {"past the newest stamp: at the newest", 36, 33, 30, 10, 10, 10, 400000, 0, 36 * 256, 10},
        {"before the previous stamp: the older pair", 36, 33, 30, 10, 10, 10, 150000, 0,
         31 * 256 + 128, 10},
        {"before every stamp: the oldest", 36, 33, 30, 10, 10, 10, 0, 0, 30 * 256, 10},
        {"a jump of 30 is shown at once", 30, 0, 0, 10, 10, 10, 250000, 0, 30 * 256, 10},
        {"a step of 8 still slides", 8, 0, 0, 10, 10, 10, 250000, 0, 4 * 256, 10},
        {"the cabin slides on its own", 20, 20, 20, 66, 60, 54, 250000, 0, 20 * 256, 63},
        {"a cabin jump of 9 is shown at once", 20, 20, 20, 69, 60, 54, 250000, 0, 20 * 256, 69},
        {"fake fraction 128", 20, 20, 20, 10, 10, 10, 250000, 128, 20 * 256 + 128, 10},
        {"fake fraction takes the low byte", 20, 20, 20, 10, 10, 10, 250000, 0x1C0, 20 * 256 + 0xC0,
         10},
    };
    for (const Case &c : cases) {
        BuildingStepEntry h[3] = {{c.s0, c.c0, 300000}, {c.s1, c.c1, 200000}, {c.s2, c.c2, 100000}};
        BuildingInterpPosition at = building_interp_position(h, 3, c.t, c.fakefrac);
        EXPECT_EQ(at.scroll256, c.scroll256) << c.what;
        EXPECT_EQ(at.cabin_y, c.cabin) << c.what;
    }
}

TEST(BuildingInterpPosition, a_cabin_riding_with_the_view_follows_its_scroll_exactly)
{
    // The cabin kept 40 px above the view's scroll while both moved by 3 per step.
    BuildingStepEntry h[3] = {{36, 76, 300000}, {33, 73, 200000}, {30, 70, 100000}};
    // At 240,000 us the step is 40 percent done, so 1.2 px is added to both values: scroll 33
    // becomes 34.2 and cabin 73 becomes 74.2. Both must round the same way, or the cabin would
    // shift a pixel against the view it rides with.
    BuildingInterpPosition at = building_interp_position(h, 3, 240000, 0);
    EXPECT_EQ(at.scroll256 >> 8, 34);
    EXPECT_EQ(at.cabin_y, 40 + 34);
}

// Runs real building steps on the test clock, so the history the interpolation reads is the one
// building_step records. Overlays and interpolation state outlive a test, hence the clearing both
// before and after.
class BuildingInterp : public ::testing::Test {
  protected:
    void SetUp() override
    {
        load_world();
        show_building();
        unsetenv("QUENBO_FAKEFRAC");
        building_interp_forget_state();
        host_overlay_clear();
        testhost_set_sleep_advances(0);
    }
    void TearDown() override
    {
        unsetenv("QUENBO_FAKEFRAC");
        building_interp_forget_state();
        host_overlay_clear();
    }
    // Steps 80 ms apart with the view moving up by 3 px each.
    void steps(int n)
    {
        // Scrolls run 60, 63, 66 and so on. The clock also moves on after the last step, so the
        // newest record is already 80 ms old when the caller renders.
        for (int i = 0; i < n; ++i) {
            seg_set_i16(BUILDING_VIEW_SCROLL, (i16)(60 + 3 * i));
            building_step(view_scroll());
            testhost_advance_us(80000);
        }
    }
    // Copies the pixels, since a GfxImage only points at them and a later comparison would
    // otherwise set the buffer against itself.
    static std::vector<u8> bytes(GfxImage g) { return std::vector<u8>(g.pixels, g.pixels + g.bytes); }
};

TEST_F(BuildingInterp, fewer_than_three_steps_draw_nothing)
{
    steps(2);
    std::vector<u8> screen(host_screen, host_screen + 64000);
    // The argument coming back unchanged means that nothing was drawn; a queued frame returns 0
    // instead.
    EXPECT_EQ(building_render_interpolated(77), 77);
    EXPECT_EQ(host_overlay_valid(), 0);
    EXPECT_EQ(host_overlay_strip_count() + host_overlay_layer_count(), 0);
    EXPECT_EQ(std::vector<u8>(host_screen, host_screen + 64000), screen);
}

TEST_F(BuildingInterp, standing_still_at_the_newest_step_queues_nothing)
{
    for (int i = 0; i < 4; ++i) {
        seg_set_i16(BUILDING_VIEW_SCROLL, 60);
        building_step(view_scroll());
        testhost_advance_us(80000);
    }
    int count = 0;
    const BuildingStepEntry *h = building_step_history(&count);
    // The test means something only if the cabin rested as well, because a moving cabin is reason
    // enough to draw even under a fixed scroll.
    ASSERT_EQ(h[0].scroll, h[1].scroll);
    ASSERT_EQ(h[0].cabin_y, h[1].cabin_y);
    EXPECT_EQ(building_render_interpolated(77), 77);
    EXPECT_EQ(host_overlay_strip_count() + host_overlay_layer_count(), 0);
    EXPECT_EQ(host_overlay_valid(), 0);
}

TEST_F(BuildingInterp, the_game_state_is_the_same_byte_for_byte_after_a_thousand_calls)
{
    steps(4);
    building_render_interpolated(view_scroll());  // the first call may take its buffers
    std::vector<u8> image(seg_image, seg_image + 65536);
    std::vector<u8> building = bytes(building_image()), view = bytes(room_view_image());
    // Counted after the warm-up call, so the thousand calls that follow must neither take nor leak
    // a block.
    u32 blocks = mem_used_blocks(), used = mem_used_bytes();
    int drawn = 0;
    for (int i = 0; i < 1000; ++i) {
        testhost_advance_us(997);  // across the whole span of the recorded steps
        drawn += building_render_interpolated(view_scroll()) == 0;
    }
    // Without at least one drawn frame the comparisons below would hold trivially.
    EXPECT_GT(drawn, 0) << "the view moved between the steps";
    EXPECT_EQ(std::vector<u8>(seg_image, seg_image + 65536), image);
    EXPECT_EQ(bytes(building_image()), building);
    EXPECT_EQ(bytes(room_view_image()), view);
    EXPECT_EQ(mem_used_blocks(), blocks);
    EXPECT_EQ(mem_used_bytes(), used);
}

TEST_F(BuildingInterp, a_fake_fraction_of_128_queues_the_view_half_a_row_down)
{
    setenv("QUENBO_FAKEFRAC", "128", 1);
    // Forgets the state again after the variable is set, as SetUp ran while it was still unset.
    building_interp_forget_state();
    steps(3);
    EXPECT_EQ(building_render_interpolated(view_scroll()), 0);
    ASSERT_EQ(host_overlay_valid(), 1);
    ASSERT_EQ(host_overlay_strip_count(), 1);
    const OverlayStrip *s = host_overlay_strip(0);
    EXPECT_EQ(s->fraction, 128);
    EXPECT_EQ(s->x, 56);
    EXPECT_EQ(s->y, 4);
    EXPECT_EQ(s->width, 208);
    EXPECT_EQ(s->rows, 109);
    // The entering row is the building's row just above the window.
    GfxImage g = building_image();
    // The building image has 30 rows to a floor and its rows count downward, so a larger scroll
    // gives a smaller row. The 110 is the 109 rows of the window plus the one entering above them.
    i32 r = seg_i16(BUILDING_VIEW_TOP) * 30 - view_scroll() - 110;
    int count = 0;
    const BuildingStepEntry *h = building_step_history(&count);
    // The moment shown lies one step of four ticks, and 16,000 us more, before the next present.
    // It has to agree with the moment the renderer picks, or the row compared below would be
    // another one.
    i64 t = (i64)timer_next_present_us() - 16000 - (i64)timer_ticks_to_us(4);
    i16 scroll = (i16)(building_interp_position(h, count, t, 128).scroll256 >> 8);
    // Moves from the game's scroll to the interpolated one: if that is 2 rows lower, the entering
    // row lies 2 rows further down the image.
    r += view_scroll() - scroll;
    // A negative row would make the comparison read in front of the pixel buffer.
    ASSERT_GE(r, 0);
    EXPECT_EQ(std::memcmp(s->pixels, g.pixels + r * g.stride, 208), 0);
    // The side panels, the street pieces near the ground and the signs follow as layers, and
    // the screen's band is what the shell compares.
    EXPECT_GE(host_overlay_layer_count(), 2);
    EXPECT_EQ(host_overlay_layer(0)->x, 0);
    EXPECT_EQ(host_overlay_layer(1)->x, 264);
    host_present_now();
    EXPECT_EQ(host_overlay_valid(), 1) << "the band put on the screen is the snapshot";
}

}  // namespace

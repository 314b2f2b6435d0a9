// The timed reveal on the test host: its duration, its two shapes seen frame by frame, and the
// whole picture on the screen at the end.
#include "runtime/gfx_reveal.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "runtime/timer.h"
#include "shell/host_clock.h"
#include "shell/host_video.h"
#include "testhost/testhost.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Lies outside the 1 to 200 that picture() writes, so a pixel holding it can't be mistaken for a
// revealed one.
constexpr u8 OLD = 0xEE;

std::vector<std::vector<u8>> frames;

// Keeps the screen as each present shows it.
const u8 *snapshot(i32 *, i32 *, i32 *, i32 *, i32 *, i32)
{
    // The whole screen is copied, since later steps of the reveal draw over the same buffer.
    frames.emplace_back(host_screen, host_screen + sizeof host_screen);
    return nullptr;
}

class Transition : public ::testing::Test {
protected:
    void SetUp() override
    {
        unsetenv("QUENBO_SPEED");
        mem_reset_arena();
        seg_reset();
        testhost_reset();
        timer_forget_state();
        std::memset(host_screen, OLD, sizeof host_screen);
        frames.clear();
        // Installed after the list is emptied, so a test sees only its own frames; TearDown
        // removes it again to stop the recording.
        host_set_cursor_provider(snapshot);
    }
    void TearDown() override { host_set_cursor_provider(nullptr); }

    static u32 picture(i16 width, i16 rows)
    {
        u32 b = gfx_new_bitmap(width, rows);
        GfxImage im = gfx_image(b);
        // Values run from 1 to 200 and change by 1 along a row and by 3 down a column, so a copy
        // shifted by a pixel or a row fails to match: (0,0) is 1, (1,0) is 2, (0,1) is 4.
        for (int y = 0; y < im.rows; ++y)
            for (int x = 0; x < im.stride; ++x)
                im.pixels[y * im.stride + x] = (u8)(1 + (x + 3 * y) % 200);
        return b;
    }
    // 1 when the screen rectangle at (sx, sy) shows the bitmap's top-left width x rows.
    static bool shows(const u8 *screen, u32 b, int sx, int sy, int width, int rows)
    {
        GfxImage im = gfx_image(b);
        // Rows are compared one at a time because the screen advances 320 bytes per row and the
        // bitmap advances by its own stride.
        for (int y = 0; y < rows; ++y)
            if (std::memcmp(screen + (sy + y) * 320 + sx, im.pixels + y * im.stride, (size_t)width) != 0)
                return false;
        return true;
    }
    // Milliseconds one reveal takes on the host clock.
    static u32 reveal_ms(u32 b, i16 x, i16 y, i16 width, i16 rows, i16 mode, i16 speed)
    {
        u32 start = host_ticks_ms();
        gfx_reveal_bitmap(b, x, y, width, rows, mode, speed);
        return host_ticks_ms() - start;
    }
};

TEST_F(Transition, the_duration_is_one_tick_per_16_pixels_of_width_per_speed)
{
    u32 b = picture(320, 120);
    // The tick count is width / 16 rounded down, times speed: 320 gives 20 ticks or about 400 ms,
    // 160 gives 10 or about 200 ms, and 15 gives none. A speed of zero or below also takes no
    // time.
    struct Case {
        i16 width, speed;
        u32 ms;  // 20 ticks of 19.996 ms at speed 1
    } cases[] = {{320, 1, 400}, {320, 2, 800}, {160, 1, 200}, {15, 1, 0}, {320, 0, 0}, {320, -3, 0}};
    for (const Case &c : cases) {
        std::memset(host_screen, OLD, sizeof host_screen);
        frames.clear();
        u32 ms = reveal_ms(b, 0, 0, c.width, 120, 2, c.speed);
        EXPECT_GE(ms, c.ms) << c.width << " at speed " << c.speed;
        EXPECT_LE(ms, c.ms + 9) << c.width << " at speed " << c.speed << ": within one frame";
        if (c.ms == 0) {
            EXPECT_TRUE(frames.empty()) << "copied at once";
        }
        EXPECT_TRUE(shows(host_screen, b, 0, 0, c.width, 120));
        // The first pixel below the 120 revealed rows must keep its old value.
        EXPECT_EQ(host_screen[120 * 320], OLD);
    }
}

TEST_F(Transition, mode_1_closes_in_from_the_edges_and_mode_2_grows_from_the_centre)
{
    u32 b = picture(320, 120);
    GfxImage im = gfx_image(b);
    // One index serves both buffers because the bitmap is as wide as the screen and is drawn at
    // its top-left corner.
    auto revealed = [&](const std::vector<u8> &s, int x, int y) {
        return s[(size_t)(y * 320 + x)] == im.pixels[y * 320 + x];
    };
    for (i16 mode : {REVEAL_FROM_EDGES, REVEAL_FROM_CENTRE}) {
        std::memset(host_screen, OLD, sizeof host_screen);
        frames.clear();
        gfx_reveal_bitmap(b, 0, 0, 320, 120, mode, 1);
        // Enough frames are required for the middle one to show a half-finished reveal.
        ASSERT_GT(frames.size(), 10u);
        const std::vector<u8> &mid = frames[frames.size() / 2];
        bool edges = mode == REVEAL_FROM_EDGES;
        // The four edge midpoints and the centre tell the shapes apart: halfway through, one mode
        // has drawn the edges but not the centre, and the other the reverse.
        EXPECT_EQ(revealed(mid, 0, 60), edges) << "left edge, mode " << mode;
        EXPECT_EQ(revealed(mid, 319, 60), edges) << "right edge";
        EXPECT_EQ(revealed(mid, 160, 0), edges) << "top edge";
        EXPECT_EQ(revealed(mid, 160, 119), edges) << "bottom edge";
        EXPECT_EQ(revealed(mid, 160, 60), !edges) << "centre";
        // Nothing revealed shrinks from one frame to the next.
        for (size_t f = 1; f < frames.size(); ++f)
            for (int i = 0; i < 320 * 120; i += 7)
                if (frames[f - 1][(size_t)i] == im.pixels[i]) {
                    // Every seventh pixel is sampled to keep the comparison short; 320 is not a
                    // multiple of 7, so the sampled columns shift from row to row.
                    ASSERT_EQ(frames[f][(size_t)i], im.pixels[i]) << "frame " << f << " pixel " << i;
                }
        EXPECT_TRUE(shows(host_screen, b, 0, 0, 320, 120));
    }
}

TEST_F(Transition, a_part_of_a_bitmap_is_revealed_at_its_place)
{
    u32 b = picture(320, 80);
    gfx_reveal_bitmap(b, 0, 120, 320, 80, REVEAL_FROM_EDGES, 1);
    // The screen pointer is moved down 120 rows, so the helper's own position stays at 0, 0.
    EXPECT_TRUE(shows(host_screen + 120 * 320, b, 0, 0, 320, 80));
    // Row 119 is just above the target area and must be left alone.
    EXPECT_EQ(host_screen[119 * 320 + 5], OLD);
}

}  // namespace

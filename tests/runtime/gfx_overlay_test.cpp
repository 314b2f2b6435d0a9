// The game's adapters to the shell's overlay queue: a layer from a bitmap is queued only when the
// bitmap holds the height + 1 rows of width pixels the shell reads.
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_palette.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "shell/host_overlay.h"
#include "testhost/testhost.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Each test starts and ends with an empty overlay queue, because the queue outlives a single test
// and a leftover layer would upset the exact counts checked here.
class GfxOverlay : public ::testing::Test {
  protected:
    void SetUp() override
    {
        seg_reset();
        mem_reset_arena();
        testhost_reset();
        host_overlay_clear();
    }
    void TearDown() override { host_overlay_clear(); }
};

TEST_F(GfxOverlay, a_bitmap_layer_needs_height_plus_one_rows_of_its_width)
{
    u32 bitmap = gfx_new_bitmap(16, 10);  // 16 x 10
    // All 160 bytes get the same value, so a pixel taken from any row of the bitmap compares equal
    // to 7.
    std::memset(gfx_image(bitmap).pixels, 7, 160);
    struct Case {
        const char *what;
        i32 width, height;
        bool queued;
    } cases[] = {
        {"nine rows and the row above", 16, 9, true},
        {"ten rows would read an eleventh", 16, 10, false},
        {"narrower than the bitmap", 8, 9, true},
        {"wider than the bitmap", 24, 9, false},
        {"no rows", 16, 0, false},
    };
    for (const Case &c : cases) {
        host_overlay_clear();
        // The fifth argument, 300, lies above the byte range and is expected to be stored as 255;
        // plain truncation would give 44.
        gfx_overlay_add_bitmap(0, 4, c.width, c.height, 300, bitmap, 1);
        ASSERT_EQ(host_overlay_layer_count(), c.queued ? 1 : 0) << c.what;
        if (c.queued) {
            EXPECT_EQ(host_overlay_layer(0)->fraction, 255) << c.what;
            // This index is the first pixel of the extra row: 9 * 16 = 144 for the full width, 9 *
            // 8 = 72 for the narrow case.
            EXPECT_EQ(host_overlay_layer(0)->pixels[c.height * c.width], 7) << c.what;
        }
    }
    host_overlay_clear();
    // The size is the one accepted above, so only the zero bitmap handle can keep the layer out.
    gfx_overlay_add_bitmap(0, 4, 16, 9, 10, 0, 1);
    EXPECT_EQ(host_overlay_layer_count(), 0) << "no bitmap";
}

TEST_F(GfxOverlay, a_masked_layer_is_unshifted_and_drawn_where_its_mask_says)
{
    u8 pixels[2 * 8] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    u8 mask[2 * 8] = {1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0};
    gfx_overlay_add_masked(40, 20, 4, 1, pixels, mask, 8);
    ASSERT_EQ(host_overlay_layer_count(), 1);
    const OverlayLayer *l = host_overlay_layer(0);
    EXPECT_EQ(l->fraction, 0);
    // The source rows are 8 bytes apart but the layer keeps only 4 of each: 1 0 1 0 from offset 0,
    // then 0 1 0 1 from offset 8. Height 1 gives two rows.
    const u8 want[8] = {1, 0, 1, 0, 0, 1, 0, 1};
    EXPECT_EQ(std::memcmp(l->mask, want, 8), 0);
    // Adding never makes the queue valid; the commit does.
    EXPECT_EQ(host_overlay_valid(), 0);
    gfx_overlay_commit();
    EXPECT_EQ(host_overlay_valid(), 1);
    gfx_overlay_clear();
    EXPECT_EQ(host_overlay_layer_count(), 0);
}

}  // namespace

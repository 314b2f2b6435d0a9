// The smooth-scroll overlay queues: refusals and clamps, the snapshot that keeps them, and the
// layers' masks.
#include "shell/host_overlay.h"
#include "shell/host_clock.h"
#include "shell/host_video.h"
#include "testhost/testhost.h"

#include <gtest/gtest.h>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// One source row wide enough for the widest strip a test adds; SetUp refills it with colour 7.
u8 row_pixels[320];

class Overlay : public ::testing::Test {
  protected:
    // The screen, the clock and the overlay queues outlive a test, so all are put back here, and
    // TearDown empties the queues once more for tests outside this fixture.
    void SetUp() override
    {
        testhost_reset();
        host_clear_screen(0);
        host_overlay_clear();
        std::memset(row_pixels, 7, sizeof row_pixels);
    }
    void TearDown() override { host_overlay_clear(); }
};

TEST_F(Overlay, strips_are_refused_or_clamped_by_their_arguments)
{
    // x + width may reach 320 but not pass it: 0 + 320 is kept and 10 + 311 = 321 is refused. A
    // fraction of 0 or less would move nothing and is refused, while one above 255 is stored as
    // 255.
    struct Case {
        const char *what;
        i32 x, width, rows, fraction;
        bool null_pixels;
        i32 stored;  // the fraction kept, 0 = refused
    } cases[] = {
        {"fraction 0", 0, 10, 5, 0, false, 0},
        {"negative fraction", 0, 10, 5, -3, false, 0},
        {"fraction 300", 0, 10, 5, 300, false, 255},
        {"fraction 1", 0, 10, 5, 1, false, 1},
        {"no pixels", 0, 10, 5, 50, true, 0},
        {"width 0", 0, 0, 5, 50, false, 0},
        {"x negative", -1, 10, 5, 50, false, 0},
        {"past the right edge", 10, 311, 5, 50, false, 0},
        {"the full width", 0, 320, 5, 50, false, 50},
        {"no rows", 0, 10, 0, 50, false, 0},
    };
    for (const Case &c : cases) {
        host_overlay_clear();
        host_overlay_add_strip(c.x, 4, c.width, c.rows, c.fraction,
                               c.null_pixels ? nullptr : row_pixels);
        // The count is asserted, not just expected, so an entry that was wrongly refused is never
        // read from an empty queue.
        ASSERT_EQ(host_overlay_strip_count(), c.stored ? 1 : 0) << c.what;
        if (c.stored) {
            EXPECT_EQ(host_overlay_strip(0)->fraction, c.stored) << c.what;
        }
    }
}

TEST_F(Overlay, layers_are_refused_by_size_and_place_and_clamp_their_fraction)
{
    // A layer's image has one row more than its height, so the accepted height of 200 needs 201
    // rows behind the pointer.
    static u8 pixels[201 * 320];
    // Unlike a strip, a layer is still drawn at fraction 0, so -5 is raised to 0 and kept. That is
    // why refusal needs -1 as its mark here.
    struct Case {
        const char *what;
        i32 x, width, height, fraction;
        i32 stored;  // -1 = refused, else the fraction kept
    } cases[] = {
        {"width 321", 0, 321, 10, 0, -1},
        {"x 10 width 311", 10, 311, 10, 0, -1},
        {"x 10 width 310", 10, 310, 10, 0, 0},
        {"width 0", 0, 0, 10, 0, -1},
        {"height 0", 0, 10, 0, 0, -1},
        {"height 201", 0, 10, 201, 0, -1},
        {"height 200", 0, 10, 200, 0, 0},
        {"x negative", -8, 10, 10, 0, -1},
        {"fraction 300", 0, 10, 10, 300, 255},
        {"fraction -5", 0, 10, 10, -5, 0},
    };
    for (const Case &c : cases) {
        host_overlay_clear();
        host_overlay_add_layer(c.x, 4, c.width, c.height, c.fraction, pixels, 320, 1, nullptr);
        ASSERT_EQ(host_overlay_layer_count(), c.stored < 0 ? 0 : 1) << c.what;
        if (c.stored >= 0) {
            EXPECT_EQ(host_overlay_layer(0)->fraction, c.stored) << c.what;
        }
    }
}

TEST_F(Overlay, a_fifth_strip_and_a_seventh_layer_are_ignored)
{
    static u8 pixels[11 * 16];
    // The fractions number the calls. Finding 13 in the last strip slot and 25 in the last layer
    // slot shows that full queues keep what came first and let the newcomer go.
    for (i32 i = 0; i < 5; ++i)
        host_overlay_add_strip(i, 4, 10, 5, 10 + i, row_pixels);
    for (i32 i = 0; i < 7; ++i)
        host_overlay_add_layer(i, 4, 16, 10, 20 + i, pixels, 16, 1, nullptr);
    ASSERT_EQ(host_overlay_strip_count(), 4);
    ASSERT_EQ(host_overlay_layer_count(), 6);
    EXPECT_EQ(host_overlay_strip(3)->fraction, 13);
    EXPECT_EQ(host_overlay_layer(5)->fraction, 25);
}

TEST_F(Overlay, the_shift_rounds_to_the_nearest_target_pixel)
{
    // The shift is fraction * sy / 256, rounded to nearest with a half going up. 128 * 5 = 640
    // gives 2.5 and so 3; 25 * 5 = 125 falls just below one half and gives 0; 26 * 5 = 130 lies
    // just above and gives 1.
    struct Case {
        i32 fraction, sy, off;
    } cases[] = {{128, 5, 3}, {25, 5, 0}, {255, 5, 5}, {128, 4, 2}, {26, 5, 1}, {1, 1, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(host_overlay_offset(c.fraction, c.sy), c.off) << c.fraction << " at " << c.sy;
}

// The queue kept by a commit lasts while rows 4..112 stay as they were.
TEST_F(Overlay, only_a_change_in_the_building_band_drops_the_committed_queues)
{
    static u8 pixels[11 * 16];
    // Rows 4 and 112 are the two ends of the band, and 3 and 113 lie just outside it, so a limit
    // that is off by one fails here.
    struct Case {
        i32 row;
        bool dropped;
    } cases[] = {{50, true}, {4, true}, {112, true}, {150, false}, {2, false}, {113, false},
                 {3, false}};
    for (const Case &c : cases) {
        host_clear_screen(0);
        host_overlay_clear();
        host_overlay_add_strip(56, 4, 208, 109, 128, row_pixels);
        host_overlay_add_layer(0, 4, 16, 10, 0, pixels, 16, 1, nullptr);
        // The commit has to come after both overlays and before the present; without it the
        // present would drop them.
        host_overlay_commit();
        host_present_now();
        ASSERT_EQ(host_overlay_strip_count(), 1) << "unchanged screen, row " << c.row;
        // The pixel is written straight into the screen and no call announces it, so the present
        // itself has to notice the difference from the committed picture.
        host_screen[c.row * 320 + 100] = 9;
        host_present_now();
        // Strips, layers and the valid flag go together; a single changed pixel in the band drops
        // all of them.
        EXPECT_EQ(host_overlay_strip_count(), c.dropped ? 0 : 1) << "row " << c.row;
        EXPECT_EQ(host_overlay_layer_count(), c.dropped ? 0 : 1) << "row " << c.row;
        EXPECT_EQ(host_overlay_valid(), c.dropped ? 0 : 1) << "row " << c.row;
    }
}

TEST_F(Overlay, overlays_never_committed_are_dropped_at_the_next_present)
{
    // Without a commit even an unchanged screen does not keep the strip.
    host_overlay_add_strip(56, 4, 208, 109, 128, row_pixels);
    host_present_now();
    EXPECT_EQ(host_overlay_strip_count(), 0);
    // A commit followed by a clear is no longer valid either.
    host_overlay_add_strip(56, 4, 208, 109, 128, row_pixels);
    host_overlay_commit();
    // The clear also cancels the commit. The strip added next is equal to the committed one, yet
    // it counts as new and is dropped.
    host_overlay_clear();
    host_overlay_add_strip(56, 4, 208, 109, 128, row_pixels);
    host_present_now();
    EXPECT_EQ(host_overlay_strip_count(), 0);
}

TEST_F(Overlay, layer_masks_follow_the_mask_image_or_the_transparency_flag)
{
    // Two rows (height 1) of four pixels, stride 8: 0 3 0 5 / 6 0 0 1.
    u8 pixels[16] = {0, 3, 0, 5, 9, 9, 9, 9, 6, 0, 0, 1, 9, 9, 9, 9};
    // The mask is read with the same stride of 8 as the image. Any value but 0 means drawn, so the
    // 2 becomes a 1 in the stored mask.
    u8 mask[16] = {1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0};
    struct Case {
        const char *what;
        i32 zero_is_transparent;
        const u8 *mask;
        u8 expect[8];
    } cases[] = {
        {"colour 0 transparent", 1, nullptr, {0, 1, 0, 1, 1, 0, 0, 1}},
        {"colour 0 drawn: the area is covered", 0, nullptr, {1, 1, 1, 1, 1, 1, 1, 1}},
        {"the mask image decides", 0, mask, {1, 0, 0, 1, 0, 0, 1, 0}},
    };
    // The low byte of each colour is its index, so a composed pixel shows which index it came
    // from.
    for (i32 i = 0; i < 256; ++i)
        host_palette[i] = 0xFF000000u + (u32)i;
    host_palette[0xEE] = 0xFF0000EEu;
    // The background 0xEE does not occur in the image, so a pixel that was left alone can be told
    // from a drawn one.
    host_clear_screen(0xEE);
    std::vector<u32> picture(320 * 200);
    for (const Case &c : cases) {
        host_overlay_clear();
        host_overlay_add_layer(8, 20, 4, 1, 0, pixels, 8, c.zero_is_transparent, c.mask);
        ASSERT_EQ(host_overlay_layer_count(), 1);
        const OverlayLayer *l = host_overlay_layer(0);
        // The stored image is packed to the layer's width: two rows of four bytes, without the 9s
        // that fill up the source stride.
        EXPECT_EQ(std::memcmp(l->pixels, "\0\3\0\5\6\0\0\1", 8), 0) << c.what;
        for (i32 i = 0; i < 8; ++i)
            EXPECT_EQ(l->mask[i], c.expect[i]) << c.what << " pixel " << i;
        // At sy 1 and fraction 0 image row 1 covers screen row 20; row 0 lies above the area.
        host_overlay_compose(host_screen, 1, picture.data(), 320 * 4);
        // Image row 1 starts at pixels[8] in the source but at expect[4] in the packed mask. In
        // the third case its third pixel has colour 0 and is drawn all the same, because the mask
        // outranks the colour.
        for (i32 i = 0; i < 4; ++i)
            EXPECT_EQ(picture[20 * 320 + 8 + i], c.expect[4 + i] ? 0xFF000000u + pixels[8 + i]
                                                                  : 0xFF0000EEu)
                << c.what << " screen pixel " << i;
        // Column 9 is the second pixel of image row 0, which is drawn in the first two masks. The
        // limit of the area alone keeps it off the screen there.
        EXPECT_EQ(picture[19 * 320 + 9], 0xFF0000EEu) << c.what << " above the area";
    }
}

}  // namespace

namespace {

// Each screen row its own colour: the composed picture tells which row landed where.
TEST_F(Overlay, a_strip_slides_its_area_down_with_the_entering_row_above)
{
    for (i32 i = 0; i < 256; ++i)
        host_palette[i] = 0xFF000000u + (u32)i;
    // Screen row y is filled with colour y, so the values run from 0 to 199 and the 250 of the
    // entering row cannot be mistaken for one of them.
    for (i32 y = 0; y < 200; ++y)
        std::memset(host_screen + y * 320, y, 320);
    u8 entering[320];
    std::memset(entering, 250, sizeof entering);
    struct Case {
        i32 fraction;
        i32 off;  // at sy 5
    } cases[] = {{128, 3}, {25, 0}, {255, 5}};
    // Room for 200 rows at five target rows each.
    std::vector<u32> picture(320 * 1000);
    for (const Case &c : cases) {
        host_overlay_clear();
        // The area is columns 10 to 29 and screen rows 4 to 13, which at sy 5 are target rows 20
        // to 69.
        host_overlay_add_strip(10, 4, 20, 10, c.fraction, entering);
        host_overlay_compose(host_screen, 5, picture.data(), 320 * 4);
        auto at = [&](i32 x, i32 ty) { return picture[ty * 320 + x] & 0xFF; };
        for (i32 ty = 20; ty < 70; ++ty) {
            // With a shift of 3, target rows 20 to 22 show the entering row, row 23 takes (23 - 3)
            // / 5 = 4, and row 69 ends at 66 / 5 = 13. What slides past the lower edge is lost.
            u32 want = ty < 20 + c.off ? 250u : (u32)((ty - c.off) / 5);
            EXPECT_EQ(at(15, ty), want) << "fraction " << c.fraction << " row " << ty;
            // Columns 9 and 30 are the nearest ones outside the area and must stay unshifted.
            EXPECT_EQ(at(9, ty), (u32)(ty / 5)) << "left of the area";
            EXPECT_EQ(at(30, ty), (u32)(ty / 5)) << "right of the area";
        }
        EXPECT_EQ(at(15, 70), 14u) << "below the area the picture is as it was";
        EXPECT_EQ(at(15, 19), 3u) << "above the area";
    }
}

// A strip may begin above the picture: only rows of the picture move into it, and the target's
// first row, whose source would lie above the picture, keeps what the screen copy drew there.
TEST_F(Overlay, a_strip_from_above_the_picture_moves_only_rows_of_the_picture)
{
    for (i32 i = 0; i < 256; ++i)
        host_palette[i] = 0xFF000000u + (u32)i;
    // The rows hold y + 1, so the first row is 1 and differs from an untouched 0 in the target.
    std::vector<u8> screen(320 * 200);
    for (i32 y = 0; y < 200; ++y)
        std::memset(screen.data() + y * 320, y + 1, 320);
    u8 entering[320];
    std::memset(entering, 250, sizeof entering);
    // The area is rows -5 to 4, and fraction 255 at sy 1 rounds to a shift of one row. Row 1 then
    // takes screen row 0, while row 0 would need row -1. The entering row belongs above the
    // picture and is not seen.
    host_overlay_add_strip(0, -5, 320, 10, 255, entering);
    std::vector<u32> picture(320 * 200);
    host_overlay_compose(screen.data(), 1, picture.data(), 320 * 4);
    EXPECT_EQ(picture[0] & 0xFF, 1u) << "row 0 as the screen copy drew it";
    for (i32 ty = 1; ty < 5; ++ty)
        EXPECT_EQ(picture[ty * 320 + 7] & 0xFF, (u32)ty) << "row " << ty << " from the row above";
    EXPECT_EQ(picture[5 * 320] & 0xFF, 6u) << "below the area";
}

}  // namespace

namespace {

// The picture drawn overlay by overlay over the whole pre-scaled frame, as the queues describe
// it: the composer's rows, asked one at a time, must give the same.
std::vector<u32> drawn_overlay_by_overlay(const u8 *screen, i32 sy)
{
    i32 rows = 200 * sy;
    std::vector<u32> p((size_t)320 * rows);
    for (i32 ty = 0; ty < rows; ++ty)
        for (i32 x = 0; x < 320; ++x)
            p[(size_t)ty * 320 + x] = host_palette[screen[(ty / sy) * 320 + x]];
    // Strips read from the screen and not from p, so where two overlap the later one replaces the
    // earlier and does not slide its result along.
    for (i32 i = 0; i < host_overlay_strip_count(); ++i) {
        const OverlayStrip *s = host_overlay_strip(i);
        i32 off = host_overlay_offset(s->fraction, sy);
        // A shift that rounds to 0 skips the strip altogether, so its entering row does not
        // appear.
        for (i32 ty = s->y * sy; off > 0 && ty < (s->y + s->rows) * sy; ++ty) {
            i32 from = ty - off;
            // Besides rows outside the target, this skips a source row that belongs to the area
            // but lies above the picture. A source above the area itself is let through, as it
            // stands for the entering row.
            if (ty < 0 || ty >= rows || (from >= s->y * sy && from < 0))
                continue;
            for (i32 c = 0; c < s->width; ++c)
                p[(size_t)ty * 320 + s->x + c] =
                    host_palette[from < s->y * sy ? s->pixels[c] : screen[(from / sy) * 320 + s->x + c]];
        }
    }
    // Layers come after the strips, and in queue order, so a later one covers what was drawn
    // before it.
    for (i32 j = 0; j < host_overlay_layer_count(); ++j) {
        const OverlayLayer *l = host_overlay_layer(j);
        // Image row 0 starts one screen row above the area and moves down with the fraction. At
        // fraction 0 the area begins with image row 1; at 255 and sy 5 the shift is 5 and it
        // begins with image row 0.
        i32 top = l->y * sy - sy + host_overlay_offset(l->fraction, sy);
        for (i32 ty = l->y * sy; ty < (l->y + l->height) * sy; ++ty) {
            // The division cuts towards zero, so without the test a target row just above top
            // would count as image row 0.
            i32 r = ty >= top ? (ty - top) / sy : -1;
            if (ty < 0 || ty >= rows || r < 0 || r > l->height)
                continue;
            for (i32 c = 0; c < l->width; ++c)
                if (l->mask[r * l->width + c])
                    p[(size_t)ty * 320 + l->x + c] = host_palette[l->pixels[r * l->width + c]];
        }
    }
    return p;
}

TEST_F(Overlay, rows_composed_one_at_a_time_are_the_picture_drawn_overlay_by_overlay)
{
    // The fixed seed gives the same rounds in every run, so a failure named by its round can be
    // repeated. An extra draw anywhere changes all that follow.
    std::mt19937 rng(5);
    auto draw = [&](i32 lo, i32 hi) { return lo + (i32)(rng() % (u32)(hi - lo + 1)); };
    for (i32 i = 0; i < 256; ++i)
        host_palette[i] = 0xFF000000u + (u32)i * 0x010203u;
    static u8 pixels[321 * 201], mask[321 * 201], entering[320];
    for (i32 round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (u8 &p : host_screen)
            p = (u8)rng();
        // Dense, sparse and nearly empty images: a layer keeps only the span it draws per row.
        u32 density = round % 3 == 0 ? 3 : round % 3 == 1 ? 60 : 900;
        // Drawn pixels get 1 to 255 and never 0, so the density also holds for layers whose
        // transparency comes from colour 0.
        for (size_t k = 0; k < sizeof pixels; ++k) {
            pixels[k] = rng() % density == 0 ? (u8)(1 + rng() % 255) : 0;
            mask[k] = (u8)(rng() % density == 0);
        }
        for (u8 &p : entering)
            p = (u8)rng();
        host_overlay_clear();
        // Overlapping areas, some reaching above or below the picture.
        for (i32 n = draw(0, 4); n > 0; --n) {
            // The width is drawn after x and from what x leaves, so x + w stays within 320 and the
            // strip is not refused. The start row and row count have no such tie and may run past
            // the picture.
            i32 x = draw(0, 300), w = draw(1, 320 - x);
            host_overlay_add_strip(x, draw(-10, 190), w, draw(1, 120), draw(1, 255), entering);
        }
        for (i32 n = draw(0, 6); n > 0; --n) {
            i32 x = draw(0, 300), w = draw(1, 320 - x);
            // The stride 321 differs from every width drawn here, so mixing up the two would show.
            // At most 120 + 1 of the 201 image rows are read.
            host_overlay_add_layer(x, draw(-10, 195), w, draw(1, 120), draw(0, 255), pixels, 321,
                                   draw(0, 1), round % 4 < 2 ? mask : nullptr);
        }
        i32 sy = draw(1, 5);
        // The expected picture is built from the queues as they were stored, so it checks the
        // composing and not what the add calls accept.
        std::vector<u32> want = drawn_overlay_by_overlay(host_screen, sy);
        std::vector<u32> whole((size_t)320 * 200 * sy);
        host_overlay_compose(host_screen, sy, whole.data(), 320 * 4);
        // Comparing to a bool keeps a failure short; an equality check would try to print the
        // vectors.
        EXPECT_TRUE(whole == want) << "the whole picture at sy " << sy;
        // A stretch asks for each row and the one below it, rising, often twice.
        std::vector<u32> converted((size_t)320 * 200);
        // The row interface starts from a picture already turned into colours but not yet scaled,
        // whereas host_overlay_compose takes the colour indexes.
        for (i32 k = 0; k < 320 * 200; ++k)
            converted[k] = host_palette[host_screen[k]];
        host_overlay_rows_begin(converted.data(), sy);
        i32 wrong = 0;
        // A step of 0 asks for the same pair again and a step of 2 leaves no row shared with the
        // last pair, so reuse of a row is tested both ways. The loop gives up after three wrong
        // pairs.
        for (i32 ty = 0; ty + 1 < 200 * sy && wrong < 3; ty += draw(0, 2)) {
            i32 ta, tb;
            const u32 *a = host_overlay_row(ty, &ta);
            const u32 *b = host_overlay_row(ty + 1, &tb);
            // Both rows are compared after the second call, so the pointer from the first must
            // still hold its row once the next has been composed.
            if (std::memcmp(a, &want[(size_t)ty * 320], 320 * 4) != 0 ||
                std::memcmp(b, &want[(size_t)(ty + 1) * 320], 320 * 4) != 0) {
                ADD_FAILURE() << "target rows " << ty << " and " << ty + 1 << " at sy " << sy;
                ++wrong;
            }
        }
    }
}

}  // namespace

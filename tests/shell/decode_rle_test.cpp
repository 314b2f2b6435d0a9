// RLE frames: literals, runs, skips and the end byte, over a small pixel buffer.
#include "shell/host_decode.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// B ends a frame, C starts a run (count bytes, then the fill byte) and D skips one pixel. Other
// bytes are literals, so a pixel whose value is 98, 99 or 100 has to be written as a run.
constexpr u8 B = 'b', C = 'c', D = 'd';
constexpr u8 OLD = 0xEE;  // what the previous frame left in every pixel

struct Frame {
    i32 result;
    size_t consumed;        // bytes the cursor moved
    std::vector<u8> pixels;
};

Frame decode(const std::vector<u8> &in, u32 pixel_count)
{
    // Allocates four pixels more than the decoder is told about, so a write just past the limit
    // changes an OLD byte that a test can check instead of leaving the vector.
    Frame f{0, 0, std::vector<u8>(pixel_count + 4, OLD)};
    const u8 *cur = in.data();
    f.result = host_decode_rle(&cur, in.data() + in.size(), f.pixels.data(), pixel_count);
    f.consumed = (size_t)(cur - in.data());
    return f;
}

}  // namespace

TEST(DecodeRle, long_run_sums_its_count_bytes)
{
    // A count byte of 255 means that another one follows: 255 + 10 = 265 pixels of 7, and the last
    // 35 keep OLD.
    Frame f = decode({C, 255, 10, 7, B}, 300);
    ASSERT_EQ(f.result, 0);
    EXPECT_EQ(f.consumed, 5u);
    for (u32 i = 0; i < 300; ++i)
        ASSERT_EQ(f.pixels[i], i < 265 ? 7 : OLD) << i;
}

TEST(DecodeRle, frames_paint_over_the_previous_one)
{
    struct Case {
        const char *name;
        std::vector<u8> in;
        std::vector<u8> expected;  // the first 6 pixels
    } cases[] = {
        {"a run of skips leaves pixels", {C, 3, D, B}, {OLD, OLD, OLD, OLD, OLD, OLD}},
        {"literals and single skips", {1, D, 2, B}, {1, OLD, 2, OLD, OLD, OLD}},
        {"runs may fill with the control values", {C, 2, B, C, 2, C, B}, {B, B, C, C, OLD, OLD}},
        {"a run of 0 writes nothing", {C, 0, 9, 5, B}, {5, OLD, OLD, OLD, OLD, OLD}},
        {"a frame may stop short of the buffer", {B}, {OLD, OLD, OLD, OLD, OLD, OLD}},
        {"a run may end exactly at the buffer's end", {D, C, 5, 4, B}, {OLD, 4, 4, 4, 4, 4}},
    };
    for (const Case &c : cases) {
        Frame f = decode(c.in, 6);
        ASSERT_EQ(f.result, 0) << c.name;
        EXPECT_EQ(f.consumed, c.in.size()) << c.name;
        EXPECT_EQ(std::vector<u8>(f.pixels.begin(), f.pixels.begin() + 6), c.expected) << c.name;
        EXPECT_EQ(f.pixels[6], OLD) << c.name;
    }
}

TEST(DecodeRle, an_empty_picture_takes_runs_of_nothing)
{
    // A run of 0 still carries its fill byte, so 3 must be consumed before B can be read as the
    // end. With a pixel count of 0 the null buffer must not be touched.
    const u8 in[] = {C, 0, 3, B};
    const u8 *cur = in;
    EXPECT_EQ(host_decode_rle(&cur, in + sizeof in, nullptr, 0), 0);
    EXPECT_EQ(cur, in + sizeof in);
}

TEST(DecodeRle, bad_frames_fail_and_leave_the_cursor)
{
    struct Case {
        const char *name;
        std::vector<u8> in;
    } cases[] = {
        {"no end byte", {1, 2, 3}},
        {"empty input", {}},
        {"ends inside the count", {C, 255}},
        {"ends before the count", {C}},
        {"ends before the fill byte", {C, 3}},
        {"run past the buffer", {C, 7, 1, B}},
        {"skip-run past the buffer", {C, 7, D, B}},
        {"literal past the buffer", {1, 2, 3, 4, 5, 6, 7, B}},
        {"skip past the buffer", {C, 6, D, D, B}},
    };
    for (const Case &c : cases) {
        Frame f = decode(c.in, 6);
        EXPECT_EQ(f.result, -1) << c.name;
        // A failed call must leave the cursor at the frame's start. Pixels inside the buffer may
        // already be painted by then; only the one just past it is checked.
        EXPECT_EQ(f.consumed, 0u) << c.name;
        EXPECT_EQ(f.pixels[6], OLD) << c.name;
    }
}

TEST(DecodeRle, cursor_walks_from_frame_to_frame)
{
    // The second frame depends on the first: D keeps the 1 and the literal 3 replaces the 2. With
    // both frames consumed, a third call finds no end byte and fails.
    std::vector<u8> in = {1, 2, B, D, 3, B};
    std::vector<u8> px(2, 0);
    const u8 *cur = in.data();
    const u8 *end = in.data() + in.size();
    ASSERT_EQ(host_decode_rle(&cur, end, px.data(), 2), 0);
    EXPECT_EQ(px, (std::vector<u8>{1, 2}));
    ASSERT_EQ(host_decode_rle(&cur, end, px.data(), 2), 0);
    EXPECT_EQ(px, (std::vector<u8>{1, 3}));
    EXPECT_EQ(cur, end);
    EXPECT_EQ(host_decode_rle(&cur, end, px.data(), 2), -1);
}

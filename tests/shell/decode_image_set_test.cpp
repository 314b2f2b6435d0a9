// Image sets assembled bit by bit: header, 257 code trees, pixels.
#include "shell/host_decode.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Bits least significant first, as the decoder reads them.
struct Bits {
    std::vector<u8> bytes;
    u32 n = 0;
    void bit(u32 b)
    {
        if (n % 8 == 0)
            bytes.push_back(0);
        bytes.back() |= (u8)((b & 1) << (n % 8));
        ++n;
    }
    void byte(u32 v)
    {
        for (u32 k = 0; k < 8; ++k)
            bit(v >> k);
    }
    void escape_only() { bit(1); }
    // An inner node with the escape on the left and one value on the right.
    void escape_or(u32 v)
    {
        bit(0);
        bit(1);
        bit(1);
        byte(v);
    }
};

std::vector<u8> header(const std::vector<std::pair<u8, u8>> &sizes, u16 node_limit, u32 total)
{
    std::vector<u8> h = {(u8)sizes.size()};
    for (auto [w, rows] : sizes) {
        h.push_back(w);
        h.push_back(rows);
    }
    h.push_back((u8)(node_limit >> 8));
    h.push_back((u8)node_limit);
    for (int s = 24; s >= 0; s -= 8)
        h.push_back((u8)(total >> s));
    return h;
}

std::vector<u8> join(std::vector<u8> h, const Bits &b)
{
    h.insert(h.end(), b.bytes.begin(), b.bytes.end());
    return h;
}

// Main tree {escape, 5}; context tree of 5 {escape, 9}; every other context tree escape only.
// Pixels 5 (main tree), 9 (context 5), 5 (context 9 escapes to the main tree), 200 (context 5
// escapes, the main tree escapes, 8 raw bits).
std::vector<u8> two_image_set()
{
    Bits b;
    b.escape_or(5);
    for (u32 v = 0; v < 256; ++v) {
        if (v == 5)
            b.escape_or(9);
        else
            b.escape_only();
    }
    b.bit(1);
    b.bit(1);
    b.bit(1);
    b.bit(0);
    b.bit(0);
    b.byte(200);
    return join(header({{2, 1}, {1, 2}}, 2, 4), b);
}

// A one-pixel set of value 5 whose main tree is a left chain of `depth` inner nodes.
std::vector<u8> chain_set(u32 depth)
{
    Bits b;
    for (u32 i = 0; i < depth; ++i)
        b.bit(0);
    b.bit(1);  // escape at the bottom
    for (u32 i = 0; i < depth; ++i) {
        b.bit(1);
        b.byte(5);
    }
    for (u32 v = 0; v < 256; ++v)
        b.escape_only();
    b.bit(1);  // the pixel: the root's right child
    return join(header({{1, 1}}, (u16)depth, 1), b);
}

i32 decode(const std::vector<u8> &d, ImageSet *set, u32 cut = 0)
{
    return host_decode_image_set(d.data(), (u32)d.size() - cut, set);
}

}  // namespace

TEST(DecodeImageSet, decodes_images_back_to_back_with_context_trees)
{
    std::vector<u8> d = two_image_set();
    ImageSet set;
    ASSERT_EQ(decode(d, &set), 0);
    ASSERT_EQ(set.count, 2);
    EXPECT_EQ(std::vector<u8>(set.pixels, set.pixels + 4), (std::vector<u8>{5, 9, 5, 200}));
    EXPECT_EQ(set.entries[0].width, 2);
    EXPECT_EQ(set.entries[0].height, 1);
    EXPECT_EQ(set.entries[0].pixels, set.pixels);
    EXPECT_EQ(set.entries[1].width, 1);
    EXPECT_EQ(set.entries[1].height, 2);
    EXPECT_EQ(set.entries[1].pixels, set.pixels + 2);
    host_free_image_set(&set);
    EXPECT_EQ(set.count, 0);
    EXPECT_EQ(set.entries, nullptr);
    EXPECT_EQ(set.pixels, nullptr);
}

TEST(DecodeImageSet, one_pixel_set_reads_one_symbol_from_the_main_tree)
{
    Bits b;
    b.escape_or(42);
    for (u32 v = 0; v < 256; ++v)
        b.escape_only();
    b.bit(1);
    std::vector<u8> d = join(header({{1, 1}}, 1, 1), b);
    ImageSet set;
    ASSERT_EQ(decode(d, &set), 0);
    EXPECT_EQ(set.pixels[0], 42);
    host_free_image_set(&set);
}

TEST(DecodeImageSet, a_stream_one_byte_short_is_refused)
{
    std::vector<u8> d = two_image_set();
    ImageSet set{7, nullptr, nullptr};
    EXPECT_EQ(decode(d, &set, 1), -1);
    EXPECT_EQ(set.count, 0);
    EXPECT_EQ(set.entries, nullptr);
    EXPECT_EQ(set.pixels, nullptr);
}

TEST(DecodeImageSet, bad_headers_are_refused)
{
    std::vector<u8> good = two_image_set();
    std::vector<u8> total_mismatch = good;
    total_mismatch[2 * 2 + 6] = 5;
    std::vector<u8> count_zero = join(header({}, 2, 4), Bits{});
    count_zero.resize(20, 0);
    std::vector<u8> zero_pixels = join(header({{0, 4}}, 2, 0), Bits{});
    zero_pixels.resize(20, 0);
    struct Case {
        const char *name;
        std::vector<u8> data;
    } cases[] = {
        {"total differs from the sizes", total_mismatch},
        {"count 0", count_zero},
        {"no pixels", zero_pixels},
        {"shorter than its header", std::vector<u8>(good.begin(), good.begin() + 10)},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(host_image_set_check(c.data.data(), (u32)c.data.size()), 0) << c.name;
        ImageSet set;
        EXPECT_EQ(decode(c.data, &set), -1) << c.name;
    }
    EXPECT_EQ(host_image_set_check(good.data(), (u32)good.size()), 1);
}

TEST(DecodeImageSet, node_limits_are_enforced)
{
    ImageSet set;
    std::vector<u8> d = two_image_set();  // uses 2 inner nodes
    d[5] = 0, d[6] = 1;
    EXPECT_EQ(decode(d, &set), -1) << "limit 1";
    // Node ids are 16 bits: a limit above 65,279 would let them wrap.
    d[5] = 0xFF, d[6] = 0x00;
    EXPECT_EQ(decode(d, &set), -1) << "limit 65,280";
    d[5] = 0xFE, d[6] = 0xFF;
    ASSERT_EQ(decode(d, &set), 0) << "limit 65,279";
    host_free_image_set(&set);
}

TEST(DecodeImageSet, trees_deeper_than_300_are_refused)
{
    ImageSet set;
    std::vector<u8> ok = chain_set(300);
    ASSERT_EQ(decode(ok, &set), 0);
    EXPECT_EQ(set.pixels[0], 5);
    host_free_image_set(&set);
    EXPECT_EQ(decode(chain_set(301), &set), -1);
}

// LZW unpacking of hand-assembled code streams.
#include "shell/host_decode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A packed resource from (code, width) pairs, most significant bit first. The packed length is
// one byte past the last code's end, so the code that uses up that byte is the one discarded.
std::vector<u8> packed(const std::vector<std::pair<u32, u32>> &codes, u16 unpacked)
{
    std::vector<u8> bits;
    for (auto [code, width] : codes)
        for (u32 k = width; k-- > 0;)
            bits.push_back((code >> k) & 1);
    u32 n = (u32)bits.size() / 8 + 1;
    std::vector<u8> out = {(u8)unpacked, (u8)(unpacked >> 8), (u8)n, (u8)(n >> 8), 0, 8, 9, 0};
    out.resize(8 + n);
    for (size_t i = 0; i < bits.size(); ++i)
        out[8 + i / 8] |= (u8)(bits[i] << (7 - i % 8));
    return out;
}

// The unpacked text, or "<null>" when the decoder refused.
std::string unpack(const std::vector<u8> &res, u32 input_size)
{
    i32 len = -1;
    u8 *out = host_decode_lzw(res.data(), input_size, &len);
    if (!out)
        return "<null>";
    std::string s(reinterpret_cast<char *>(out), (size_t)len);
    std::free(out);
    return s;
}
std::string unpack(const std::vector<u8> &res) { return unpack(res, (u32)res.size()); }

}  // namespace

TEST(DecodeLzw, streams_unpack_to_their_strings)
{
    struct Case {
        const char *name;
        std::vector<std::pair<u32, u32>> codes;
        std::string expected;
    } cases[] = {
        {"literal then the code being defined (KwKwK)", {{'A', 9}, {258, 9}}, "AAA"},
        {"entries chain prefixes", {{'A', 9}, {'B', 9}, {258, 9}, {260, 9}}, "ABABABA"},
        {"reset restarts the numbering at 258",
         {{'A', 9}, {'B', 9}, {256, 9}, {'C', 9}, {258, 9}}, "ABCCC"},
        {"widen takes the next codes one bit wider",
         {{'A', 9}, {257, 9}, {'B', 10}, {258, 10}, {257, 10}, {259, 11}}, "ABABBA"},
        {"a reset brings the width back to 9",
         {{'A', 9}, {257, 9}, {256, 10}, {'B', 9}, {'C', 9}}, "ABC"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(unpack(packed(c.codes, (u16)c.expected.size())), c.expected) << c.name;
}

TEST(DecodeLzw, bad_streams_fail)
{
    std::vector<std::pair<u32, u32>> widen_to_17 = {{'A', 9}};
    for (u32 w = 9; w <= 16; ++w)
        widen_to_17.push_back({257, w});
    struct Case {
        const char *name;
        std::vector<std::pair<u32, u32>> codes;
    } cases[] = {
        {"begins with reset", {{256, 9}, {'A', 9}}},
        {"begins with a dictionary code", {{258, 9}, {'A', 9}}},
        {"begins with widen", {{257, 9}, {'A', 10}}},
        {"first code after a reset is no literal", {{'A', 9}, {256, 9}, {258, 9}}},
        {"a code beyond the next free one", {{'A', 9}, {259, 9}}},
        {"width over 16", widen_to_17},
    };
    for (const Case &c : cases)
        EXPECT_EQ(unpack(packed(c.codes, 4)), "<null>") << c.name;
}

TEST(DecodeLzw, width_16_still_decodes)
{
    std::vector<std::pair<u32, u32>> codes = {{'A', 9}};
    for (u32 w = 9; w <= 15; ++w)
        codes.push_back({257, w});
    codes.push_back({'B', 16});
    codes.push_back({258, 16});
    EXPECT_EQ(unpack(packed(codes, 4)), "ABAB");
}

TEST(DecodeLzw, output_length_is_what_was_emitted_not_the_header)
{
    // A header that claims too little still yields the whole output (the buffer grows); the
    // caller compares the length with the header.
    EXPECT_EQ(unpack(packed({{'A', 9}, {'B', 9}, {258, 9}, {260, 9}}, 0)), "ABABABA");
    EXPECT_EQ(unpack(packed({{'A', 9}, {'B', 9}}, 500)), "AB");
}

TEST(DecodeLzw, the_code_that_uses_up_the_last_byte_is_dropped)
{
    // Two 9-bit codes in exactly 18 bits with packed = 2: the second read ends the stream.
    std::vector<u8> res = packed({{'A', 9}, {'B', 9}}, 2);
    res[2] = 2;
    EXPECT_EQ(unpack(res), "A");
}

TEST(DecodeLzw, reads_stop_at_the_input_size)
{
    std::vector<u8> res = packed({{'A', 9}, {'B', 9}, {'C', 9}}, 3);
    EXPECT_EQ(unpack(res, 7), "<null>");
    // Bytes at or past input_size read as zero bits: with two code bytes, 'B' loses its low two
    // bits and 'C' reads as 0.
    EXPECT_EQ(unpack(res, 10), std::string("A@\0", 3));
}

TEST(DecodeLzw, output_past_what_a_header_can_state_is_refused)
{
    // Each code repeats the previous string plus one byte: 362 codes give 65,703 bytes.
    std::vector<std::pair<u32, u32>> codes = {{'A', 9}, {257, 9}};
    for (u32 c = 258; c < 258 + 361; ++c)
        codes.push_back({c, 10});
    EXPECT_EQ(unpack(packed(codes, 65535)), "<null>");
    codes.resize(codes.size() - 1);  // 65,341 bytes
    EXPECT_EQ(unpack(packed(codes, 65535)).size(), 65341u);
}

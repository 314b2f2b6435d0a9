// Number to text and back, byte copies, bit words, minimum and maximum, exit handlers.
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "runtime/util.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

// Checks the small helpers for numbers, bytes, bits and program exit, largely through tables of
// inputs and expected results. The cases sit at the edges: the lowest and highest values,
// overlapping copies, a bit number outside the word. Tests that touch the segment image reset it
// themselves, as there is no fixture here.
TEST(Util, number_to_text_is_signed_only_in_radix_ten)
{
    // 16-bit values go through txt_itoa, 32-bit ones through txt_ltoa.
    struct Case {
        // Picks the function, and with it the width of a negative value in a radix other than ten:
        // -1 in radix 16 is ffff from 16 bits and ffffffff from 32.
        bool wide;
        i32 value;
        int radix;
        const char *text;
    };
    const Case cases[] = {
        {false, -5, 10, "-5"},
        {false, 0, 10, "0"},
        {false, -1, 16, "ffff"},
        {false, 32767, 10, "32767"},
        {false, -32768, 10, "-32768"},
        {false, -32768, 16, "8000"},
        {false, 255, 16, "ff"},
        {false, -1, 8, "177777"},
        {false, -1, 2, "1111111111111111"},
        {false, 35, 36, "z"},
        {false, 0, 2, "0"},
        {true, -1, 16, "ffffffff"},
        {true, -1, 10, "-1"},
        {true, 0, 16, "0"},
        {true, 100000000, 10, "100000000"},
        {true, -2147483647 - 1, 10, "-2147483648"},
        {true, 2147483647, 10, "2147483647"},
        {true, -65536, 16, "ffff0000"},
        {true, 65535, 10, "65535"},
    };
    for (const Case &c : cases) {
        char buf[40];
        // Filled with a non-zero byte, so the closing NUL has to come from the conversion.
        std::memset(buf, 'x', sizeof buf);
        char *r = c.wide ? txt_ltoa(c.value, buf, c.radix) : txt_itoa((i16)c.value, buf, c.radix);
        EXPECT_EQ(r, buf);
        EXPECT_STREQ(buf, c.text) << c.value << " radix " << c.radix << (c.wide ? " (32-bit)" : "");
    }
}

TEST(Util, atoi_reads_like_the_c_library)
{
    // White space and one sign may lead, then digits count up to the first other character: 13s
    // gives 13, while "- 5" gives 0 because a blank follows the sign.
    struct Case {
        const char *text;
        i32 value;
    };
    const Case cases[] = {
        {"12", 12},   {"13s", 13},   {"  -7x", -7}, {"+3", 3},      {"0042", 42},
        {"", 0},      {"abc", 0},    {"-", 0},      {"\t\n9", 9},   {"2147483647", 2147483647},
        {"- 5", 0},   {"1 2", 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(txt_atoi(c.text), c.value) << '"' << c.text << '"';
}

TEST(Util, text_length_excludes_the_nul)
{
    EXPECT_EQ(txt_length(""), 0);
    EXPECT_EQ(txt_length("#02d:#02d"), 9);
}

TEST(Util, copy_of_zero_bytes_leaves_the_target)
{
    u8 dst[4] = {1, 2, 3, 4};
    const u8 src[4] = {9, 9, 9, 9};
    mem_copy(dst, src, 0);
    const u8 expected[4] = {1, 2, 3, 4};
    EXPECT_EQ(std::memcmp(dst, expected, 4), 0);
}

TEST(Util, copy_shifts_array_entries_down_by_one)
{
    // Five 3-byte entries; removing entry 0 moves entries 1..4 down, the last stays as it was.
    u8 list[15] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5};
    // Source and target overlap. Going up from the first byte works because every source byte is
    // read before it is overwritten; the 12 bytes are the four entries that move.
    mem_copy(list, list + 3, 12);
    const u8 expected[15] = {2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 5, 5, 5};
    EXPECT_EQ(std::memcmp(list, expected, 15), 0);

    // Inside the image, at odd offsets.
    seg_reset();
    // The bytes are 10 to 17, so after the move by one, position i holds 11 + i.
    for (int i = 0; i < 8; ++i)
        seg_set_u8(0x9001 + i, (u8)(10 + i));
    mem_copy(seg_ptr(0x9001), seg_ptr(0x9002), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(seg_u8(0x9001 + i), 11 + i) << i;
}

TEST(Util, copy_upward_goes_byte_by_byte_from_the_first)
{
    // A move toward higher addresses repeats the first byte: the copy never buffers.
    char s[6] = "abcde";
    // Each byte written is the next one read, so the a spreads through the string; a buffered copy
    // would give aabcd.
    mem_copy(s + 1, s, 4);
    EXPECT_STREQ(s, "aaaaa");
}

TEST(Util, clear_writes_n_zero_bytes)
{
    u8 b[5] = {7, 7, 7, 7, 7};
    // The 7s on both sides show a write outside the 3 bytes.
    mem_clear(b + 1, 3);
    const u8 expected[5] = {7, 0, 0, 0, 7};
    EXPECT_EQ(std::memcmp(b, expected, 5), 0);
}

TEST(Util, bit_words)
{
    struct Case {
        u16 word;
        int n;
        u16 after_set;
        u16 after_clear;
        int bit;
    };
    const Case cases[] = {
        {0x0000, 0, 0x0001, 0x0000, 0},
        {0x8000, 15, 0x8000, 0x0000, 1},  // the sign bit reads as 1
        {0xFFFF, 3, 0xFFFF, 0xFFF7, 1},
        {0x0100, 8, 0x0100, 0x0000, 1},
        {0x00FF, 9, 0x02FF, 0x00FF, 0},
        {0x1234, 16, 0x1234, 0x1234, 0},  // outside the word
    };
    for (const Case &c : cases) {
        // Set and clear each start from the table's word, which is why w is put back in between.
        // Bit 9 is 0x0200, so 0x00FF becomes 0x02FF; bit 16 reads 0 and changes nothing.
        u16 w = c.word;
        EXPECT_EQ(util_bit_test(&w, c.n), c.bit) << c.word << " bit " << c.n;
        util_bit_set(&w, c.n);
        EXPECT_EQ(w, c.after_set) << c.word << " bit " << c.n;
        w = c.word;
        util_bit_clear(&w, c.n);
        EXPECT_EQ(w, c.after_clear) << c.word << " bit " << c.n;
    }
    // A word of the image at an odd offset is little-endian: bit 8 is bit 0 of its second byte.
    seg_reset();
    util_bit_set(seg_ptr(0x7A67), 8);
    EXPECT_EQ(seg_u8(0x7A67), 0);
    EXPECT_EQ(seg_u8(0x7A68), 1);
    EXPECT_EQ(util_bit_test(seg_ptr(0x7A67), 8), 1);
}

// Compared as unsigned, -3 would be 65533 and beat 2. Cut to 16 bits, -100000 would be 31072 and
// beat 5, so the 32-bit maximum has to compare whole values.
TEST(Util, minimum_and_maximum_are_signed)
{
    EXPECT_EQ(util_min16(-3, 2), -3);
    EXPECT_EQ(util_min16(7, 7), 7);
    EXPECT_EQ(util_max16(-3, 2), 2);
    EXPECT_EQ(util_max16(-32768, -1), -1);
    EXPECT_EQ(util_max32(-100000, 5), 5);
    EXPECT_EQ(util_max32(70000, 69999), 70000);
}

namespace {
// Writes to stderr, the stream a death test matches against its pattern.
void report_exit_handler() { std::fputs("exit handler ran\n", stderr); }
}

TEST(UtilDeathTest, exit_runs_the_registered_handlers_with_the_status)
{
    // The statement runs in a child process, so neither the handler nor the exit reaches the test
    // program or the second check.
    EXPECT_EXIT(
        {
            rtl_atexit(report_exit_handler);
            rtl_exit(3);
        },
        ::testing::ExitedWithCode(3), "exit handler ran");
    EXPECT_EXIT(rtl_exit(0), ::testing::ExitedWithCode(0), "");
}

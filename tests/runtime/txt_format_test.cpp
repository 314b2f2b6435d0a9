// The '#' formatter: every directive, flag, width and letter, the malformed-directive marker,
// and the 1,000-byte bound of its result.
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "runtime/seg_init_data.h"
#include "runtime/txt_format.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Runs format strings through the '#' formatter and compares the bytes that come out. A result is
// a memory block the caller has to free, so the helpers copy it into a std::string and release it;
// text stops at the first NUL, while take is given a length and can look past NUL pads. Each test
// begins with a fresh arena and image, and the marker for malformed directives is read from that
// image.
class TxtFormat : public ::testing::Test {
protected:
    void SetUp() override
    {
        mem_reset_arena();
        seg_reset();
    }
    static std::string marker() { return std::string(seg_str(TXT_MALFORMED_MARKER), 4); }
    // The first n bytes of a result, which may hold NUL pads; frees it.
    static std::string take(char *out, size_t n)
    {
        std::string s(out, n);
        mem_free(mem_handle(out));
        return s;
    }
    static std::string text(char *out) { return take(out, std::strlen(out)); }
};

TEST_F(TxtFormat, directives_flags_and_widths)
{
    std::string a13(13, 'a');
    // Some rows traced: 70000 is 0x11170, whose low half 0x1170 is 4464; 0x1FF keeps 0xFF, which
    // is -1; v subtracts 64, so 65 gives 1. A number wider than its field is written in full.
    // After the marker formatting goes on, and in ##d the d still receives the 5.
    struct Case {
        const char *format;
        std::vector<TxtArg> args;
        std::string expect;
    } cases[] = {
        {"#02d:#02d", {7, 5}, "07:05"},
        {"#_4d!", {-5}, "-{{5!"},
        {"#d!", {-5}, "-5!"},
        {"#_6l", {1234567}, "1234567"},
        {"#l", {(i32)0x80000000u}, "-2147483648"},
        {"#d", {70000}, "4464"},          // the low half of the slot
        {"#z/#z", {0x1FF, 200}, "-1/-56"}, // the low byte, sign-extended
        {"#+*5d", {42}, "***42"},
        {"#*7s", {a13.c_str()}, std::string(12, 'a')},
        {"#_5s|", {"abc"}, "abc{{|"},
        {"#5s|", {"abc"}, "abc|"},
        {"#_5s|", {"abcdefgh"}, "abcde|"},
        {"#5s|", {"abcdefgh"}, "abcde|"},
        {"#+.5s|", {"ab"}, "ab...|"},
        {"#_s|#s", {"abc", "xyz"}, "|xyz"},
        {"#_3s|#3s|#_*3s|", {0, 0, 0}, "{{{|||"},
        {"#v", {65}, "\x01"},
        {"#v", {(i32)0x80000000u}, "\xC0"},  // wraps, never overflows
        {"#q", {}, marker() + "q"},
        {"ab#", {}, "ab" + marker()},
        {"##d", {5}, marker() + "5"},
        {"#+", {}, marker()},
        {"#_12345678901d", {5}, marker() + "12345678901d"},
        {"#*12345678901s", {"x"}, marker() + "*12345678901s"},
        {"#s #s", {"one"}, "one "},        // a directive past the arguments reads 0
    };
    for (const Case &c : cases)
        EXPECT_EQ(text(txt_format_args(c.format, c.args.data(), (i32)c.args.size())), c.expect)
            << c.format;
}

TEST_F(TxtFormat, the_unflagged_pad_is_nul_and_the_field_keeps_its_width)
{
    // The length is passed because the result starts with NUL. The literal is in two pieces so
    // that the 5 is not read as part of the octal escape before it.
    EXPECT_EQ(take(txt_format("#4d!", 5), 5), std::string("\0\0\0" "5!", 5));
    EXPECT_EQ(take(txt_format("#_4d!", 5), 5), "{{{5!");
}

// Codes 2, 4 and 6 stand in the cells up to the value, 3, 5 and 7 in the rest, between two end
// codes 1. Width 8 has 7 cells: value 3 covers three, so the middle mark in cell 4 is 7 and not 6.
// A value of -1 gives the same as 7, a full gauge.
TEST_F(TxtFormat, gauges)
{
    struct Case {
        const char *format;
        i32 value;
        std::vector<u8> codes;
    } cases[] = {
        {"#8f", 3, {1, 2, 4, 2, 7, 3, 5, 3, 1}},
        {"#8f", -1, {1, 2, 4, 2, 6, 2, 4, 2, 1}},
        {"#8f", 7, {1, 2, 4, 2, 6, 2, 4, 2, 1}},
        {"#8f", 0, {1, 3, 5, 3, 7, 3, 5, 3, 1}},
        {"#3f", 1, {1, 2, 3, 1}},  // too narrow for a mark
        {"#2f", 0, {1, 3, 1}},
        {"#1f", 5, {1, 1}},
        {"#f", 5, {1, 1}},
    };
    for (const Case &c : cases) {
        std::string out = text(txt_format(c.format, c.value));
        EXPECT_EQ(std::vector<u8>(out.begin(), out.end()), c.codes) << c.format << " " << c.value;
    }
}

TEST_F(TxtFormat, string_slots_take_texts_or_handles)
{
    u32 name = mem_calloc(41, 1);
    std::strcpy(mem_at<char>(name), "Gerd");
    EXPECT_EQ(text(txt_format("#s!", name)), "Gerd!");
    EXPECT_EQ(text(txt_format("#s!", mem_at<const char>(name))), "Gerd!");
    EXPECT_EQ(text(txt_format("#s!", (const char *)nullptr)), "!");
    // An image string is read within the image.
    std::memset(seg_ptr(0xFFF0), 'x', 16);
    EXPECT_EQ(text(txt_format("#s", seg_str(0xFFF0))), std::string(16, 'x'));
}

TEST_F(TxtFormat, the_result_stays_within_its_block_and_is_terminated)
{
    // 400 gauges of 9 codes come to 3600 bytes, well over the block.
    std::string many;
    for (int k = 0; k < 400; ++k)
        many += "#8f";
    const char *formats[] = {"#_2000d", "#+x999999999s", "#_*9999999999s", "#2000000000f",
                             "#09999999999d", many.c_str(), "#_999s#_999s"};
    for (const char *f : formats) {
        char *out = txt_format(f, 1, 1);
        EXPECT_EQ(mem_block_size(mem_handle(out)), TXT_FORMAT_SIZE) << f;
        EXPECT_EQ(out[TXT_FORMAT_SIZE - 1], 0) << f;
        mem_free(mem_handle(out));
    }
    EXPECT_EQ(std::strlen(txt_format("#_999s#_999s", "ab", "cd")), TXT_FORMAT_SIZE - 1);
}

TEST_F(TxtFormat, put_number_reports_the_field_width_and_never_writes_past_its_room)
{
    char buf[8];
    std::memset(buf, '#', sizeof buf);
    i32 width = 6;
    // In full this would be -00005. Only 3 characters have room, so the fourth byte keeps its '#',
    // yet width still reports 6.
    txt_put_short(buf, 3, -5, &width, '0');
    EXPECT_EQ(std::string(buf, 4), "-00#");
    EXPECT_EQ(width, 6);
    width = 2;
    // The 7 characters exceed the width of 2, so the number is written whole and width grows to 7.
    txt_put_long(buf, 8, -123456, &width, ' ');
    EXPECT_EQ(std::string(buf, 7), "-123456");
    EXPECT_EQ(width, 7);
}

}  // namespace

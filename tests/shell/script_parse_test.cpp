// The list syntax of the scripted-input, screenshot, clock and room variables.
#include "shell/host_script.h"

#include <gtest/gtest.h>
#include <string>

// Each row holds a list, the number of entries expected and the first and last of them; with one
// entry, both point at the same element.
TEST(ScriptParse, point_lists_take_optional_numbers_and_stop_at_a_stray_character)
{
    struct Case {
        const char *list;
        i32 count;
        ScriptPoint first, last;
    } cases[] = {
        {"100:3:-2", 1, {100, 3, -2}, {100, 3, -2}},
        {"5,7:1", 2, {5, 0, 0}, {7, 1, 0}},
        {"1000:640:480,", 1, {1000, 640, 480}, {1000, 640, 480}},  // a comma that ends the text
        {"10:1x,20:2", 1, {10, 1, 0}, {10, 1, 0}},                 // 'x' ends the list
        {"10;20", 1, {10, 0, 0}, {10, 0, 0}},
        {"abc", 1, {0, 0, 0}, {0, 0, 0}},  // a malformed entry fires with zeros
        {"", 0, {}, {}},
        {"99999999999:-99999999999", 1, {2147483647, -2147483647 - 1, 0},
         {2147483647, -2147483647 - 1, 0}},  // clamped, not wrapped
    };
    for (const Case &c : cases) {
        ScriptPoint p[32] = {};
        // The array is zeroed for each row, so no values carry over from the row before. The
        // assertion ends the test on a wrong count, before that count is used as an index.
        ASSERT_EQ(host_parse_points(c.list, p, 32), c.count) << c.list;
        // An empty list has no first entry, and its last index would be -1.
        if (c.count == 0)
            continue;
        const ScriptPoint &f = p[0], &l = p[c.count - 1];
        EXPECT_EQ(f.ms, c.first.ms) << c.list;
        EXPECT_EQ(f.a, c.first.a) << c.list;
        EXPECT_EQ(f.b, c.first.b) << c.list;
        EXPECT_EQ(l.ms, c.last.ms) << c.list;
        EXPECT_EQ(l.a, c.last.a) << c.list;
        EXPECT_EQ(l.b, c.last.b) << c.list;
    }
    // A null list counts as empty, so the null output array is not written to.
    EXPECT_EQ(host_parse_points(nullptr, nullptr, 32), 0);
}

// Forty entries, 0 to 39, go into an array of 32. The surplus is dropped from the end, so the last
// one kept is 31.
TEST(ScriptParse, marked_lists_keep_at_most_thirty_two_entries)
{
    std::string list;
    for (i32 i = 0; i < 40; ++i)
        list += std::to_string(i) + ",";
    ScriptPoint p[32];
    EXPECT_EQ(host_parse_points(list.c_str(), p, 32), 32);
    EXPECT_EQ(p[31].ms, 31);
}

TEST(ScriptParse, key_entries_with_repeat_counts_and_names)
{
    // A repeat count below one is raised to one: both F10*0 and x*-4 come out with count 1. A
    // single letter gives its ASCII code with a zero high byte, so 'a' is 0x0061.
    const char *list = "0:ENTER*3,2000:ESC,5:a,7:F1,8:F10*0,9:x*-4,10:SPACE";
    struct Case {
        i32 index, ms;
        u16 key;
        i32 count;
    } cases[] = {
        {0, 0, 0x1C0D, 3}, {1, 2000, 0x011B, 1}, {2, 5, 0x0061, 1}, {3, 7, 0x3B00, 1},
        {4, 8, 0x4400, 1}, {5, 9, 0x0078, 1},    {6, 10, 0x3920, 1},
    };
    for (const Case &c : cases) {
        ScriptKey k = {};
        ASSERT_EQ(host_parse_key_entry(list, c.index, &k), 1) << c.index;
        EXPECT_EQ(k.ms, c.ms) << c.index;
        EXPECT_EQ(k.key, c.key) << c.index;
        EXPECT_EQ(k.count, c.count) << c.index;
    }
    ScriptKey k;
    // The list has seven entries, 0 to 6, so index 7 is one past the end and returns 0.
    EXPECT_EQ(host_parse_key_entry(list, 7, &k), 0);
    EXPECT_EQ(host_parse_key_entry("100ENTER,200:ESC", 0, &k), 0);  // an entry needs ':'
    EXPECT_EQ(host_parse_key_entry("", 0, &k), 0);
}

// Names are matched whole and in capitals. Any other text falls back to its first character: "F0"
// gives 'F' (0x46), "enter" gives 'e' (0x65) and "ESCAPE" gives 'E' (0x45).
TEST(ScriptParse, key_names)
{
    struct Case {
        const char *name;
        u16 key;
    } cases[] = {
        {"ENTER", 0x1C0D}, {"ESC", 0x011B}, {"SPACE", 0x3920}, {"UP", 0x4800},
        {"DOWN", 0x5000},  {"LEFT", 0x4B00}, {"RIGHT", 0x4D00}, {"F1", 0x3B00},
        {"F9", 0x4300},    {"F10", 0x4400}, {"F0", 0x0046},    {"enter", 0x0065},
        {"ESCAPE", 0x0045},
    };
    for (const Case &c : cases)
        EXPECT_EQ(host_script_key_code(c.name), c.key) << c.name;
}

TEST(ScriptParse, click_entries_are_left_unless_r)
{
    // A missing button and an empty one after the colon both count as left, value 1; R gives 2.
    const char *list = "500,500:R,600:L,700:";
    u16 expect[] = {1, 2, 1, 1};
    for (i32 i = 0; i < 4; ++i) {
        ScriptClick c = {};
        ASSERT_EQ(host_parse_click_entry(list, i, &c), 1) << i;
        EXPECT_EQ(c.button, expect[i]) << i;
    }
    ScriptClick c;
    EXPECT_EQ(host_parse_click_entry(list, 4, &c), 0);
}

TEST(ScriptParse, sdl_key_names_with_or_without_colon)
{
    ScriptName n[32];
    // The time ends at the first character that is not a digit, so "200ESC" splits into 200 and
    // ESC. The 19-letter name is cut, yet the entry after it is still found.
    ASSERT_EQ(host_parse_names("100:F11,200ESC,300:ABCDEFGHIJKLMNOPQRS,400:A", n, 32), 4);
    EXPECT_EQ(n[0].ms, 100);
    EXPECT_STREQ(n[0].name, "F11");
    EXPECT_EQ(n[1].ms, 200);
    EXPECT_STREQ(n[1].name, "ESC");
    EXPECT_STREQ(n[2].name, "ABCDEFGHIJKLMNO");  // 15 characters kept
    EXPECT_EQ(n[3].ms, 400);
    EXPECT_STREQ(n[3].name, "A");
}

TEST(ScriptParse, screenshot_paths_are_refused_rather_than_cut)
{
    ScriptShot s[32];
    std::string long_path(260, 'p');
    // The comma inside "/tmp/b,c.bmp" belongs to the path, because no colon and time have come
    // before it. The last piece has no colon and is not counted, which leaves four.
    std::string list = "/tmp/a.bmp:100,/tmp/b,c.bmp:200," + long_path + ":300,/tmp/d.bmp:400,nocolon";
    ASSERT_EQ(host_parse_shots(list.c_str(), s, 32), 4);
    EXPECT_STREQ(s[0].path, "/tmp/a.bmp");
    EXPECT_EQ(s[0].ms, 100);
    EXPECT_STREQ(s[1].path, "/tmp/b,c.bmp");
    // A path of 260 characters keeps its place and its time but is flagged and left empty, so no
    // file could be written under a shortened name.
    EXPECT_EQ(s[2].too_long, 1);
    EXPECT_STREQ(s[2].path, "");
    EXPECT_EQ(s[2].ms, 300);
    EXPECT_STREQ(s[3].path, "/tmp/d.bmp");
    EXPECT_EQ(s[3].too_long, 0);

    // 259 characters is the longest path kept, one fewer than the length refused above.
    std::string fits(259, 'q');
    ASSERT_EQ(host_parse_shots((fits + ":5").c_str(), s, 32), 1);
    EXPECT_EQ(std::string(s[0].path), fits);
}

TEST(ScriptParse, clock_multiplier_takes_the_last_due_positive_entry)
{
    // An entry without '@' is due from time 0. Each later one takes over exactly at its time: 8
    // still holds at 119999 and 1 starts at 120000.
    const char *timed = "2,8@60000,1@120000";
    EXPECT_EQ(host_parse_clock(timed, 0), 2);
    EXPECT_EQ(host_parse_clock(timed, 60000), 8);
    EXPECT_EQ(host_parse_clock(timed, 119999), 8);
    EXPECT_EQ(host_parse_clock(timed, 120000), 1);
    // Zero and negative values are passed over, and 1 is the answer when nothing usable is due.
    EXPECT_EQ(host_parse_clock("0,5", 0), 5);
    EXPECT_EQ(host_parse_clock("-3", 0), 1);
    EXPECT_EQ(host_parse_clock("4@1000", 999), 1);
    EXPECT_EQ(host_parse_clock("4@1000", 1000), 4);
    EXPECT_EQ(host_parse_clock("", 0), 1);
    EXPECT_EQ(host_parse_clock(nullptr, 0), 1);
    // The stray 'x' ends the list after 3 has been taken, so the 9 is never reached.
    EXPECT_EQ(host_parse_clock("3x,9", 0), 3);
}

TEST(ScriptParse, room_list_entries_when_due)
{
    // Numbers follow C prefixes: 0x10 is 16, and 010 further down is octal 8. The result -1 means
    // either that the entry is not due yet or that there is no such entry.
    const char *list = "5,0x10@3000";
    EXPECT_EQ(host_parse_room(list, 0, 0), 5);
    EXPECT_EQ(host_parse_room(list, 1, 2999), -1);
    EXPECT_EQ(host_parse_room(list, 1, 3000), 16);
    EXPECT_EQ(host_parse_room(list, 2, 5000), -1);
    EXPECT_EQ(host_parse_room("010", 0, 0), 8);
    EXPECT_EQ(host_parse_room("", 0, 0), -1);
}

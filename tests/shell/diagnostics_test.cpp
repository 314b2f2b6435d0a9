// The diagnostics switches, the frame-chain walk and the signal-safe report lines.
#include "runtime/seg.h"
#include "shell/host_backtrace.h"
#include "shell/host_diag.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

TEST(Diagnostics, watch_text_gives_an_even_image_word_and_a_limit)
{
    seg_register_with_host();
    struct Case {
        const char *text;
        u32 offset;
        i16 limit;
    } cases[] = {
        {"79d6", 0x79D6, 32767}, {"7A2F", 0x7A2E, 32767}, {"0x100:5", 0x100, 5},
        {"1940:0x10", 0x1940, 16}, {"ffff:-1", 0xFFFE, -1}, {"79A7:100", 0x79A6, 100},
    };
    for (const Case &c : cases) {
        HostWatch w = host_parse_watch(c.text);
        EXPECT_EQ((u8 *)w.address, seg_image + c.offset) << c.text;
        EXPECT_EQ(w.limit, c.limit) << c.text;
    }
}

TEST(Diagnostics, stack_dump_list_runs_to_the_first_character_that_is_no_digit_or_comma)
{
    struct Case {
        const char *text;
        std::vector<u32> times;
    } cases[] = {
        {"0,,500", {0, 500}},
        {"", {}},
        {",,7,", {7}},
        {"300,100", {300, 100}},  // order kept: the later entry is already due
        {"100,20x,300", {100, 20}},
        {"5;6", {5}},
        {"x5", {}},
        {" 5", {}},
        {"-5", {}},
        {"99999999999,1", {4294967295u, 1}},
    };
    for (const Case &c : cases) {
        std::vector<u32> got;
        const char *p = c.text;
        u32 ms = 0;
        while (host_next_stack_time(&p, &ms))
            got.push_back(ms);
        EXPECT_EQ(got, c.times) << c.text;
    }
}

TEST(Diagnostics, report_lines_format_as_printf_would)
{
    struct Case {
        uintptr_t value;
    } cases[] = {{0}, {1}, {0x1a}, {0x7ffd12345678}, {UINTPTR_MAX}};
    for (const Case &c : cases) {
        HostLine line = {};
        host_line_ptr(&line, c.value);
        host_line_str(&line, " ");
        host_line_hex(&line, c.value, 8);
        host_line_str(&line, " ");
        host_line_dec(&line, -(i64)(c.value & 0xFFFF));
        char want[96];
        std::snprintf(want, sizeof want, "%p %08" PRIxPTR " %" PRId64, (void *)c.value, c.value,
                      -(i64)(c.value & 0xFFFF));
        EXPECT_EQ(std::string(line.text, (size_t)line.len), want);
    }
    HostLine full = {};
    for (int i = 0; i < 100; ++i)
        host_line_str(&full, "abc");
    EXPECT_EQ(full.len, (int)sizeof full.text);
}

// Frames built by hand at the start of a page whose next page is closed: each frame is
// {saved frame pointer, return address}, and every link leads upward unless a case says not.
struct FakeStack {
    long page = sysconf(_SC_PAGESIZE);
    u8 *base = static_cast<u8 *>(mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE,
                                      MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    FakeStack() { mprotect(base + page, page, PROT_NONE); }
    ~FakeStack() { munmap(base, 2 * page); }
    uintptr_t at(int i) { return reinterpret_cast<uintptr_t>(base) + 16u * (uintptr_t)i; }
    uintptr_t closed() { return reinterpret_cast<uintptr_t>(base + page); }
    void frame(int i, uintptr_t next, uintptr_t ret)
    {
        uintptr_t *w = reinterpret_cast<uintptr_t *>(at(i));
        w[0] = next;
        w[1] = ret;
    }
};

TEST(Diagnostics, frame_walk_ends_at_a_null_a_downward_or_an_unreadable_frame)
{
    FakeStack s;
    ASSERT_NE(s.base, MAP_FAILED);
    // The last 8 bytes of the open page: a readable saved pointer, the return address closed.
    uintptr_t half = s.closed() - 8;
    *reinterpret_cast<uintptr_t *>(half) = 0;
    struct Case {
        const char *name;
        uintptr_t third_link;  // where the third frame's saved pointer leads
    } cases[] = {
        {"null", 0},
        {"downward", s.at(0)},  // back to the first frame: a loop without the check
        {"itself", s.at(2)},    // a frame naming itself is not above the last
        {"closed page", s.closed()},
        {"half readable", half},
    };
    for (const Case &c : cases) {
        s.frame(0, s.at(1), 0x1111);
        s.frame(1, s.at(2), 0x2222);
        s.frame(2, c.third_link, 0x3333);
        uintptr_t got[HOST_FRAME_LINES] = {};
        ASSERT_EQ(host_walk_frames(s.at(0), got, HOST_FRAME_LINES), 3) << c.name;
        EXPECT_EQ(got[0], 0x1111u);
        EXPECT_EQ(got[2], 0x3333u);
    }
}

TEST(Diagnostics, a_chain_longer_than_24_frames_gives_24)
{
    FakeStack s;
    ASSERT_NE(s.base, MAP_FAILED);
    for (int i = 0; i < 30; ++i)
        s.frame(i, i < 29 ? s.at(i + 1) : 0, 0x1000 + (uintptr_t)i);
    uintptr_t got[HOST_FRAME_LINES] = {};
    EXPECT_EQ(host_walk_frames(s.at(0), got, HOST_FRAME_LINES), 24);
    EXPECT_EQ(got[23], 0x1000u + 23);
}

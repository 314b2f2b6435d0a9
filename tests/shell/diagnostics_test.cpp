// The watchpoint switch: offset, limit, and the word it lands on.
#include "runtime/seg.h"
#include "shell/host_diag.h"

#include <gtest/gtest.h>

TEST(Diagnostics, watch_text_gives_an_even_image_word_and_a_limit)
{
    seg_register_with_host();
    struct Case {
        const char *text;
        u32 offset;
        i16 limit;
    } cases[] = {
        {"79d6", 0x79D6, 32767}, {"7A2F", 0x7A2E, 32767}, {"0x100:5", 0x100, 5},
        {"1940:0x10", 0x1940, 16}, {"ffff:-1", 0xFFFE, -1},
    };
    for (const Case &c : cases) {
        HostWatch w = host_parse_watch(c.text);
        EXPECT_EQ((u8 *)w.address, seg_image + c.offset) << c.text;
        EXPECT_EQ(w.limit, c.limit) << c.text;
    }
}

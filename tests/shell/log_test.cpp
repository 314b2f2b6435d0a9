// Diagnostic lines and the debug variables.
#include "shell/host_log.h"
#include "testhost/test_temp.h"
#include "testhost/testhost.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>

#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

// Runs fn with stderr sent to a file and returns what it wrote.
template <typename Fn> std::string capture_stderr(Fn fn)
{
    // fn has to return normally, because stderr is put back by plain statements after the call and
    // not by a destructor.
    std::string name;
    int fd = make_temp_file("quenbo_log", &name);
    // The copy keeps the real stderr open while descriptor 2 points at the file; without it there
    // would be nothing to restore.
    int saved = dup(2);
    dup2(fd, 2);
    fn();
    dup2(saved, 2);
    close(saved);
    std::string out;
    char buf[4096];
    // Descriptors 2 and fd share one file offset, so after fn has written it stands at the end and
    // a read would return nothing.
    lseek(fd, 0, SEEK_SET);
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0)
        out.append(buf, (size_t)n);
    close(fd);
    unlink(name.c_str());
    return out;
}

}  // namespace

TEST(Log, one_formatted_line_with_newline)
{
    std::string out = capture_stderr([] {
        host_log("value %d", 7);
        host_log("P %llu %llu", 1ull, 2ull);
    });
    EXPECT_EQ(out, "value 7\nP 1 2\n");
}

TEST(Log, an_overlong_line_still_ends_with_a_newline)
{
    std::string big(3000, 'x');
    std::string out = capture_stderr([&] { host_log("%s", big.c_str()); });
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back(), '\n');
    // The first newline is also the last byte, so the cut line has not been split. How much of the
    // 3000 bytes is kept is left open.
    EXPECT_EQ(out.find('\n'), out.size() - 1);
}

TEST(Log, debug_room_follows_the_clock)
{
    testhost_reset();
    unsetenv("QUENBO_ROOM");
    EXPECT_EQ(host_debug_room(0), -1);
    // Item 0 has no time and applies at once; item 1 is 0x10, which is 16, and holds from 3000 ms
    // on. Before that, and past the end of the list, the answer is -1.
    setenv("QUENBO_ROOM", "5,0x10@3000", 1);
    EXPECT_EQ(host_debug_room(0), 5);
    EXPECT_EQ(host_debug_room(1), -1);
    testhost_advance_ms(3000);
    EXPECT_EQ(host_debug_room(1), 16);
    EXPECT_EQ(host_debug_room(2), -1);
    unsetenv("QUENBO_ROOM");
}

TEST(Log, debug_prog_any_base_or_minus_one)
{
    struct Case {
        // The prefix picks the base, so 017 is octal 15, and a value too large for i32 stops at
        // 2147483647.
        const char *value;
        i32 expect;
    } cases[] = {{"0x1F", 31}, {"017", 15}, {"42", 42}, {"99999999999", 2147483647}};
    for (const Case &c : cases) {
        setenv("QUENBO_PROG", c.value, 1);
        EXPECT_EQ(host_debug_prog(), c.expect) << c.value;
    }
    unsetenv("QUENBO_PROG");
    EXPECT_EQ(host_debug_prog(), -1);
}

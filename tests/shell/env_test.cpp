// Integer switches and the base folder.
#include "shell/host.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

TEST(Env, integer_switches_take_any_base_and_default_to_zero)
{
    // The prefix picks the base, so 0x20 is 32 and 010 is octal 8. Text without a number gives 0,
    // and values outside 32 bits stop at the i32 limits.
    struct Case {
        const char *value;
        i32 expect;
    } cases[] = {
        {"0x20", 32}, {"010", 8}, {"", 0}, {"12", 12}, {"-3", -3}, {"abc", 0},
        {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1},
    };
    for (const Case &c : cases) {
        setenv("QUENBO_TEST_INT", c.value, 1);
        EXPECT_EQ(host_env_int("QUENBO_TEST_INT"), c.expect) << c.value;
    }
    unsetenv("QUENBO_TEST_INT");
    EXPECT_EQ(host_env_int("QUENBO_TEST_INT"), 0);
    EXPECT_FALSE(host_env_present("QUENBO_TEST_INT"));
    // Set but empty counts as present although its integer is 0, so only the presence call tells
    // it from an unset variable.
    setenv("QUENBO_TEST_INT", "", 1);
    EXPECT_TRUE(host_env_present("QUENBO_TEST_INT"));
    unsetenv("QUENBO_TEST_INT");
}

TEST(Env, base_folder_drops_exactly_one_trailing_separator)
{
    struct Case {
        const char *platform;
        const char *stored;
    } cases[] = {
        {"C:\\Game\\", "C:\\Game"}, {"/opt/game/", "/opt/game"}, {"/opt/game//", "/opt/game/"},
        {"/", "/"}, {"/opt/game", "/opt/game"},
    };
    // A lone / stays, since dropping it would leave an empty path.
    for (const Case &c : cases) {
        host_set_base_folder_from_platform(c.platform);
        EXPECT_STREQ(host_base_folder(), c.stored) << c.platform;
    }
}

TEST(Env, base_folder_is_bounded_to_511_characters)
{
    std::string longer(600, 'x');
    host_set_base_folder(longer.c_str());
    EXPECT_EQ(std::string(host_base_folder()), std::string(511, 'x'));
    // The folder outlives this test, so the long name is replaced before other tests run.
    host_set_base_folder(".");
}

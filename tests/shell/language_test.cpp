// The user's UI language from the locale variables, and the menu's one-shot language request.
#include "shell/host_language.h"

#include <gtest/gtest.h>

TEST(Language, german_ui_language_from_the_first_set_locale_variable)
{
    // The four strings stand in the order of precedence, and nullptr means the variable is unset.
    // In {nullptr, "", "de_DE", "en_GB", 1} the empty LC_ALL is passed over and LC_MESSAGES
    // answers before LANG is looked at. "C" does count as set, so it hides a German LANG.
    struct Case {
        const char *language, *lc_all, *lc_messages, *lang;
        i32 german;
    } cases[] = {
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", 1},
        {nullptr, nullptr, nullptr, "de", 1},
        {nullptr, nullptr, nullptr, "de@euro", 1},
        {nullptr, nullptr, nullptr, "de.UTF-8", 1},
        {nullptr, nullptr, nullptr, "den_DK", 0},
        {nullptr, nullptr, nullptr, "en_US.UTF-8", 0},
        {nullptr, nullptr, nullptr, nullptr, 0},
        {"de:en", nullptr, nullptr, "en_US", 1},  // LANGUAGE's first item
        {"en:de", nullptr, nullptr, "de_DE", 0},
        {"de_CH", "en_GB", nullptr, nullptr, 1},
        {"", "de_AT.UTF-8", "en_GB", "en_GB", 1},  // an empty value does not count
        {nullptr, "en_GB", "de_DE", "de_DE", 0},   // LC_ALL before LC_MESSAGES
        {nullptr, "", "de_DE", "en_GB", 1},
        {nullptr, nullptr, "", "de_LU", 1},
        {nullptr, "C", nullptr, "de_DE", 0},
        {":de", nullptr, nullptr, "en_GB", 0},     // an empty first item: LANGUAGE is skipped
    };
    for (const Case &c : cases)
        EXPECT_EQ(host_ui_language_is_german_from(c.language, c.lc_all, c.lc_messages, c.lang),
                  c.german)
            << (c.language ? c.language : "-") << " " << (c.lc_all ? c.lc_all : "-") << " "
            << (c.lc_messages ? c.lc_messages : "-") << " " << (c.lang ? c.lang : "-");
}

TEST(Language, the_environment_is_read_at_each_call)
{
    // These three outrank LANG, so one left over from the caller's environment would decide the
    // result instead of the value set below.
    for (const char *v : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        unsetenv(v);
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(host_ui_language_is_german(), 1);
    // LANG is still German here, but LC_MESSAGES comes before it. An answer remembered from the
    // first call would fail this check.
    setenv("LC_MESSAGES", "en_US.UTF-8", 1);
    EXPECT_EQ(host_ui_language_is_german(), 0);
    unsetenv("LC_MESSAGES");
    unsetenv("LANG");
}

TEST(Language, a_request_is_taken_once_and_the_menu_language_starts_unset)
{
    // Nothing resets the language first, so both -1 checks need a process in which no earlier test
    // left a language or a request behind.
    EXPECT_EQ(host_menu_language(), -1);
    EXPECT_EQ(host_take_language_request(), -1);
    host_request_language(1);
    EXPECT_EQ(host_take_language_request(), 1);
    EXPECT_EQ(host_take_language_request(), -1);
    host_set_language(0);
    EXPECT_EQ(host_menu_language(), 0);
}

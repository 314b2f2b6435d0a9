// The menu bar's font: every character the tables and box titles use has a glyph of its own, and
// UTF-8 is read one character at a time with broken sequences shown as '?'.
#include "shell/host_menu_font.h"
#include "shell/host_menu_model.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const u8 *unknown() { return host_menu_font_glyph(0x20AC); }

// Every character of text has its own glyph (not the '?' of an unknown one), unless it is '?'.
void expect_drawn(const char *text)
{
    for (const char *s = text; *s;) {
        u32 c = host_menu_font_decode(&s);
        if (c != '?') {
            EXPECT_NE(host_menu_font_glyph(c), unknown()) << text << " U+" << std::hex << c;
        }
    }
}

void walk(const MenuItem *table)
{
    for (; table->label[0]; ++table)
        for (i32 language : {0, 1}) {
            expect_drawn(host_menu_item_label(*table, language));
            if (const char *a = host_menu_item_accelerator(*table, language))
                expect_drawn(a);
            if (table->submenu)
                walk(table->submenu);
        }
}

}  // namespace

TEST(MenuFont, every_label_accelerator_and_title_of_both_languages_has_its_glyphs)
{
    walk(host_menu_top());
    for (i32 language : {0, 1})
        expect_drawn(host_about_title(language));
    expect_drawn("\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F");
}

TEST(MenuFont, utf8_is_read_character_by_character_and_broken_sequences_become_question_marks)
{
    struct Case {
        const char *text;
        std::u32string chars;
    } cases[] = {
        {"Ab", U"Ab"},
        {"\xC3\x9C" "ber", U"\u00DCber"},
        {"a\xE2\x82\xAC", U"a\u20AC"},
        {"\x80x", U"?x"},           // a continuation byte alone
        {"\xC3(", U"?("},           // a lead byte without its continuation
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"", U""},
    };
    for (const Case &c : cases) {
        std::u32string got;
        for (const char *s = c.text; u32 ch = host_menu_font_decode(&s);)
            got += (char32_t)ch;
        EXPECT_EQ(got, c.chars) << c.text;
    }
    EXPECT_EQ(host_menu_text_width("\xC3\x9C" "ber"), 4 * MENU_FONT_WIDTH);
    // An unknown character is drawn as '?'; the space is blank.
    EXPECT_EQ(unknown(), host_menu_font_glyph('?'));
    const u8 *space = host_menu_font_glyph(' ');
    for (i32 r = 0; r < MENU_FONT_HEIGHT; ++r)
        EXPECT_EQ(space[r], 0);
}

// The status lines read back off the screen by the glyph colours of the fixture font, the
// millions formatting, the panel picture and the affection bar.
#include "game/building_model.h"
#include "runtime/clock.h"
#include "ui/ui_fixture.h"
#include "ui/ui_status.h"
#include "sim/records.h"

#include <gtest/gtest.h>

using namespace ui_fixture;

namespace {

// Checks status drawing by turning screen pixels back into text or known sheet colours, with
// table-driven cases for limits and rounding. The fixture gives the status background this one
// grey, which lies above the glyph colours 1 to 118, so read_text sees it as a gap. Finding the
// grey at a line's corner shows that the background was drawn even where no text is expected.
constexpr u8 PANEL_GREY = 250;

class UiStatus : public ::testing::Test {
protected:
    void SetUp() override
    {
        set_up_scene();
        u32 background = gfx_new_bitmap(48, 11);
        GfxImage im = gfx_image(background);
        std::memset(im.pixels, PANEL_GREY, im.bytes);
        seg_set_u32(UI_STATUS_BACKGROUND, background);
        seg_set_u32(UI_STATUS_BITMAP, gfx_new_bitmap(48, 11));
        seg_set_i16(HUMAN_PLAYER, 1);
    }
    // The line at screen row y + 2 and where its first glyph starts.
    static std::string line(i16 y, int *first_x = nullptr)
    {
        return read_text(y + 2, UI_STATUS_X, UI_STATUS_X + 48, first_x);
    }
    // Takes over a formatter's result: the characters are copied before the block is freed, and a
    // null result becomes "(null)" so that it can be compared like the others.
    static std::string text(char *t)
    {
        std::string s = t ? t : "(null)";
        if (t)
            mem_free(mem_handle(t));
        return s;
    }
};

TEST_F(UiStatus, money_shows_whole_thousands_in_a_six_character_field)
{
    // Money is cut toward zero to thousands and padded to six characters. -1500 gives the sign,
    // four blanks and 1, while -999 becomes 0 and loses its sign.
    struct Case {
        i32 money;
        const char *shown;  // '{' is the formatter's blank pad
    } cases[] = {{12345678, "{12345"}, {-1500, "-{{{{1"}, {999, "{{{{{0"}, {-999, "{{{{{0"}};
    for (const Case &c : cases) {
        player_record(1)->money = c.money;
        ui_show_money();
        int x = -1;
        EXPECT_EQ(line(UI_STATUS_Y_MONEY, &x), c.shown) << c.money;
        // Half the text's width is taken off the centre in whole pixels, so an odd width rounds
        // down before the subtraction.
        EXPECT_EQ(x, UI_STATUS_X + 21 - txt_width(c.shown) / 2) << c.money << " is centred on x 21";
        EXPECT_EQ(screen_at(UI_STATUS_X, UI_STATUS_Y_MONEY), PANEL_GREY);
    }
}

TEST_F(UiStatus, millions_have_two_decimals_below_a_million_or_by_kind)
{
    // Kind 1 gives one decimal and kind 2 gives two; kind 3 gives two below a million and one from
    // there on. Values are rounded, not cut: 2450000 becomes 2,5 but 2449999 becomes 2,4, and
    // 999999 of kind 3 still counts as below a million yet shows 1,00. Kinds 0 and 4 give null.
    struct Case {
        i32 value;
        i16 kind;
        const char *shown;
    } cases[] = {
        {1234567, 2, "1,23"}, {999999, 3, "1,00"}, {2450000, 3, "2,5"}, {2449999, 1, "2,4"},
        {1234567, 3, "1,2"},  {4999, 2, "0,00"},   {5000, 3, "0,01"},   {0, 1, "0,0"},
        {5, 0, "(null)"},     {5, 4, "(null)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(text(txt_format_millions(c.value, c.kind)), c.shown) << c.value << " kind " << c.kind;
}

TEST_F(UiStatus, viewers_show_in_millions_from_18_00_while_the_game_runs)
{
    seg_at<AudienceRecord>(AUDIENCE_RECORDS + 10)->viewers = 1234567;
    // Hour 0 still shows the figure, so the evening runs past midnight and a plain "hour at least
    // 18" test would fail. Either hold value, 1 or 2, blanks the line.
    struct Case {
        i16 hour, hold;
        const char *shown;
    } cases[] = {{19, 0, "1,2"}, {17, 0, ""}, {0, 0, "1,2"}, {19, 1, ""}, {19, 2, ""}};
    for (const Case &c : cases) {
        seg_set_i16(GAME_HOUR, c.hour);
        seg_set_i16(GAME_SIM_HOLD, c.hold);
        // Without this, the figure drawn by the case before could be read back in a case that
        // expects none.
        std::memset(host_screen, 0, sizeof host_screen);
        ui_show_viewers();
        EXPECT_EQ(line(UI_STATUS_Y_VIEWERS), c.shown) << c.hour << " hold " << c.hold;
        EXPECT_EQ(screen_at(UI_STATUS_X, UI_STATUS_Y_VIEWERS), PANEL_GREY);
    }
}

TEST_F(UiStatus, the_affection_bar_lights_one_pixel_per_share_of_46)
{
    // Entries 12 (lit) and 13 (dark) of the panel sheet: one coloured column, the rest clear.
    u32 sheet = make_sheet(13, 1, 2, [](i16 e) { return (u8)(e == 12 ? 60 : e == 13 ? 61 : 1); });
    // Only column 0 keeps its colour; the other seven are transparent, so an entry drawn at one
    // pixel does not wipe out its neighbours.
    for (i16 e : {12, 13}) {
        GfxImage im = gfx_image(gfx_sheet_entry(sheet, e));
        for (int r = 0; r < 2; ++r)
            std::memset(im.pixels + 8 * r + 1, 0, 7);
    }
    seg_set_u32(UI_PANEL_SHEET, sheet);
    // The cases fit pixel i being lit once affection reaches i * 100 / 46, cut to a whole number:
    // pixel 1 at 2, pixel 23 at 50 and pixel 46 at 100. Computing affection * 46 / 100 instead
    // would give 0 for an affection of 2.
    struct Case {
        i16 affection;
        int lit;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {50, 23}, {99, 45}, {100, 46}};
    for (const Case &c : cases) {
        // The fill differs from both bar colours, so the checks at x 128 and 175 prove that the
        // bar stays within 129 to 174.
        std::memset(host_screen, 7, sizeof host_screen);
        player_record(1)->affection = c.affection;
        u32 blocks = mem_used_blocks();
        ui_draw_affection_bar();
        EXPECT_EQ(mem_used_blocks(), blocks);
        int lit = 0;
        for (int i = 1; i <= 46; ++i)
            for (int r = 0; r < 2; ++r) {
                u8 v = screen_at(128 + i, 171 + r);
                EXPECT_TRUE(v == 60 || v == 61) << c.affection << " pixel " << i;
                // Counts a column once, by its upper row; the check below covers both rows.
                lit += v == 60 && r == 0;
                EXPECT_EQ(v == 60, i <= c.lit) << c.affection << " pixel " << i;
            }
        EXPECT_EQ(lit, c.lit) << c.affection;
        EXPECT_EQ(screen_at(128, 171), 7);
        EXPECT_EQ(screen_at(175, 172), 7);
    }
}

TEST_F(UiStatus, the_panel_is_composed_from_its_three_sheets)
{
    // The three sheets start from colours 20, 40 and 60, so a pixel tells both its sheet and its
    // entry: 22 is entry 2 of the first one.
    seg_set_u32(ROOM_SHEETS, make_sheet(2, 1, 8, [](i16 e) { return entry_colour(20, e); }));
    seg_set_u32(ROOM_SHEETS + 4, make_sheet(4, 1, 8, [](i16 e) { return entry_colour(40, e); }));
    seg_set_u32(UI_PANEL_SHEET, make_sheet(1, 1, 8, [](i16) { return (u8)60; }));
    u32 panel = gfx_new_bitmap(320, 80);
    seg_set_u32(UI_PANEL_BITMAP, panel);
    ui_draw_status_panel();
    GfxImage im = gfx_image(panel);
    auto at = [&](int x, int y) { return im.pixels[y * 320 + x]; };
    EXPECT_EQ(at(0, 0), 0);
    EXPECT_EQ(at(0, 2), entry_colour(20, 1));
    EXPECT_EQ(at(127, 9), entry_colour(20, 2));
    EXPECT_EQ(at(13, 9), 60);
    EXPECT_EQ(at(20, 16), 60);
    EXPECT_EQ(at(201, 2), entry_colour(40, 1));
    EXPECT_EQ(at(201, 58), entry_colour(40, 2));
    EXPECT_EQ(at(208, 18), entry_colour(40, 3));
    EXPECT_EQ(at(305, 11), entry_colour(40, 4));
    // Like the top-left corner, this spot is covered by no piece and must stay 0.
    EXPECT_EQ(at(300, 70), 0);
}

}  // namespace

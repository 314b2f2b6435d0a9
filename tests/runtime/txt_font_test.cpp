// Measuring, fitting, wrapping and drawing on a fixture font whose glyph g is a block of colour
// g as wide as the glyph's ink, so every glyph's place can be read off the target.
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_draw.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "runtime/seg_init_data.h"
#include "runtime/txt_font.h"
#include "runtime/txt_format.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

// Checks text measuring, fitting, wrapping and drawing by reading pixels back from a small bitmap.
// The fixture builds a font sheet in which every glyph has its own colour, stores its handle in
// the segment image and gives each test a cleared target; a test then draws and asks col and top
// where a colour first appears. Draws within one test share that target, so one whose result could
// be confused with an earlier one needs a clear first.
constexpr int GLYPHS = 118;
constexpr i16 TARGET_WIDTH = 320;
constexpr i16 TARGET_ROWS = 48;

// A sheet of 8x8 glyphs: glyph g is colour (g + tint) over the ink width of the codes mapped to
// it (one column for glyphs without a code).
u32 make_font(u8 tint)
{
    // Two header bytes, then 8 bytes of entry and 64 of pixels for each glyph: 2 + 944 + 7552 =
    // 8498, zeroed so that columns beyond the ink stay colour 0.
    u32 sheet = mem_calloc_large(2 + 8 * GLYPHS + 64 * GLYPHS, 1);
    u8 *p = mem_at<u8>(sheet);
    p[0] = GLYPHS;
    for (i16 g = 1; g <= GLYPHS; ++g) {
        SpriteEntry *e = mem_at<SpriteEntry>(gfx_sheet_entry(sheet, g));
        e->width8 = 1;
        e->rows = 8;
    }
    // The entries need their sizes before this call, and their pixels fields are read only after
    // it.
    gfx_relocate_sprite_sheet(sheet);
    u8 ink[GLYPHS + 1] = {};
    // Index 0 means that a code has no glyph. Where several codes share a glyph, the last one's
    // width is kept.
    for (int c = 0; c < 256; ++c) {
        u8 g = seg_u8(TXT_GLYPH_INDEX + c);
        if (g != 0 && g <= GLYPHS)
            ink[g] = seg_u8(TXT_GLYPH_WIDTH + c);
    }
    for (i16 g = 1; g <= GLYPHS; ++g) {
        u8 *px = mem_at<u8>(mem_at<SpriteEntry>(gfx_sheet_entry(sheet, g))->pixels);
        // A glyph without ink still gets one column so that it can be found; more than 8 would run
        // into the next pixel row.
        int w = ink[g] == 0 ? 1 : ink[g] > 8 ? 8 : ink[g];
        for (int r = 0; r < 8; ++r)
            std::memset(px + 8 * r, (u8)(g + tint), (size_t)w);
    }
    return sheet;
}

class TxtFont : public ::testing::Test {
protected:
    u32 target = 0;
    void SetUp() override
    {
        mem_reset_arena();
        seg_reset();
        // Built after both resets, because the sheet takes its block from the arena and reads the
        // glyph tables of the image.
        seg_set_u32(TXT_FONT_SHEET, make_font(0));
        target = gfx_new_bitmap(TARGET_WIDTH, TARGET_ROWS);
        clear(target);
    }
    static void clear(u32 image)
    {
        GfxImage im = gfx_image(image);
        std::memset(im.pixels, 0, im.bytes);
    }
    static u8 glyph(char c) { return seg_u8(TXT_GLYPH_INDEX + (u8)c); }
    // First column of row y holding the colour, -1 when none.
    int col(int y, u8 colour) const
    {
        GfxImage im = gfx_image(target);
        for (int x = 0; x < im.stride; ++x)
            if (im.pixels[y * im.stride + x] == colour)
                return x;
        return -1;
    }
    // First row holding the colour anywhere, -1 when none.
    int top(u8 colour) const
    {
        GfxImage im = gfx_image(target);
        for (u32 i = 0; i < im.bytes; ++i)
            if (im.pixels[i] == colour)
                return (int)(i / (u32)im.stride);
        return -1;
    }
    bool blank() const
    {
        GfxImage im = gfx_image(target);
        for (u32 i = 0; i < im.bytes; ++i)
            if (im.pixels[i] != 0)
                return false;
        return true;
    }
};

// Hello is 5 + 5 + 2 + 2 + 5 = 19, each term being the ink width plus one; the ten blanks are 10 *
// 4 = 40.
TEST_F(TxtFont, measures_blanks_four_inked_characters_width_plus_one_others_two)
{
    struct Case {
        const char *text;
        i16 width;
    } cases[] = {
        {"Hello", 19}, {"          ", 40}, {"I", 2}, {"M", 6}, {";", 2}, {"\x01\x02", 4},
        {"", 0}, {"[", 7},
    };
    for (const Case &c : cases)
        EXPECT_EQ(txt_width(c.text), c.width) << c.text;
}

// A cell is 8 pixels. With 2 cells the letters of Hello start at 0, 5, 10, 12 and 14, all below
// 16, and the blank would start at 19. So 5 characters fit, although together they are wider than
// the cells.
TEST_F(TxtFont, fits_characters_while_the_width_before_the_next_is_below_the_cells)
{
    struct Case {
        const char *text;
        i16 cells;
        i16 count;
    } cases[] = {
        {"Hello world", 2, 5}, {"Hello world", 80, 11}, {"Hello", 1, 2}, {"", 3, 0},
        {"MMMM", 1, 2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(txt_fit_chars(c.text, c.cells), c.count) << c.text << " " << c.cells;
}

TEST_F(TxtFont, draws_at_the_pen_with_its_own_advances)
{
    EXPECT_EQ(txt_draw_glyphs(10, 4, "Hello", target, 0), 29);
    EXPECT_EQ(col(4, glyph('H')), 10);
    EXPECT_EQ(col(4, glyph('e')), 15);
    EXPECT_EQ(col(4, glyph('l')), 20);
    EXPECT_EQ(col(4, glyph('o')), 24);
    EXPECT_EQ(top(glyph('H')), 4);
    // A blank advances 3, though it measures 4; ten of them centred on 160 span 140..170.
    clear(target);
    // A takes 5 and the blank 3, so B starts at 8 and the pen ends at 13; the measured blank of 4
    // would give 14.
    EXPECT_EQ(txt_draw_glyphs(0, 0, "A B", target, 0), 13);
    EXPECT_EQ(col(0, glyph('B')), 8);
    EXPECT_EQ(txt_draw_glyphs((i16)(160 - txt_width("          ") / 2), 0, "          ", target,
                              0),
              170);
    // A character without a glyph draws a full stop and advances 2.
    clear(target);
    EXPECT_EQ(txt_draw_glyphs(20, 0, ";A", target, 0), 27);
    EXPECT_EQ(col(0, glyph('.')), 20);
    EXPECT_EQ(col(0, glyph('A')), 22);
}

// With the flag a digit gets 6 pixels and sits at their right end: one that advances 5 starts a
// pixel in, hence 41 and 47. Without it the same digits start at 40 and 45.
TEST_F(TxtFont, tabular_digits_end_on_a_six_pixel_grid)
{
    EXPECT_EQ(txt_draw_glyphs(40, 0, "10", target, 1), 52);
    EXPECT_EQ(col(0, glyph('1')), 41);
    EXPECT_EQ(col(0, glyph('0')), 47);
    clear(target);
    EXPECT_EQ(txt_draw_glyphs(40, 0, "10", target, 0), 50);
    EXPECT_EQ(col(0, glyph('0')), 45);
    // Only digits: a letter keeps its own advance.
    clear(target);
    EXPECT_EQ(txt_draw_glyphs(40, 0, "1a", target, 1), 51);
}

// M is 5 columns by 8 rows. From (-3, -2) only columns 0 and 1 and rows 0 to 5 remain, so row 6 is
// empty; from (318, 44) two columns and four rows remain.
TEST_F(TxtFont, glyphs_are_clipped_to_the_target)
{
    txt_draw_glyphs(-3, -2, "M", target, 0);
    EXPECT_EQ(col(0, glyph('M')), 0);
    EXPECT_EQ(top(glyph('M')), 0);
    EXPECT_EQ(col(6, glyph('M')), -1);
    txt_draw_glyphs(318, 44, "M", target, 0);
    EXPECT_EQ(col(44, glyph('M')), 318);
    EXPECT_EQ(col(47, glyph('M')), 318);
}

// The first line's top lies one line step below the given y, so y 0 puts the lines at 8 and 16. A
// maximum of 0 means no limit.
TEST_F(TxtFont, tilde_breaks_lines_eight_pixels_apart_and_max_lines_limits_them)
{
    EXPECT_EQ(txt_draw_wrapped(0, 0, "A~B", 0, 0, target, 0), 2);
    EXPECT_EQ(top(glyph('A')), 8);
    EXPECT_EQ(top(glyph('B')), 16);
    EXPECT_EQ(col(16, glyph('B')), 0);
    clear(target);
    EXPECT_EQ(txt_draw_wrapped(0, 0, "A~B", 0, 0, target, 1), 1);
    EXPECT_EQ(top(glyph('A')), 8);
    EXPECT_EQ(top(glyph('B')), -1);
}

TEST_F(TxtFont, breaking_keeps_a_hyphen_and_drops_a_blank)
{
    // Two cells hold "aa-b" / "aa b": the break goes back to the hyphen or the blank.
    EXPECT_EQ(txt_draw_wrapped(0, 0, "aa-bb", 2, 1, target, 0), 2);
    EXPECT_EQ(col(8, glyph('-')), 10);
    EXPECT_EQ(col(8, glyph('b')), -1);
    EXPECT_EQ(col(16, glyph('b')), 0);
    clear(target);
    EXPECT_EQ(txt_draw_wrapped(0, 0, "aa bb", 2, 1, target, 0), 2);
    EXPECT_EQ(col(8, glyph('b')), -1);
    EXPECT_EQ(col(16, glyph('b')), 0);
    // Without the flag the line is cut where it is full.
    clear(target);
    // By measure the first b starts at 5 + 5 + 4 = 14, below 16, so it joins the first line; it is
    // drawn at 13 because a drawn blank advances only 3.
    EXPECT_EQ(txt_draw_wrapped(0, 0, "aa bb", 2, 0, target, 0), 2);
    EXPECT_EQ(col(8, glyph('b')), 13);
    EXPECT_EQ(col(16, glyph('b')), 0);
}

// The two results differ only where the text ends in a tilde: drawing counts the empty line after
// it, txt_count_lines does not. A null text gives 0 from both.
TEST_F(TxtFont, counts_the_lines_it_draws_but_not_the_empty_one_after_a_final_tilde)
{
    struct Case {
        const char *text;
        i16 cells;
        i16 flags;
        i16 counted;
        i16 drawn;
    } cases[] = {
        {"A~B", 0, 0, 2, 2},        {"A~", 0, 0, 1, 2},        {"~", 5, 0, 1, 2},
        {"aa-bb", 2, 1, 2, 2},      {"aa bb cc", 2, 1, 3, 3},  {"", 3, 0, 0, 0},
        {"Hello world", 2, 0, 3, 3}, {"Hello world", -4, 0, 1, 1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(txt_count_lines(c.text, c.cells, c.flags), c.counted) << c.text;
        EXPECT_EQ(txt_draw_wrapped(0, 0, c.text, c.cells, c.flags, target, 0), c.drawn) << c.text;
    }
    EXPECT_EQ(txt_count_lines(nullptr, 3, 0), 0);
    EXPECT_EQ(txt_draw_wrapped(0, 0, nullptr, 3, 0, target, 0), 0);
}

TEST_F(TxtFont, counting_with_zero_cells_ends_and_counts_as_eighty)
{
    std::string text;
    for (int k = 0; k < 60; ++k)
        text += "word ";
    EXPECT_EQ(txt_count_lines(text.c_str(), 0, 1), txt_count_lines(text.c_str(), 80, 1));
    EXPECT_EQ(txt_count_lines(text.c_str(), -1, 1), txt_count_lines(text.c_str(), 80, 1));
    EXPECT_EQ(txt_count_lines(text.c_str(), 0, 1), 3);
}

// With tint 120 the second font has colours 121 to 238, apart from the first font's 1 to 118, so a
// colour names the font as well as the glyph.
TEST_F(TxtFont, the_alternative_font_comes_from_its_room_slot_with_a_line_step_of_seven)
{
    seg_set_u32(TXT_ALT_FONT_SHEET, make_font(120));
    seg_set_i16(TXT_ALT_FONT, 1);
    txt_draw_wrapped(0, 0, "A~B", 0, 0, target, 0);
    EXPECT_EQ(top(glyph('A')), -1);
    EXPECT_EQ(top((u8)(glyph('A') + 120)), 7);
    EXPECT_EQ(top((u8)(glyph('B') + 120)), 14);
}

TEST_F(TxtFont, drawing_calls_place_centre_right_align_and_free)
{
    // Calls without a target argument draw into the room view, so the test bitmap takes its place.
    seg_set_u32(GFX_ROOM_VIEW, target);
    txt_draw(30, 0, "A");
    EXPECT_EQ(top(glyph('A')), 8);
    EXPECT_EQ(col(8, glyph('A')), 30);
    clear(target);
    // Centring uses the whole text's measured width, halved toward zero.
    txt_draw_centred(160, 0, "AA");
    EXPECT_EQ(col(8, glyph('A')), 155);
    clear(target);
    // The text is centred once as a whole, tilde included: 5 + 5 + 2 + 5 + 5 = 22, so both lines
    // start at 100 - 11 = 89.
    txt_draw_centred_wrapped(100, 0, "AB~AB", 0, 0, target, 0);
    EXPECT_EQ(col(8, glyph('A')), 89);  // "AB~AB" measures 22
    EXPECT_EQ(col(16, glyph('A')), 89);
    clear(target);
    // Taken before the first txt_format: each result is a block that the _free call has to
    // release, so the count must come back to this value.
    u32 before = mem_used_blocks();
    txt_draw_right_free(200, 0, txt_format("AB"), target);
    EXPECT_EQ(col(8, glyph('A')), 190);
    clear(target);
    txt_draw_lines_on_free(0, 20, txt_format("A~B"), 0, 0, target, 1);
    EXPECT_EQ(top(glyph('A')), 28);
    EXPECT_EQ(top(glyph('B')), -1);
    txt_draw_box_free(0, 0, txt_format("x"), 3, 0);
    txt_draw_centred_on_free(0, 0, txt_format("x"), target);
    txt_draw_on_free(0, 0, txt_format("x"), target);
    txt_draw_free(0, 0, txt_format("x"));
    txt_draw_box_on_free(0, 0, txt_format("x"), 3, 0, target);
    EXPECT_EQ(mem_used_blocks(), before);
    clear(target);
    txt_draw_on(0, 0, nullptr, target);
    txt_draw_box_free(0, 0, nullptr, 3, 1);
    EXPECT_TRUE(blank());
}

}  // namespace

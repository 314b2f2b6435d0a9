// Measuring, fitting, line breaking and drawing of texts in the proportional font.
#include "runtime/txt_font.h"

#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_draw.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "runtime/seg_init_data.h"

namespace {

constexpr i16 LINE_STEP = 8;
constexpr i16 LINE_STEP_ALT = 7;
constexpr i16 DEFAULT_CELLS = 80;
constexpr i16 BLANK_ADVANCE = 3;
constexpr i16 TABULAR_ADVANCE = 6;
constexpr u8 NO_GLYPH_STAND_IN = '.';

// The glyph number picks a shape from the sheet; 0 means the character has none. The index and
// width tables serve both fonts, so switching the sheet changes no measurement.
u8 glyph_of(u8 c) { return seg_u8(TXT_GLYPH_INDEX + c); }
u8 width_of(u8 c) { return seg_u8(TXT_GLYPH_WIDTH + c); }

// Tests the width before each character, so the last one taken may cross the edge of the last
// cell. With cells = 1 and characters measuring 6 px, widths 0 and 6 both count as 0 whole cells
// and the loop stops at 12, giving 2 characters. With at least one cell, a text that is not empty
// yields at least one character, and the line loops below rely on this to move forward.
i32 fit_chars(const char *text, i32 cells)
{
    i32 n = 0, width = 0;
    while (text[n] != 0 && width / 8 < cells)
        width += txt_char_width((u8)text[n++]);
    return n;
}

// Splits the pen into an 8-px column and a shift within it: p = 21 gives column 2 and shift 5. The
// sheet is looked up again for each glyph, so a change of TXT_ALT_FONT takes effect at the next
// glyph.
void put_glyph(i16 p, i16 y, u8 glyph, u32 target)
{
    u32 sheet = seg_i16(TXT_ALT_FONT) == 1 ? seg_u32(TXT_ALT_FONT_SHEET) : seg_u32(TXT_FONT_SHEET);
    GlyphBlit g{gfx_sheet_entry(sheet, glyph), (i16)(p & 7), target, (i16)(p >> 3), y};
    gfx_draw_glyph(&g);
}

// The first `length` characters of text as one line; returns the pen's end.
i16 draw_run(i16 x, i16 y, const char *text, i32 length, u32 target, bool tabular)
{
    i16 p = x;
    for (i32 i = 0; i < length && text[i] != 0; ++i) {
        u8 c = (u8)text[i];
        if (c == ' ') {
            p = (i16)(p + BLANK_ADVANCE);
            continue;
        }
        u8 glyph = glyph_of(c), w = width_of(c);
        if (glyph == 0) {
            // A character without a glyph is drawn as '.' and advances by the width of '.',
            // whereas txt_char_width measures it by its own table width.
            put_glyph(p, y, glyph_of(NO_GLYPH_STAND_IN), target);
            p = (i16)(p + width_of(NO_GLYPH_STAND_IN) + 1);
        } else if (tabular && c >= '0' && c <= '9' && w <= 4) {
            // Right-aligns a narrow digit in a 5-px field followed by a 1-px gap: w = 3 starts at
            // p + 2. A digit 5 px wide takes the ordinary branch and also advances 6, so it stays
            // on the same grid.
            put_glyph((i16)(p + 5 - w), y, glyph, target);
            p = (i16)(p + TABULAR_ADVANCE);
        } else {
            put_glyph(p, y, glyph, target);
            p = (i16)(p + w + 1);
        }
    }
    return p;
}

// One line of a wrapped text: its length, where the next line starts, and whether it ended at
// a '~' (which is dropped, as is a blank it breaks at; a hyphen stays on the line).
struct Line {
    i32 length;
    const char *next;
    bool at_tilde;
};

Line next_line(const char *rest, i32 cells, i16 flags)
{
    // Only the characters that fit are searched for a '~', and the first one found ends the line
    // before any blank or hyphen is considered.
    i32 n = fit_chars(rest, cells);
    for (i32 k = 0; k < n; ++k)
        if (rest[k] == '~')
            return {k, rest + k + 1, true};
    if (rest[n] == 0)
        return {n, rest + n, false};
    if (flags & TXT_BREAK_AT_BLANKS) {
        // Searches backwards for the last break that fits, and stops at 1 so that a leading blank
        // does not produce an empty line. If neither a blank nor a hyphen turns up, the line is
        // cut after n characters, in the middle of a word if need be.
        for (i32 k = n - 1; k >= 1; --k) {
            if (rest[k] == ' ')
                return {k, rest + k + 1, false};
            if (rest[k] == '-')
                return {k + 1, rest + k + 1, false};
        }
    }
    return {n, rest + n, false};
}

// Halves the measured width with truncation: x = 160 and a width of 51 start the text at 135. The
// width covers the whole string, including any '~' and what follows it.
i16 centred(i16 x, const char *text) { return (i16)(x - (i16)(txt_width(text) / 2)); }

// The pointer is turned back into its handle because mem_free takes handles. The text must
// therefore be the start of its own block, not a pointer into the text table.
void free_text(char *text) { mem_free(mem_handle(text)); }

}  // namespace

i16 txt_char_width(u8 c)
{
    if (c == ' ')
        return 4;
    u8 w = width_of(c);
    return w > 0 ? (i16)(w + 1) : 2;
}

i16 txt_width(const char *text)
{
    if (!text)
        return 0;
    i32 width = 0;
    for (const char *p = text; *p != 0; ++p)
        width += txt_char_width((u8)*p);
    // The sum is kept in 32 bits and narrowed only here, so a width above 32,767 px does not
    // survive the return.
    return (i16)width;
}

i16 txt_fit_chars(const char *text, i16 cells) { return (i16)fit_chars(text, cells); }

i16 txt_draw_glyphs(i16 x, i16 y, const char *text, u32 target, i16 tabular)
{
    // INT32_MAX leaves the terminating NUL as the only end. Nothing is wrapped here, and a '~' is
    // treated as an ordinary character.
    return draw_run(x, y, text, INT32_MAX, target, tabular != 0);
}

i16 txt_draw_wrapped(i16 x, i16 y, const char *text, i16 cells, i16 flags, u32 target,
                     i16 max_lines)
{
    if (!text || *text == 0)
        return 0;
    // The helpers that take no cell count pass 0 and so get 640 px lines. Zero cells must not
    // reach next_line, which would return an empty line without moving forward.
    if (cells < 1)
        cells = DEFAULT_CELLS;
    i16 step = seg_i16(TXT_ALT_FONT) == 1 ? LINE_STEP_ALT : LINE_STEP;
    i16 lines = 0;
    for (const char *rest = text;;) {
        Line line = next_line(rest, cells, flags);
        // The step comes before the drawing, so with the main font and y = 10 the first line has
        // its top row at 18.
        y = (i16)(y + step);
        draw_run(x, y, rest, line.length, target, (flags & TXT_TABULAR) != 0);
        ++lines;
        // Tested before the end of the text, so a text stopped by max_lines does not gain the
        // extra line for a final '~': "AB~" returns 2 without a limit and 1 with max_lines = 1.
        if (max_lines > 0 && lines >= max_lines)
            break;
        if (*line.next == 0) {
            // A final '~' leaves an empty last line below.
            if (line.at_tilde)
                ++lines;
            break;
        }
        rest = line.next;
    }
    return lines;
}

i16 txt_count_lines(const char *text, i16 cells, i16 flags)
{
    if (!text || *text == 0)
        return 0;
    // The game's own count never ends for 0 cells; it takes the drawing's default instead.
    if (cells < 1)
        cells = DEFAULT_CELLS;
    i16 lines = 0;
    for (const char *rest = text;;) {
        Line line = next_line(rest, cells, flags);
        ++lines;
        // Unlike the drawing, the count ignores a final '~', so "AB~" gives 1 here.
        if (*line.next == 0)
            break;
        rest = line.next;
    }
    return lines;
}

void txt_draw(i16 x, i16 y, const char *text) { txt_draw_wrapped(x, y, text, 0, 0, room_view(), 0); }

void txt_draw_free(i16 x, i16 y, char *text)
{
    txt_draw(x, y, text);
    free_text(text);
}

void txt_draw_on(i16 x, i16 y, const char *text, u32 target)
{
    txt_draw_wrapped(x, y, text, 0, 0, target, 0);
}

void txt_draw_on_free(i16 x, i16 y, char *text, u32 target)
{
    txt_draw_on(x, y, text, target);
    free_text(text);
}

void txt_draw_box(i16 x, i16 y, const char *text, i16 cells, i16 flags)
{
    txt_draw_wrapped(x, y, text, cells, flags, room_view(), 0);
}

void txt_draw_box_free(i16 x, i16 y, char *text, i16 cells, i16 flags)
{
    txt_draw_box(x, y, text, cells, flags);
    free_text(text);
}

void txt_draw_box_on_free(i16 x, i16 y, char *text, i16 cells, i16 flags, u32 target)
{
    txt_draw_wrapped(x, y, text, cells, flags, target, 0);
    free_text(text);
}

void txt_draw_lines_on_free(i16 x, i16 y, char *text, i16 cells, i16 flags, u32 target,
                            i16 max_lines)
{
    txt_draw_wrapped(x, y, text, cells, flags, target, max_lines);
    free_text(text);
}

void txt_draw_right_free(i16 x, i16 y, char *text, u32 target)
{
    // The width has to be taken before the text is freed. Each blank draws 1 px narrower than it
    // measures, so a text with blanks ends that much further left of x.
    txt_draw_on((i16)(x - txt_width(text)), y, text, target);
    free_text(text);
}

void txt_draw_centred(i16 x, i16 y, const char *text) { txt_draw_on(centred(x, text), y, text, room_view()); }

void txt_draw_centred_on(i16 x, i16 y, const char *text, u32 target)
{
    txt_draw_on(centred(x, text), y, text, target);
}

void txt_draw_centred_on_free(i16 x, i16 y, char *text, u32 target)
{
    txt_draw_centred_on(x, y, text, target);
    free_text(text);
}

void txt_draw_centred_wrapped(i16 x, i16 y, const char *text, i16 cells, i16 flags, u32 target,
                              i16 max_lines)
{
    // Centring uses the width of the whole text, not of its longest line, and every line starts at
    // that same x.
    txt_draw_wrapped(centred(x, text), y, text, cells, flags, target, max_lines);
}

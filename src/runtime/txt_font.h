// The proportional font: measuring texts, fitting them to 8-px cells, breaking them into lines
// at '~', blanks and hyphens, and drawing them into any image. A text is measured with one set
// of widths (for centring and fitting) and drawn with another (a blank draws 3 but measures 4).
#pragma once
#include "shell/types.h"

constexpr u32 TXT_FONT_SHEET = 0x8366;  // u32: SpriteSheet of the main font, glyph g = entry g
constexpr u32 TXT_ALT_FONT = 0x8B86;    // i16: 1 = the alternative font in room slot DS:0x0108
constexpr u32 TXT_ALT_FONT_SHEET = 0x0108;
constexpr i32 RES_FONT = 3;

// Flags of the wrapped drawing.
constexpr i16 TXT_BREAK_AT_BLANKS = 1;  // break after the last blank or hyphen that fits
constexpr i16 TXT_TABULAR = 2;          // digits on a 6-px grid

// Measured width of one character: 4 for a blank, w + 1 for table width w > 0, 2 for width 0.
i16 txt_char_width(u8 c);
// Measured width in px: 4 for a blank, w + 1 for a character of width w > 0, 2 for width 0.
i16 txt_width(const char *text);
// How many characters start a line of `cells` 8-px cells: characters are taken while the
// measured width before the next one, in whole cells, is below cells.
i16 txt_fit_chars(const char *text, i16 cells);
// Draws one line with the glyphs' top row at y into the target image; returns the pen's end x.
i16 txt_draw_glyphs(i16 x, i16 y, const char *text, u32 target, i16 tabular);
// Draws a text as lines, each one line step (8, or 7 with the alternative font) below the one
// before, the first one step below y. Cells below 1 mean 80; max_lines 0 or below draws all.
// Returns the lines drawn, counting the empty last line after a final '~'; 0 for a null text.
i16 txt_draw_wrapped(i16 x, i16 y, const char *text, i16 cells, i16 flags, u32 target,
                     i16 max_lines);
// The lines txt_draw_wrapped draws for the same text, cells and flags, without the empty line
// after a final '~'; 0 for a null text. Cells below 1 mean 80.
i16 txt_count_lines(const char *text, i16 cells, i16 flags);

// Drawing calls on txt_draw_wrapped. "on" draws into the target (else the room view), "box"
// takes cells and flags (else 0, 0), "centred" starts at x - txt_width / 2 and "right" at
// x - txt_width; the "free" variants free the text afterwards (made by txt_copy or txt_format).
void txt_draw(i16 x, i16 y, const char *text);
void txt_draw_free(i16 x, i16 y, char *text);
void txt_draw_on(i16 x, i16 y, const char *text, u32 target);
void txt_draw_on_free(i16 x, i16 y, char *text, u32 target);
void txt_draw_box(i16 x, i16 y, const char *text, i16 cells, i16 flags);
void txt_draw_box_free(i16 x, i16 y, char *text, i16 cells, i16 flags);
void txt_draw_box_on_free(i16 x, i16 y, char *text, i16 cells, i16 flags, u32 target);
void txt_draw_lines_on_free(i16 x, i16 y, char *text, i16 cells, i16 flags, u32 target,
                            i16 max_lines);
void txt_draw_right_free(i16 x, i16 y, char *text, u32 target);
void txt_draw_centred(i16 x, i16 y, const char *text);
void txt_draw_centred_on(i16 x, i16 y, const char *text, u32 target);
void txt_draw_centred_on_free(i16 x, i16 y, char *text, u32 target);
void txt_draw_centred_wrapped(i16 x, i16 y, const char *text, i16 cells, i16 flags, u32 target,
                              i16 max_lines);

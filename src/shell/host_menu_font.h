// The small bitmap font the drawn menu bar writes its labels with: fixed 6x13 cells covering
// ASCII and Ä Ö Ü ä ö ü ß; any other character shows as '?'.
#pragma once
#include "shell/types.h"

constexpr i32 MENU_FONT_WIDTH = 6;
constexpr i32 MENU_FONT_HEIGHT = 13;

// The next character of UTF-8 text, advancing *text; 0 at the end, '?' for a broken sequence.
u32 host_menu_font_decode(const char **text);
// The 13 rows of a character's cell, bit 5 the leftmost of its 6 columns.
const u8 *host_menu_font_glyph(u32 c);
// Width in pixels of UTF-8 text.
i32 host_menu_text_width(const char *text);

// The game palette of the stand-in pictures: index 0 black (transparent in sprites), 15 named
// interface colours, a 6x6x6 colour cube at 16..231 and a grey ramp at 232..255. Index 100 is
// never drawn (the intro's RLE frames cannot paint it), so art_rgb skips it.
#pragma once
#include "enc_palette.h"
#include "shell/types.h"
#include <vector>

enum ArtColour : u8 {
    C_BLACK = 0,
    C_WHITE = 1,
    C_LIGHT = 2,    // light grey
    C_MID = 3,      // mid grey
    C_DARK = 4,     // dark grey
    C_INK = 5,      // text of the main font
    C_CREAM = 6,    // paper of boxes and panels
    C_PAPER = 7,    // pale blue-grey paper
    C_P1 = 8,       // player 1: red
    C_P2 = 9,       // player 2: blue
    C_P3 = 10,      // player 3: green
    C_GOLD = 11,
    C_SKY = 12,     // day sky
    C_NIGHT = 13,   // night sky
    C_SKIN = 14,
    C_INK2 = 15,    // text of the alternative font
};

// Index the game never sees painted by an animation frame.
constexpr u8 ART_SKIPPED_INDEX = 100;

// Cube colour with components 0..5 each (never index 100).
u8 art_rgb(int r, int g, int b);
// Grey ramp step 0..23 (dark to light).
u8 art_grey(int step);
// Colour of player 1..3.
u8 art_player(int p);
// The 256 colours, 6-bit components.
std::vector<PaletteColour> art_palette();

/*
 * Builds the 256-colour palette and turns colour components, grey steps and player numbers into
 * its indices. art_rgb and art_grey compute positions in the layout that art_palette fills, so the
 * two sides must change together. Resources 1 and 299 get the same encoded bytes.
 */
#include "art.h"
#include "art_palette.h"

namespace {

constexpr PaletteColour NAMED[16] = {
    {0, 0, 0},    {63, 63, 63}, {46, 46, 48}, {30, 30, 32}, {14, 14, 16}, {3, 3, 9},
    {62, 59, 48}, {52, 55, 60}, {56, 10, 10}, {10, 22, 58}, {8, 44, 14},  {60, 47, 6},
    {30, 46, 62}, {4, 5, 18},   {58, 44, 34}, {26, 8, 2},
};

constexpr u8 CUBE_LEVEL[6] = {0, 12, 25, 38, 51, 63};

} // namespace

u8 art_rgb(int r, int g, int b)
{
    int i = 16 + 36 * r + 6 * g + b;
    // Components 2, 2, 0 give 16 + 72 + 12 = 100 and so become 101, the colour of 2, 2, 1.
    return (u8)(i == ART_SKIPPED_INDEX ? i + 1 : i);
}

u8 art_grey(int step)
{
    return (u8)(232 + step);
}

u8 art_player(int p)
{
    return p == 1 ? C_P1 : p == 2 ? C_P2 : C_P3;
}

std::vector<PaletteColour> art_palette()
{
    std::vector<PaletteColour> pal(256);
    for (int i = 0; i < 16; ++i)
        pal[(size_t)i] = NAMED[i];
    for (int i = 0; i < 216; ++i)
        pal[(size_t)(16 + i)] = {CUBE_LEVEL[i / 36], CUBE_LEVEL[i / 6 % 6], CUBE_LEVEL[i % 6]};
    for (int i = 0; i < 24; ++i) {
        // Runs evenly from 2 at step 0 to 2 + 61 = 63 at step 23, the top of the 6-bit range.
        u8 v = (u8)(2 + i * 61 / 23);
        pal[(size_t)(232 + i)] = {v, v, v};
    }
    return pal;
}

// One palette for the game and the start: the language box and the fonts draw under 299 too.
void art_palette_resources(std::vector<Resource> &out)
{
    std::vector<u8> body = enc_palette(art_palette());
    out.push_back({1, asset_file(1), body});
    out.push_back({299, asset_file(299), body});
}

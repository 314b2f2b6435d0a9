// Walking figures (banks 17..24: ten 13x19 frames each), the fall frames of the dismissal
// (25..27), its shaft tiles (28), cabin and landing (29) and the human's final picture (30).
#include "art.h"

#include <cmath>

namespace {

constexpr int FIG_W = 13, FIG_H = 19;

// What sets one walker apart from another; figure draws the same body for all of them.
struct Look {
    u8 coat, trousers, hair;
    bool hat, cane;
};

// Frame 1..10: 1-3 walking right, 4-6 walking left, 7 facing front, 8 turning, 9 and 10 facing
// the door (the second with a raised arm).
Canvas figure(const Look &look, int frame)
{
    Canvas cv = art_canvas(FIG_W, FIG_H);
    // Frames 7 and 8 are neither back nor side: they share the standing legs with 9 and 10 but
    // keep the shirt.
    bool back = frame >= 9, side = frame <= 6;
    // Both walking directions use the same three steps: frames 2 and 5 both give 1.
    int step = side ? (frame - 1) % 3 : 1;
    art_fill(cv, 4, 6, 5, 7, look.coat);  // body
    art_fill(cv, 3, 7, 1, 5, look.coat);
    art_fill(cv, 9, 7, 1, 5, look.coat);
    if (!back)
        art_fill(cv, 6, 6, 1, 3, C_WHITE);  // shirt
    // The head covers x 4..8 and y 1..5. Hair and then hat are painted over it, so this order
    // matters.
    art_disc(cv, 6, 3, 2, C_SKIN);
    // From behind, the hair comes down three rows instead of one.
    art_fill(cv, 4, 0, 5, back ? 3 : 1, look.hair);
    if (look.hat)
        art_fill(cv, 3, 0, 7, 2, C_INK);
    if (side) {
        // The eye sits on the side the figure walks towards, right for 1..3 and left for 4..6.
        art_pixel(cv, frame <= 3 ? 8 : 4, 3, C_INK);  // eye
        const int spread[3] = {0, 2, 1};
        // Pixels each leg moves away from the middle: together, wide, half. At s = 2 the legs
        // start at x 3 and 8.
        int s = spread[step];
        art_fill(cv, 5 - s, 13, 2, 5, look.trousers);
        art_fill(cv, 6 + s, 13, 2, 5, look.trousers);
        art_fill(cv, 4 - s, 18, 3, 1, C_INK);
        art_fill(cv, 6 + s, 18, 3, 1, C_INK);
    } else {
        // Only the front frame has eyes; 8 shows none.
        if (frame == 7) {
            art_pixel(cv, 5, 3, C_INK);
            art_pixel(cv, 7, 3, C_INK);
        }
        art_fill(cv, 4, 13, 2, 5, look.trousers);
        art_fill(cv, 7, 13, 2, 5, look.trousers);
        art_fill(cv, 4, 18, 2, 1, C_INK);
        art_fill(cv, 7, 18, 2, 1, C_INK);
    }
    if (frame == 10)
        art_fill(cv, 10, 2, 1, 6, look.coat);
    // The cane is held on the leading side, column 1 when walking left and 11 otherwise, and
    // reaches the bottom row.
    if (look.cane)
        art_fill(cv, frame >= 4 && frame <= 6 ? 1 : 11, 9, 1, 10, art_rgb(3, 1, 0));
    return cv;
}

// Indexed by bank number minus 17. The first three must stay the players, since the fall frames
// take their looks from there.
const Look BANK_LOOKS[8] = {
    {C_P1, C_DARK, art_rgb(1, 0, 0), false, false},          // 17 player 1
    {C_P2, C_DARK, C_GOLD, false, false},                    // 18 player 2
    {C_P3, C_DARK, C_INK, false, false},                     // 19 player 3
    {art_rgb(3, 3, 3), art_rgb(1, 1, 2), art_rgb(3, 1, 0), false, false}, // 20 walker
    {art_rgb(4, 3, 1), art_rgb(2, 1, 0), C_INK, false, false},            // 21 walker
    {C_INK, C_DARK, C_INK, true, false},                     // 22 bailiff and watchdog
    {art_rgb(2, 0, 2), C_INK, C_INK, true, false},           // 23 factions
    {art_rgb(3, 3, 4), C_DARK, C_LIGHT, false, true},        // 24 the human's slow walk
};

// The figure's front frame turned by k eighths of a turn, in a 19x19 frame.
Canvas tumbling(const Look &look, int k)
{
    Canvas src = figure(look, 7), cv = art_canvas(19, 19);
    double a = k * 3.14159265358979 / 4, c = std::cos(a), s = std::sin(a);
    // Goes over the target pixels and turns each one back into the source, so the turned figure
    // has no holes. The source centre (6, 9) lands on the target centre (9, 9).
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 19; ++x) {
            double dx = x - 9, dy = y - 9;
            // For k = 0 this is (x - 3, y), the upright figure centred; for k = 2 it is (y - 3, 18
            // - x), which puts the head on the right, so k turns clockwise.
            int sx = (int)std::lround(c * dx + s * dy + 6), sy = (int)std::lround(-s * dx + c * dy + 9);
            // Target pixels that fall outside the figure stay 0, transparent.
            if (sx >= 0 && sy >= 0 && sx < FIG_W && sy < FIG_H)
                cv.px[(size_t)(y * 19 + x)] = src.px[(size_t)(sy * FIG_W + sx)];
        }
    return cv;
}

void dismissal(std::vector<Resource> &out)
{
    // Shaft tiles, 30 rows: 1 and 4 the 40-px middle, 2 and 5 the left, 3 and 6 the right side;
    // 4..6 are the bottom row with the ground.
    std::vector<Canvas> tiles;
    // The bottom row repeats the three widths, so tile number is 3 * bottom + t + 1.
    for (int bottom = 0; bottom < 2; ++bottom) {
        const int widths[3] = {40, 24, 24};
        for (int t = 0; t < 3; ++t) {
            Canvas cv = art_canvas(widths[t], 30, art_rgb(1, 1, 1));
            art_fill(cv, 0, 28, widths[t], 2, C_DARK);
            // The wall stands on the side that meets the middle tile: the right edge of the left
            // piece, the left edge of the right one.
            if (t > 0)
                art_fill(cv, t == 1 ? widths[t] - 3 : 0, 0, 3, 30, C_MID);
            // Painted last, so the ground covers the floor line and the foot of the wall.
            if (bottom)
                art_fill(cv, 0, 22, widths[t], 8, art_rgb(2, 1, 0));
            tiles.push_back(cv);
        }
    }
    art_add_sheet(out, 28, tiles);
    Canvas cabin = art_canvas(16, 20, art_rgb(4, 4, 2));
    art_frame(cabin, 0, 0, 16, 20, C_INK);
    art_fill(cabin, 7, -1, 2, 1, C_INK);
    Canvas landing = art_canvas(48, 24);
    // Six overlapping discs, their centres switching between y 16 and 12, make a cloud; the last
    // reaches x 47, the edge of the canvas.
    for (int i = 0; i < 6; ++i)
        art_disc(landing, 6 + 7 * i, 16 - (i % 2) * 4, 6, C_LIGHT);
    // Drawn after the cloud to lie on top of it, from x 6 to 34.
    art_label(landing, 6, 13, "CRASH", C_INK);
    art_add_sheet(out, 29, {cabin, landing});
    const char *words[4] = {"YOU", "ARE", "FIRED", "!"};
    const int widths[4] = {64, 72, 72, 64};
    std::vector<Canvas> pieces;
    // Each word is its own framed piece, with the label centred: "FIRED" is 29 px wide and starts
    // at 36 - 14 = 22.
    for (int i = 0; i < 4; ++i) {
        Canvas cv = art_canvas(widths[i], 56, C_CREAM);
        art_frame(cv, 0, 0, widths[i], 56, C_INK);
        art_fill(cv, 4, 4, widths[i] - 8, 3, C_INK);
        art_label_centred(cv, widths[i] / 2, 20, words[i], C_P1);
        art_fill(cv, 6, 40, widths[i] - 12, 1, C_MID);
        art_fill(cv, 6, 44, widths[i] - 12, 1, C_MID);
        pieces.push_back(cv);
    }
    art_add_sheet(out, 30, pieces);
}

} // namespace

void art_figure_resources(std::vector<Resource> &out)
{
    for (int bank = 0; bank < 8; ++bank) {
        std::vector<Canvas> frames;
        // Frames are numbered from 1, as figure expects, and pushed in that order.
        for (int f = 1; f <= 10; ++f)
            frames.push_back(figure(BANK_LOOKS[bank], f));
        art_add_sheet(out, 17 + bank, frames);
    }
    // Players 1..3 fall in sheets 25..27, eight frames each for a full turn in steps of 45
    // degrees.
    for (int p = 1; p <= 3; ++p) {
        std::vector<Canvas> frames;
        for (int k = 0; k < 8; ++k)
            frames.push_back(tumbling(BANK_LOOKS[p - 1], k));
        art_add_sheet(out, 24 + p, frames);
    }
    dismissal(out);
}

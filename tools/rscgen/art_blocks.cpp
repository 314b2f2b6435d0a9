// The office computer's falling-blocks game in the office sheet (181), entries 11..26: the
// screen with its counter fields, well and buttons where the game draws and the hotspot table
// clicks; the five block colours, the empty cell, the pressed buttons, the countdown and the
// game-over pictures.
#include "art.h"

namespace {

// The screen is drawn at (103, 4); everything below is placed in screen coordinates.
constexpr int SCREEN_X = 103, SCREEN_Y = 4, SCREEN_W = 112, SCREEN_H = 108;

const u8 CASE = art_rgb(1, 1, 2), CASE_EDGE = art_grey(20), LCD = art_rgb(3, 5, 3), WELL = art_rgb(0, 0, 1),
         WELL_DOT = art_rgb(1, 1, 3), BUTTON = art_grey(14), BUTTON_LIT = art_grey(21),
         BUTTON_SHADE = art_grey(6), SYMBOL = art_rgb(0, 0, 2), PRESSED = art_grey(9);

// A rectangle given in screen coordinates by its inclusive corners.
void box(Canvas &cv, int x1, int y1, int x2, int y2, u8 fill, u8 edge)
{
    art_box_corners(cv, x1 - SCREEN_X, y1 - SCREEN_Y, x2 - SCREEN_X, y2 - SCREEN_Y, fill, edge);
}

// A raised (or pressed) button face w x h with light and dark edges.
Canvas button_face(int w, int h, bool pressed)
{
    Canvas cv = art_canvas(w, h, pressed ? PRESSED : BUTTON);
    u8 top = pressed ? BUTTON_SHADE : BUTTON_LIT, bottom = pressed ? BUTTON_LIT : BUTTON_SHADE;
    art_fill(cv, 0, 0, w, 1, top);
    art_fill(cv, 0, 0, 1, h, top);
    art_fill(cv, 0, h - 1, w, 1, bottom);
    art_fill(cv, w - 1, 0, 1, h, bottom);
    return cv;
}

// A turning arrow: three quarters of a ring with its head at the top, turning left or right.
void turn_symbol(Canvas &cv, int cx, int cy, bool to_left, u8 c)
{
    for (int y = -4; y <= 4; ++y)
        for (int x = -4; x <= 4; ++x) {
            int d = x * x + y * y;
            bool gap = y < 0 && (to_left ? x < 0 : x > 0);
            if (d >= 7 && d <= 17 && !gap)
                art_pixel(cv, cx + x, cy + y, c);
        }
    int tip = to_left ? cx - 4 : cx + 4, s = to_left ? 1 : -1;
    art_line(cv, tip, cy - 3, tip + 3 * s, cy - 3, c);
    art_line(cv, tip, cy - 3, tip + 2 * s, cy - 5, c);
    art_line(cv, tip, cy - 3, tip + 2 * s, cy - 1, c);
}

// A shift arrow: a triangle pointing left or right.
void shift_symbol(Canvas &cv, int cx, int cy, bool to_left, u8 c)
{
    for (int k = 0; k < 4; ++k) {
        int x = to_left ? cx - 2 + k : cx + 2 - k;
        art_fill(cv, x, cy - k, 1, 2 * k + 1, c);
    }
}

// The four buttons: top-left corner, size and symbol; the hotspot rows of the screen.
struct Button {
    int x, y, w, h;
    bool turn, to_left;
};
constexpr Button BUTTONS[4] = {
    {189, 89, 13, 12, true, true},     // the next rotation: a quarter turn to the left
    {202, 89, 13, 12, true, false},    // the previous rotation
    {189, 101, 13, 10, false, true},   // left
    {202, 101, 13, 10, false, false},  // right
};

Canvas button(const Button &b, bool pressed)
{
    Canvas cv = button_face(b.w, b.h, pressed);
    int shift = pressed ? 1 : 0;
    if (b.turn)
        turn_symbol(cv, b.w / 2 + shift, b.h / 2 + shift, b.to_left, SYMBOL);
    else
        shift_symbol(cv, b.w / 2 + shift, b.h / 2 + shift, b.to_left, SYMBOL);
    return cv;
}

Canvas screen()
{
    Canvas cv = art_canvas(SCREEN_W, SCREEN_H, CASE);
    art_frame(cv, 0, 0, SCREEN_W, SCREEN_H, CASE_EDGE);
    // Counters: the label above, the number's field where the game prints it (ink at y + 9..14).
    const char *labels[4] = {"SCORE", "LEVEL", "ROWS", "BEST"};
    for (int k = 0; k < 4; ++k) {
        int y = 9 + 20 * k;
        art_label_centred(cv, 119 - SCREEN_X, y - SCREEN_Y, labels[k], C_WHITE);
        box(cv, 106, y + 8, 131, y + 15, LCD, k == 1 ? BUTTON_LIT : CASE_EDGE);
    }
    // The level's field is the button that speeds the game up: a raised edge below and right.
    art_fill(cv, 106 - SCREEN_X, 44 - SCREEN_Y, 26, 1, BUTTON_SHADE);
    art_fill(cv, 131 - SCREEN_X, 37 - SCREEN_Y, 1, 8, BUTTON_SHADE);
    box(cv, 104, 88, 127, 110, WELL, CASE_EDGE);  // the next piece
    box(cv, 136, 7, 187, 108, WELL, CASE_EDGE);   // the well's cells at 137..186 x 8..107
    const char *title = "BLOCKS";
    for (int k = 0; title[k]; ++k)
        art_label_centred(cv, 201 - SCREEN_X, 12 + 11 * k - SCREEN_Y, std::string(1, title[k]), C_GOLD);
    for (const Button &b : BUTTONS)
        art_blit(cv, button(b, false), b.x - SCREEN_X, b.y - SCREEN_Y);
    return cv;
}

// A 5x5 block: the colour with a light top-left and a dark bottom-right edge.
Canvas block(int r, int g, int b)
{
    Canvas cv = art_canvas(5, 5, art_rgb(r, g, b));
    art_fill(cv, 0, 0, 5, 1, art_rgb(r < 5 ? r + 1 : 5, g < 5 ? g + 1 : 5, b < 5 ? b + 1 : 5));
    art_fill(cv, 0, 0, 1, 5, art_rgb(r < 5 ? r + 1 : 5, g < 5 ? g + 1 : 5, b < 5 ? b + 1 : 5));
    art_fill(cv, 0, 4, 5, 1, art_rgb(r / 2, g / 2, b / 2));
    art_fill(cv, 4, 0, 1, 5, art_rgb(r / 2, g / 2, b / 2));
    return cv;
}

// A countdown digit in thick segments, w x 41 (its width centres it on the well at the game's
// drawing position).
Canvas digit(int d, int w)
{
    const u8 face = C_GOLD, edge = art_rgb(2, 1, 0);
    Canvas cv = art_canvas(w, 41);
    auto bar = [&](int x, int y, int bw, int bh) { art_box(cv, x, y, bw, bh, face, edge); };
    if (d == 1) {
        bar(w / 2 - 3, 0, 7, 41);
        bar(w / 2 - 9, 4, 7, 7);
        return cv;
    }
    bar(0, 0, w, 7);
    bar(0, 17, w, 7);
    bar(0, 34, w, 7);
    bar(w - 7, 0, 7, 24);
    if (d == 3)
        bar(w - 7, 17, 7, 24);
    else
        bar(0, 17, 7, 24);
    return cv;
}

Canvas word(const char *text, int w)
{
    Canvas cv = art_canvas(w, 18, art_rgb(4, 0, 0));
    art_frame(cv, 0, 0, w, 18, C_WHITE);
    art_label_centred(cv, w / 2, 5, text, C_WHITE);
    return cv;
}

}  // namespace

void art_blocks_screen(std::vector<Canvas> &sheet)
{
    art_set(sheet, 11, screen());
    const int colours[5][3] = {{5, 5, 1}, {1, 4, 1}, {4, 1, 5}, {5, 3, 0}, {1, 4, 5}};
    for (int k = 0; k < 5; ++k)
        art_set(sheet, 12 + k, block(colours[k][0], colours[k][1], colours[k][2]));
    // The empty cell is drawn one left and one below its block: its dot marks the cell's middle.
    Canvas empty = art_canvas(5, 5);
    art_pixel(empty, 3, 1, WELL_DOT);
    art_set(sheet, 17, empty);
    for (int k = 0; k < 4; ++k)
        art_set(sheet, 18 + k, button(BUTTONS[k], true));
    art_set(sheet, 22, digit(3, 37));
    art_set(sheet, 23, digit(2, 43));
    art_set(sheet, 24, digit(1, 19));
    art_set(sheet, 25, word("GAME", 37));
    art_set(sheet, 26, word("OVER", 31));
}

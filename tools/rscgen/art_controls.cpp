// The controls a player clicks on the built screens: the planner's tools and page tabs, the
// statistics chart and balance sheet pieces, the options panel, the save room's buttons and name
// field, and the office's open safe. The room sheets carry no per-language copies, so every
// control is a language-free icon; the words beside them come from the text table.
#include "art.h"
#include "art_controls.h"

namespace {

constexpr int BUTTON = 16;

// A raised square button with a light top-left and a dark bottom-right edge.
Canvas button(int w, int h, u8 fill)
{
    Canvas cv = art_canvas(w, h, fill);
    art_fill(cv, 0, 0, w, 1, C_WHITE);
    art_fill(cv, 0, 0, 1, h, C_WHITE);
    art_fill(cv, 0, h - 1, w, 1, C_INK);
    art_fill(cv, w - 1, 0, 1, h, C_INK);
    return cv;
}

// A transparent square with a border: the highlight laid over a pressed or chosen control.
Canvas highlight(int w, int h, u8 c)
{
    Canvas cv = art_canvas(w, h);
    art_frame(cv, 0, 0, w, h, c);
    art_frame(cv, 1, 1, w - 2, h - 2, c);
    return cv;
}

Canvas cog(u8 fill)
{
    Canvas cv = button(BUTTON, BUTTON, fill);
    art_disc(cv, 8, 8, 5, C_DARK);
    for (int k = 0; k < 4; ++k) {
        const int dx[4] = {0, 6, 0, -6}, dy[4] = {-6, 0, 6, 0};
        art_fill(cv, 7 + dx[k], 7 + dy[k], 3, 3, C_DARK);
    }
    art_disc(cv, 8, 8, 2, fill);
    return cv;
}

Canvas contract_stack(u8 fill)
{
    Canvas cv = button(BUTTON, BUTTON, fill);
    for (int k = 2; k >= 0; --k)
        art_box(cv, 3 + k, 3 + k, 8, 9, C_WHITE, C_INK);
    art_fill(cv, 5, 7, 4, 1, C_P1);
    art_fill(cv, 5, 9, 4, 1, C_MID);
    return cv;
}

Canvas film_reel(u8 fill)
{
    Canvas cv = button(BUTTON, BUTTON, fill);
    art_disc(cv, 8, 8, 6, C_INK);
    art_disc(cv, 8, 8, 5, C_LIGHT);
    art_disc(cv, 8, 8, 1, C_INK);
    const int hx[4] = {8, 12, 8, 4}, hy[4] = {4, 8, 12, 8};
    for (int k = 0; k < 4; ++k)
        art_disc(cv, hx[k], hy[k], 1, C_DARK);
    return cv;
}

Canvas bar_chart(u8 fill)
{
    Canvas cv = button(BUTTON, BUTTON, fill);
    art_fill(cv, 2, 13, 12, 1, C_INK);
    art_fill(cv, 3, 8, 3, 5, C_P1);
    art_fill(cv, 7, 4, 3, 9, C_P2);
    art_fill(cv, 11, 6, 3, 7, C_P3);
    return cv;
}

Canvas ledger(u8 fill)
{
    Canvas cv = button(BUTTON, BUTTON, fill);
    art_box(cv, 3, 2, 10, 12, C_WHITE, C_INK);
    for (int y = 4; y <= 10; y += 2)
        art_fill(cv, 5, y, 6, 1, C_MID);
    art_fill(cv, 5, 12, 6, 1, C_INK);
    art_fill(cv, 8, 3, 1, 10, C_LIGHT);
    return cv;
}

Canvas envelope(u8 fill, u8 paper, bool lit)
{
    Canvas cv = button(BUTTON, BUTTON, fill);
    art_box(cv, 2, 4, 12, 8, paper, C_INK);
    art_line(cv, 2, 4, 8, 8, C_INK);
    art_line(cv, 13, 4, 8, 8, C_INK);
    if (lit)
        art_disc(cv, 12, 3, 2, C_P1);
    return cv;
}

// A calendar page; tomorrow's has an arrow to the right.
Canvas calendar(bool tomorrow)
{
    Canvas cv = button(BUTTON, BUTTON, art_rgb(4, 4, 5));
    art_box(cv, 3, 3, 10, 10, C_WHITE, C_INK);
    art_fill(cv, 3, 3, 10, 3, C_P1);
    if (tomorrow) {
        art_fill(cv, 5, 9, 5, 1, C_INK);
        art_line(cv, 8, 7, 10, 9, C_INK);
        art_line(cv, 10, 9, 8, 11, C_INK);
    } else {
        art_fill(cv, 6, 8, 4, 3, C_INK);
    }
    return cv;
}

Canvas bin()
{
    Canvas cv = button(BUTTON, BUTTON, art_rgb(5, 4, 4));
    art_fill(cv, 3, 3, 10, 1, C_INK);
    art_fill(cv, 6, 2, 4, 1, C_INK);
    art_box(cv, 4, 5, 8, 9, C_LIGHT, C_INK);
    for (int x = 6; x <= 9; x += 3)
        art_fill(cv, x, 7, 1, 5, C_DARK);
    return cv;
}

Canvas tile(u8 fill, u8 line, bool grid)
{
    Canvas cv = art_canvas(8, 8, fill);
    if (grid) {
        art_fill(cv, 0, 7, 8, 1, line);
        art_fill(cv, 7, 0, 1, 8, line);
    } else {
        art_fill(cv, 3, 0, 2, 8, line);
    }
    return cv;
}

Canvas strip(int w, int h, u8 c) { return art_canvas(w, h, c); }

// Chevrons for the three game speeds, more for faster.
Canvas speed_label(int n)
{
    Canvas cv = art_canvas(30, 10);
    int x0 = 15 - 3 * n;
    for (int k = 0; k < n; ++k) {
        int x = x0 + 6 * k;
        art_line(cv, x, 1, x + 4, 5, C_INK);
        art_line(cv, x + 4, 5, x, 9, C_INK);
        art_line(cv, x + 1, 1, x + 5, 5, C_INK);
        art_line(cv, x + 5, 5, x + 1, 9, C_INK);
    }
    return cv;
}

Canvas star()
{
    Canvas cv = art_canvas(12, 12);
    art_line(cv, 6, 0, 6, 11, C_GOLD);
    art_line(cv, 0, 4, 11, 4, C_GOLD);
    art_line(cv, 1, 11, 6, 0, C_GOLD);
    art_line(cv, 11, 11, 6, 0, C_GOLD);
    art_line(cv, 0, 4, 10, 11, C_GOLD);
    art_line(cv, 11, 4, 1, 11, C_GOLD);
    art_disc(cv, 6, 6, 2, C_GOLD);
    return cv;
}

Canvas down_arrow()
{
    Canvas cv = art_canvas(12, 12);
    art_fill(cv, 4, 0, 4, 6, C_P1);
    for (int r = 0; r < 6; ++r)
        art_fill(cv, r, 6 + r, 12 - 2 * r, 1, C_P1);
    return cv;
}

// A floppy disk with an arrow going in (save) or coming out (load).
Canvas disk_button(bool save)
{
    Canvas cv = button(24, 24, art_rgb(4, 4, 5));
    art_box(cv, 4, 6, 16, 16, art_rgb(1, 1, 3), C_INK);
    art_fill(cv, 8, 6, 8, 5, C_LIGHT);
    art_fill(cv, 7, 15, 10, 7, C_WHITE);
    u8 arrow = save ? C_P3 : C_P2;
    art_fill(cv, 11, save ? 1 : 2, 2, 5, arrow);
    for (int r = 0; r < 3; ++r) {
        if (save)  // the head points down into the disk
            art_fill(cv, 9 + r, 5 + r, 6 - 2 * r, 1, arrow);
        else       // and up out of it
            art_fill(cv, 11 - r, 1 + r, 2 + 2 * r, 1, arrow);
    }
    return cv;
}

Canvas answer_button(bool yes)
{
    Canvas cv = button(BUTTON, BUTTON, yes ? art_rgb(2, 4, 2) : art_rgb(4, 2, 2));
    if (yes) {
        art_line(cv, 3, 8, 6, 11, C_WHITE);
        art_line(cv, 3, 9, 6, 12, C_WHITE);
        art_line(cv, 6, 11, 12, 4, C_WHITE);
        art_line(cv, 6, 12, 12, 5, C_WHITE);
    } else {
        art_line(cv, 4, 4, 11, 11, C_WHITE);
        art_line(cv, 5, 4, 12, 11, C_WHITE);
        art_line(cv, 11, 4, 4, 11, C_WHITE);
        art_line(cv, 12, 4, 5, 11, C_WHITE);
    }
    return cv;
}

// An arrow button pointing up or down: the boss's answer menu steps through the answers with them.
Canvas step_button(bool up)
{
    Canvas cv = button(BUTTON, BUTTON, art_rgb(4, 4, 5));
    for (int r = 0; r < 5; ++r) {
        int y = up ? 4 + r : 11 - r;
        art_fill(cv, 7 - r, y, 2 + 2 * r, 1, C_INK);
    }
    art_fill(cv, 6, up ? 9 : 3, 4, 4, C_INK);
    return cv;
}

Canvas name_field()
{
    Canvas cv = art_canvas(79, 8, C_WHITE);
    art_fill(cv, 0, 7, 79, 1, C_LIGHT);
    art_fill(cv, 0, 0, 1, 8, C_LIGHT);
    art_fill(cv, 78, 0, 1, 8, C_LIGHT);
    return cv;
}

}  // namespace

void art_planner_controls(std::vector<Canvas> &sheet)
{
    const u8 face = art_rgb(4, 5, 5);
    art_set(sheet, 1, cog(face));
    art_set(sheet, 2, contract_stack(face));
    art_set(sheet, 3, film_reel(face));
    art_set(sheet, 4, bar_chart(face));
    art_set(sheet, 5, ledger(face));
    art_set(sheet, 6, envelope(face, C_LIGHT, false));
    art_set(sheet, 7, tile(art_rgb(1, 2, 2), art_rgb(2, 3, 3), false));
    art_set(sheet, 8, tile(art_rgb(3, 4, 4), art_rgb(2, 3, 3), true));
    art_set(sheet, 9, calendar(false));
    art_set(sheet, 10, calendar(true));
    art_set(sheet, 11, highlight(BUTTON, BUTTON, C_GOLD));
    art_set(sheet, 33, bin());
    art_set(sheet, 88, envelope(art_rgb(5, 5, 2), C_WHITE, true));
}

void art_chart_controls(std::vector<Canvas> &sheet)
{
    const u8 paper = art_rgb(5, 5, 4), grid = art_rgb(4, 4, 3);
    art_set(sheet, 1, tile(art_rgb(3, 3, 2), art_rgb(2, 2, 1), false));
    art_set(sheet, 2, tile(paper, grid, true));
    const u8 light[3] = {art_rgb(5, 3, 3), art_rgb(3, 4, 5), art_rgb(3, 5, 3)};
    const u8 dark[3] = {art_rgb(4, 0, 0), art_rgb(0, 1, 4), art_rgb(0, 3, 0)};
    for (int p = 0; p < 3; ++p)
        art_set(sheet, 3 + p, button(48, 11, light[p]));
    art_set(sheet, 6, button(48, 11, art_rgb(4, 4, 5)));
    art_set(sheet, 7, highlight(48, 11, C_INK));
    art_set(sheet, 8, strip(4, 1, C_INK));
    art_set(sheet, 9, strip(1, 3, C_INK));
    art_set(sheet, 10, strip(228, 1, C_INK));
    art_set(sheet, 11, strip(1, 84, C_INK));
    art_set(sheet, 13, strip(1, 2, C_INK));
    art_set(sheet, 20, strip(8, 1, C_INK));

    // The options panel: heading cog strip, the switch frame and its two-coloured slider, the
    // speed buttons and their chevrons.
    Canvas heading = art_canvas(94, 12, art_rgb(4, 4, 5));
    art_frame(heading, 0, 0, 94, 12, C_INK);
    Canvas wheel = cog(art_rgb(4, 4, 5));
    art_blit(heading, art_crop(wheel, 2, 2, 12, 12), 41, 0);
    art_set(sheet, 21, heading);
    Canvas frame = art_canvas(32, 10);
    art_frame(frame, 0, 0, 32, 10, C_INK);
    art_set(sheet, 22, frame);
    Canvas slider = art_canvas(62, 8, art_rgb(3, 5, 3));
    art_fill(slider, 31, 0, 31, 8, art_rgb(5, 3, 3));
    art_set(sheet, 23, slider);
    art_set(sheet, 24, button(32, 12, C_GOLD));
    art_set(sheet, 25, button(32, 12, C_LIGHT));
    for (int n = 1; n <= 3; ++n)
        art_set(sheet, 25 + n, speed_label(n));

    // Bars: the image page's columns, the news and programme bars with their caps, rank marks.
    for (int p = 0; p < 3; ++p) {
        art_set(sheet, 29 + p, strip(28, 1, light[p]));
        art_set(sheet, 36 + p, strip(5, 1, dark[p]));
        art_set(sheet, 40 + p, strip(12, 1, light[p]));
    }
    art_set(sheet, 32, strip(28, 1, C_INK));
    art_set(sheet, 39, strip(5, 1, C_INK));
    art_set(sheet, 43, strip(12, 1, C_INK));
    art_set(sheet, 33, star());
    art_set(sheet, 34, down_arrow());
    art_set(sheet, 35, strip(1, 3, C_INK));
}

void art_save_room_controls(std::vector<Canvas> &sheet)
{
    art_set(sheet, 1, disk_button(true));
    art_set(sheet, 2, disk_button(false));
    art_set(sheet, 3, answer_button(true));
    art_set(sheet, 4, answer_button(false));
    art_set(sheet, 5, name_field());
    art_set(sheet, 6, step_button(true));
    art_set(sheet, 7, step_button(false));
}

Canvas art_open_safe()
{
    Canvas cv = art_canvas(27, 50, C_DARK);
    art_frame(cv, 0, 0, 27, 50, C_INK);
    for (int y = 16; y < 50; y += 16)
        art_fill(cv, 1, y, 25, 2, C_MID);
    for (int k = 0; k < 3; ++k)
        art_box(cv, 4 + 6 * k, 5, 5, 11, art_rgb(1, 1, 3), C_INK);
    art_box(cv, 5, 26, 16, 6, C_GOLD, C_INK);
    return cv;
}

// Interface pieces: pointers, the two tile sets and band caps (2), the view frame (4), the band
// sheet of sky, walls and band middles (7), the status panel (9, 10) and the panel sheet (15).
#include "art.h"

namespace {

// Pointer shapes, '#' outline, 'o' fill.
constexpr const char *POINTERS[3][12] = {
    {"#.......", "##......", "#o#.....", "#oo#....", "#ooo#...", "#oooo#..", "#ooooo#.", "#oooooo#",
     "#ooo####", "#o#o#...", "##.#o#..", "....##.."},
    {"...##.....", "..#oo#....", "..#oo#....", "..#oo###..", "..#oo#oo##", "###oo#oo#o#", "#o#oooooo#o#",
     "#ooooooooo#", ".#oooooooo#", "..#ooooooo#", "...#ooooo#.", "...#######."},
    {"#########", "#ooooooo#", ".#ooooo#.", "..#ooo#..", "...#o#...", "....#....", "...#.#...", "..#.o.#..",
     ".#.ooo.#.", "#ooooooo#", "#########", ""},
};

Canvas pointer(int k)
{
    Canvas cv = art_canvas(12, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; POINTERS[k][y][x]; ++x)
            if (char c = POINTERS[k][y][x]; c != '.')
                art_pixel(cv, x, y, c == '#' ? C_INK : k == 2 ? C_GOLD : C_WHITE);
    return cv;
}

// A tile set of 8x8 pieces in the order fill, TL, TR, BR, BL, bottom, top, right, left: a paper
// fill with a 2-px edge and rounded corners (the corner pixel itself transparent).
void tile_set(std::vector<Canvas> &sheet, int first, u8 fill, u8 edge, u8 light)
{
    auto tile = [&](bool top, bool bottom, bool left, bool right) {
        Canvas cv = art_canvas(8, 8, fill);
        if (top) { art_fill(cv, 0, 0, 8, 2, edge); art_fill(cv, 0, 2, 8, 1, light); }
        if (bottom) art_fill(cv, 0, 6, 8, 2, edge);
        if (left) { art_fill(cv, 0, 0, 2, 8, edge); art_fill(cv, 2, top ? 2 : 0, 1, top ? 6 : 8, light); }
        if (right) art_fill(cv, 6, 0, 2, 8, edge);
        if (top && left) art_pixel(cv, 0, 0, 0);
        if (top && right) art_pixel(cv, 7, 0, 0);
        if (bottom && left) art_pixel(cv, 0, 7, 0);
        if (bottom && right) art_pixel(cv, 7, 7, 0);
        return cv;
    };
    const Canvas pieces[9] = {tile(0, 0, 0, 0), tile(1, 0, 1, 0), tile(1, 0, 0, 1), tile(0, 1, 0, 1),
                              tile(0, 1, 1, 0), tile(0, 1, 0, 0), tile(1, 0, 0, 0), tile(0, 0, 0, 1),
                              tile(0, 0, 1, 0)};
    for (int i = 0; i < 9; ++i)
        art_set(sheet, first + i, pieces[i]);
}

// Band end cap of style s (1..3): 6 px wide, 8 rows, rounded towards its side.
Canvas band_cap(int s, bool left)
{
    // Light tints, so that the cards' dark text stays readable on every band.
    const u8 colours[4] = {0, art_rgb(3, 4, 5), art_rgb(5, 3, 3), art_rgb(3, 5, 3)};
    Canvas cv = art_canvas(6, 8, colours[s]);
    art_fill(cv, 0, 0, 6, 1, C_INK);
    art_fill(cv, 0, 7, 6, 1, C_INK);
    art_fill(cv, left ? 0 : 5, 0, 1, 8, C_INK);
    art_pixel(cv, left ? 0 : 5, 0, 0);
    art_pixel(cv, left ? 0 : 5, 7, 0);
    return cv;
}

void ui_sheet(std::vector<Resource> &out)
{
    std::vector<Canvas> sheet;
    for (int k = 0; k < 3; ++k)
        art_set(sheet, 1 + k, pointer(k));
    tile_set(sheet, 4, C_CREAM, art_rgb(1, 1, 3), C_WHITE);             // style 1: boxes, warnings
    tile_set(sheet, 13, art_rgb(5, 5, 3), art_rgb(3, 1, 0), C_WHITE);   // other styles: door signs
    for (int s = 1; s <= 3; ++s) {
        art_set(sheet, 3 * s + 19, band_cap(s, false));
        art_set(sheet, 3 * s + 20, art_canvas(8, 8));
        art_set(sheet, 3 * s + 21, band_cap(s, true));
    }
    art_add_sheet(out, 2, sheet);
}

// View frame: 12 pieces, 8 px wide, whose padded pixels total 464 (the sheet decodes to 562
// bytes, which the figure frames' spacing is computed from).
void view_frame(std::vector<Resource> &out)
{
    const u8 frame = art_rgb(1, 1, 2), rim = art_rgb(2, 2, 4);
    auto piece = [&](int rows, bool rim_top, bool rim_bottom, bool rim_left, bool rim_right) {
        Canvas cv = art_canvas(8, rows, frame);
        if (rim_top) art_fill(cv, 0, rows - 1, 8, 1, rim);
        if (rim_bottom) art_fill(cv, 0, 0, 8, 1, rim);
        if (rim_left) art_fill(cv, 7, 0, 1, rows, rim);
        if (rim_right) art_fill(cv, 0, 0, 1, rows, rim);
        return cv;
    };
    std::vector<Canvas> sheet(12);
    sheet[0] = piece(6, 0, 1, 1, 0);   // 1 bottom-left corner at (0, 114)
    sheet[1] = piece(6, 0, 1, 0, 0);   // 2 bottom edge
    sheet[2] = piece(6, 0, 1, 0, 1);   // 3 bottom-right corner
    sheet[3] = piece(6, 0, 0, 1, 0);   // 4 left edge, every 6 rows
    sheet[4] = piece(4, 0, 0, 1, 0);   // 5 left, below the top corner
    sheet[5] = piece(4, 0, 0, 1, 0);   // 6 left, above the bottom corner
    sheet[6] = piece(6, 0, 0, 0, 1);   // 7 right edge
    sheet[7] = piece(4, 0, 0, 0, 1);   // 8 right, below the top corner
    sheet[8] = piece(4, 0, 0, 0, 1);   // 9 right, above the bottom corner
    sheet[9] = piece(4, 1, 0, 1, 0);   // 10 top-left corner
    sheet[10] = piece(4, 1, 0, 0, 0);  // 11 top edge
    sheet[11] = piece(4, 1, 0, 0, 1);  // 12 top-right corner
    art_add_sheet(out, 4, sheet);
}

Canvas wall_tile(u8 wall, u8 stripe, bool ceiling)
{
    Canvas cv = art_canvas(8, 8, wall);
    art_fill(cv, 0, 7, 8, 1, stripe);
    if (ceiling) {
        art_fill(cv, 0, 0, 8, 3, C_DARK);
        art_fill(cv, 0, 3, 8, 1, C_MID);
        art_fill(cv, 0, 0, 1, 8, C_DARK);
    }
    return cv;
}

void band_sheet(std::vector<Resource> &out)
{
    std::vector<Canvas> sheet;
    art_set(sheet, 1, art_canvas(8, 8, C_SKY));
    art_set(sheet, 2, art_canvas(8, 8, C_SKY));
    Canvas night = art_canvas(8, 8, C_NIGHT);
    art_pixel(night, 2, 3, C_WHITE);
    art_set(sheet, 9, night);
    art_set(sheet, 3, wall_tile(art_rgb(4, 4, 3), art_rgb(3, 3, 2), false));  // wall style 2
    art_set(sheet, 4, wall_tile(art_rgb(4, 4, 3), art_rgb(3, 3, 2), true));
    art_set(sheet, 5, wall_tile(art_rgb(3, 4, 4), art_rgb(2, 3, 3), false));  // wall style 3
    art_set(sheet, 6, wall_tile(art_rgb(3, 4, 4), art_rgb(2, 3, 3), true));
    Canvas outer = art_canvas(16, 13, art_rgb(3, 1, 1));  // brick wall
    art_fill(outer, 0, 6, 16, 1, C_LIGHT);
    art_fill(outer, 0, 12, 16, 1, C_LIGHT);
    art_fill(outer, 7, 0, 1, 6, C_LIGHT);
    art_fill(outer, 3, 7, 1, 5, C_LIGHT);
    art_fill(outer, 11, 7, 1, 5, C_LIGHT);
    art_set(sheet, 7, outer);
    Canvas strip = art_canvas(8, 3, art_rgb(2, 1, 0));
    art_fill(strip, 0, 0, 8, 1, art_rgb(4, 3, 1));
    art_set(sheet, 8, strip);
    Canvas cabin = art_canvas(16, 20, art_rgb(4, 4, 2));
    art_frame(cabin, 0, 0, 16, 20, C_DARK);
    art_fill(cabin, 1, 17, 14, 2, art_rgb(2, 1, 0));
    art_set(sheet, 10, cabin);
    art_numbered(sheet, 11, 14, 8, 8, art_scheme(7));
    const u8 middles[3] = {art_rgb(3, 4, 5), art_rgb(5, 3, 3), art_rgb(3, 5, 3)};  // as the caps
    for (int s = 1; s <= 3; ++s) {
        Canvas mid = art_canvas(8, 8, middles[s - 1]);
        art_fill(mid, 0, 0, 8, 1, C_INK);
        art_fill(mid, 0, 7, 8, 1, C_INK);
        art_set(sheet, 14 + s, mid);
    }
    art_add_sheet(out, 7, sheet);
}

// Status panel, screen rows 120..199: the monitor and its buttons on the left, the status
// lines (money, viewers, clock at panel rows 7, 27, 60) and the affection bar in the middle.
void status_panel(std::vector<Resource> &out)
{
    const u8 body = art_rgb(1, 1, 2), trim = art_rgb(2, 2, 3);
    Canvas left = art_canvas(120, 78, body);
    art_frame(left, 0, 0, 120, 78, trim);
    art_box(left, 1, 2, 118, 61, C_BLACK, C_MID);  // the monitor at screen (1, 124)
    art_box(left, 23, 63, 15, 14, art_rgb(1, 3, 1), C_LIGHT);  // TV switch
    art_label(left, 3, 67, "TV", C_WHITE);
    for (int p = 1; p <= 3; ++p) {
        art_box(left, 38 + 15 * (p - 1), 63, 15, 14, art_player(p), C_LIGHT);
        // Right of the lamp that lights at the box's left edge (screen x 38 + 15(p - 1)).
        art_label(left, 46 + 15 * (p - 1), 67, std::to_string(p), C_WHITE);
    }
    art_label(left, 86, 67, "CH", C_LIGHT);
    Canvas mid = art_canvas(200, 78, body);
    art_frame(mid, 0, 0, 200, 78, trim);
    const int line_y[3] = {5, 25, 58};  // panel rows 7, 27, 60 less the sheet's place at row 2
    const char *line_label[3] = {"$", "TV", "TIME"};
    for (int i = 0; i < 3; ++i) {
        art_box(mid, 31, line_y[i] - 1, 50, 13, C_LIGHT, C_MID);
        art_fill(mid, 32, line_y[i], 48, 11, C_CREAM);
        art_label(mid, 28 - art_label_width(line_label[i]), line_y[i] + 2, line_label[i], C_CREAM);
    }
    // Above the bar's left end: beside it the word ran into the family frame at panel x 81.
    art_label(mid, 8, 39, "LOVE", C_CREAM);
    art_box(mid, 7, 48, 50, 4, C_DARK, C_MID);  // affection bar at screen (128, 171)
    art_add_sheet(out, 9, {left, mid});

    const u8 wood = art_rgb(3, 2, 1), edge = art_rgb(1, 1, 0);
    Canvas top = art_canvas(119, 9, wood), bottom = art_canvas(119, 20, wood);
    Canvas side_l = art_canvas(7, 47, wood), side_r = art_canvas(15, 47, wood);
    art_frame(top, 0, 0, 119, 9, edge);
    art_frame(bottom, 0, 0, 119, 20, edge);
    art_label(bottom, 30, 9, "FAMILY", C_CREAM);
    art_fill(side_l, 0, 0, 1, 47, edge);
    art_fill(side_r, 14, 0, 1, 47, edge);
    art_add_sheet(out, 10, {top, bottom, side_l, side_r});
}

// Panel sheet: monitor badge, shutter pieces, the family's living room, affection pixels, lamps.
void panel_sheet(std::vector<Resource> &out)
{
    std::vector<Canvas> sheet;
    Canvas badge = art_canvas(16, 9, C_WHITE);
    art_frame(badge, 0, 0, 16, 9, C_INK);
    art_label(badge, 2, 1, "TV", C_P1);
    art_set(sheet, 1, badge);
    Canvas crank = art_canvas(16, 8);
    art_box(crank, 6, 0, 4, 8, C_MID, C_DARK);
    art_set(sheet, 2, crank);
    const u8 wall = art_rgb(5, 4, 3), floor = art_rgb(3, 2, 1);
    Canvas sofa = art_canvas(32, 36, wall);
    art_box(sofa, 2, 14, 28, 20, art_rgb(2, 3, 4), art_rgb(1, 1, 2));
    art_set(sheet, 3, sofa);
    Canvas tv = art_canvas(32, 36, wall);
    art_box(tv, 4, 8, 26, 20, C_DARK, C_INK);
    art_fill(tv, 7, 11, 20, 14, art_rgb(2, 4, 5));
    art_fill(tv, 14, 28, 6, 8, C_DARK);
    art_set(sheet, 4, tv);
    art_set(sheet, 5, art_canvas(8, 36, wall));
    Canvas upper = art_canvas(8, 8, art_rgb(5, 3, 2));
    art_fill(upper, 0, 7, 8, 1, art_rgb(3, 1, 1));
    art_set(sheet, 6, upper);
    Canvas carpet = art_canvas(8, 8, floor);
    art_pixel(carpet, 3, 3, art_rgb(4, 3, 1));
    art_set(sheet, 7, carpet);
    Canvas slat = art_canvas(104, 5, art_rgb(4, 4, 4));
    art_fill(slat, 0, 4, 104, 1, C_MID);
    art_set(sheet, 8, slat);
    Canvas frame_tl = art_canvas(104, 58);
    art_fill(frame_tl, 0, 0, 104, 3, art_rgb(3, 2, 1));
    art_fill(frame_tl, 0, 0, 8, 58, art_rgb(3, 2, 1));
    art_set(sheet, 9, frame_tl);
    art_set(sheet, 10, art_canvas(10, 58, art_rgb(3, 2, 1)));
    art_set(sheet, 11, art_canvas(104, 7, art_rgb(3, 2, 1)));
    art_set(sheet, 12, art_canvas(1, 2, art_rgb(5, 1, 2)));
    art_set(sheet, 13, art_canvas(1, 2, C_DARK));
    const u8 lamps[3] = {art_rgb(5, 0, 0), art_rgb(0, 5, 0), art_rgb(5, 5, 0)};
    for (int i = 0; i < 3; ++i) {
        Canvas lamp = art_canvas(8, 8);
        art_disc(lamp, 3, 3, 3, lamps[i]);
        art_set(sheet, 14 + i, lamp);
    }
    art_add_sheet(out, 15, sheet);
}

} // namespace

void art_ui_resources(std::vector<Resource> &out)
{
    ui_sheet(out);
    view_frame(out);
    band_sheet(out);
    status_panel(out);
    panel_sheet(out);
}

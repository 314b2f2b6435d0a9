// Room sheets 150..198 (the coverage map 164 is not a picture): the entries the rooms draw, at
// the sizes their code relies on; entries without a fixed size are numbered stand-in icons in
// the sheet's own colours.
#include "art.h"
#include "art_controls.h"

namespace {

// A sheet of numbered icons of one size.
struct PlainSheet {
    int number, count, w, h;
};

// These icons are placed first; art_room_sheet_resources then puts special entries into 170, 181
// and 182 and passes each sheet listed here to art_scenery_entries. The count is also the last
// entry number, as numbering starts at 1.
constexpr PlainSheet PLAIN_SHEETS[] = {
    {153, 22, 16, 16}, {155, 10, 16, 34}, {162, 9, 16, 16},
    {166, 25, 24, 32}, {174, 4, 32, 40}, 
    {181, 26, 24, 16}, {182, 7, 24, 24}, {185, 27, 24, 12}, {186, 7, 24, 10}, {187, 11, 24, 24},
    {192, 17, 32, 32}, {193, 4, 32, 10}, {170, 8, 16, 16}, {171, 2, 16, 16},
};

// Panel frame of style k: nine 8x2 pieces (TL, top, TR, left, middle, right, BL, bottom, BR).
void panel_frame(std::vector<Canvas> &sheet, int first, int style)
{
    // The eight styles get eight different fills, because style % 3 and style / 3 act as two
    // base-three digits. Style 4 gives fill (4, 4, 4) and edge (1, 1, 2).
    const u8 fill = art_rgb(5 - style % 3, 5 - style / 3 % 3, 4 + style % 2), edge = art_rgb(style % 3, 1, 2 - style % 2);
    for (int piece = 0; piece < 9; ++piece) {
        // Piece 5 has row 1 and column 2 and gets only the right edge; a corner passes two of the
        // four tests and the middle, piece 4, none.
        int row = piece / 3, col = piece % 3;
        Canvas cv = art_canvas(8, 2, fill);
        if (row == 0) art_fill(cv, 0, 0, 8, 1, edge);
        if (row == 2) art_fill(cv, 0, 1, 8, 1, edge);
        if (col == 0) art_fill(cv, 0, 0, 1, 2, edge);
        if (col == 2) art_fill(cv, 7, 0, 1, 2, edge);
        art_set(sheet, first + piece, cv);
    }
}

void sheet_150(std::vector<Resource> &out)
{
    std::vector<Canvas> sheet;
    ArtScheme s = art_scheme(150);
    // Each style takes nine entries in a row, so starts must lie at least nine apart. The step
    // from 21 to 34 leaves 30 to 33 free, and the numbered icons begin there.
    const int firsts[8] = {12, 21, 34, 43, 52, 61, 70, 79};
    for (int st = 0; st < 8; ++st)
        panel_frame(sheet, firsts[st], st);
    art_numbered(sheet, 30, 32, 16, 16, s);
    art_planner_controls(sheet);
    art_add_sheet(out, 150, sheet);
}

Canvas present(int k)
{
    Canvas cv = art_canvas(32, 24, art_rgb(5, 5, 4));
    art_frame(cv, 0, 0, 32, 24, C_INK);
    // Red and green repeat after nine presents, but blue runs on a cycle of four: 1 gives (3, 1,
    // 4) and 10 gives (3, 1, 3). The values stay within 1 to 5.
    u8 c = art_rgb(k % 3 * 2 + 1, (k / 3) % 3 * 2 + 1, 5 - k % 4);
    art_box(cv, 6, 6, 20, 14, c, C_INK);
    art_fill(cv, 15, 6, 2, 14, C_GOLD);
    art_fill(cv, 6, 12, 20, 2, C_GOLD);
    art_label(cv, 2, 1, std::to_string(k), C_INK);
    return cv;
}

void bag_panel(std::vector<Resource> &out)
{
    const u8 leather = art_rgb(3, 2, 1), seam = art_rgb(1, 0, 0);
    std::vector<Canvas> sheet;
    // The flags name the sides that carry a two-pixel seam: top, bottom, left, right.
    auto piece = [&](bool t, bool b, bool l, bool r) {
        Canvas cv = art_canvas(8, 8, leather);
        if (t) art_fill(cv, 0, 0, 8, 2, seam);
        if (b) art_fill(cv, 0, 6, 8, 2, seam);
        if (l) art_fill(cv, 0, 0, 2, 8, seam);
        if (r) art_fill(cv, 6, 0, 2, 8, seam);
        return cv;
    };
    // Four corners come first (top left, top right, bottom left, bottom right), then the top,
    // right, left and bottom edges, then the plain middle. This differs from the row-by-row order
    // of panel_frame, and the position decides the entry number.
    const Canvas pieces[9] = {piece(1, 0, 1, 0), piece(1, 0, 0, 1), piece(0, 1, 1, 0), piece(0, 1, 0, 1),
                              piece(1, 0, 0, 0), piece(0, 0, 0, 1), piece(0, 0, 1, 0), piece(0, 1, 0, 0),
                              piece(0, 0, 0, 0)};
    for (int i = 0; i < 9; ++i)
        art_set(sheet, i + 1, pieces[i]);
    Canvas handle = art_canvas(8, 8);
    art_frame(handle, 0, 0, 8, 4, seam);
    art_fill(handle, 0, 4, 8, 4, C_GOLD);
    art_set(sheet, 10, handle);
    art_add_sheet(out, 154, sheet);
}

Canvas tall_icon(const char *label, u8 fill)
{
    Canvas cv = art_canvas(16, 29, fill);
    art_frame(cv, 0, 0, 16, 29, C_INK);
    // The lines must come before the label, whose rows they cross.
    for (int y = 4; y < 26; y += 4)
        art_fill(cv, 3, y, 10, 1, C_INK);
    art_label_centred(cv, 8, 10, label, C_P1);
    return cv;
}

Canvas answer(bool yes)
{
    Canvas cv = art_canvas(16, 16, yes ? art_rgb(1, 4, 1) : art_rgb(4, 1, 1));
    art_frame(cv, 0, 0, 16, 16, C_INK);
    if (yes) {
        art_line(cv, 3, 8, 6, 12, C_WHITE);
        art_line(cv, 6, 12, 12, 3, C_WHITE);
    } else {
        art_line(cv, 4, 4, 11, 11, C_WHITE);
        art_line(cv, 11, 4, 4, 11, C_WHITE);
    }
    return cv;
}

// The tall view frame of the planner: the pieces of the normal frame with 4-row sides and a
// 3-row bottom edge at row 117.
void tall_frame(std::vector<Resource> &out)
{
    const u8 frame = art_rgb(1, 2, 2), rim = art_rgb(3, 4, 4);
    const int rows[12] = {3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4};
    std::vector<Canvas> sheet;
    for (int e = 0; e < 12; ++e) {
        Canvas cv = art_canvas(8, rows[e], frame);
        // The top three pieces carry the rim on their first row and the last three on their bottom
        // row. Pieces 3 to 8 paint frame colour over frame colour, so they stay plain.
        art_fill(cv, 0, e < 3 ? 0 : rows[e] - 1, 8, 1, e < 3 || e >= 9 ? rim : frame);
        sheet.push_back(cv);
    }
    art_add_sheet(out, 158, sheet);
}

void station_map(std::vector<Resource> &out)
{
    std::vector<Canvas> sheet;
    Canvas map = art_canvas(168, 109, art_rgb(0, 2, 4));
    art_disc(map, 60, 50, 40, art_rgb(1, 3, 1));
    art_disc(map, 110, 60, 45, art_rgb(1, 3, 1));
    art_disc(map, 90, 40, 20, art_rgb(2, 4, 1));
    // The lowest row is set to index 0, which is transparent in sprites, so whatever lies below
    // shows through there.
    art_fill(map, 0, 108, 168, 1, 0);
    art_label(map, 4, 2, "MAP", C_WHITE);
    art_set(sheet, 1, map);
    // Goes in before the drawn entries, which replace icons of the same number: transmitters at 2
    // and 3, player marks at 8 to 10 and coverage tiles at 15 to 18. Called last, it would
    // overwrite them.
    art_numbered(sheet, 2, 18, 8, 8, art_scheme(163));
    for (int p = 1; p <= 3; ++p) {
        Canvas mark = art_canvas(8, 8);
        art_disc(mark, 3, 3, 3, art_player(p));
        art_set(sheet, 7 + p, mark);
    }
    // The half-country transmitters, drawn at (5, 70) and (220, 40).
    for (int k = 0; k < 2; ++k) {
        Canvas tower = art_canvas(40, 37);
        art_line(tower, 20, 2, 8, 35, C_WHITE);
        art_line(tower, 20, 2, 32, 35, C_WHITE);
        // The crossbar meets the legs: on row 24 they have moved 12 * 22 / 33 = 8 columns from the
        // tip, to 12 and 28.
        art_fill(tower, 12, 24, 17, 1, C_WHITE);
        art_disc(tower, 20, 3, 2, C_GOLD);
        art_label(tower, k == 0 ? 1 : 30, 28, k == 0 ? "W" : "E", C_GOLD);
        art_set(sheet, 2 + k, tower);
    }
    // Coverage tiles: one pixel of the cell's colour, the rest transparent, so a tile per cell
    // paints exactly its cell: uncovered populated, then covered by weight 1, 10, 100.
    const u8 tiles[4] = {art_rgb(2, 2, 2), art_rgb(1, 5, 1), art_rgb(5, 5, 0), art_rgb(5, 1, 1)};
    for (int t = 0; t < 4; ++t) {
        Canvas tile = art_canvas(8, 1);
        art_fill(tile, 0, 0, 1, 1, tiles[t]);
        art_set(sheet, 15 + t, tile);
    }
    // Our own entries for the placing hint (19) and the viewed player's mark (20).
    Canvas placing = art_canvas(48, 10, art_rgb(1, 4, 1));
    art_frame(placing, 0, 0, 48, 10, C_INK);
    art_label_centred(placing, 24, 1, "PLACE", C_WHITE);
    art_set(sheet, 19, placing);
    Canvas viewed = art_canvas(8, 8);
    art_line(viewed, 1, 1, 6, 4, C_GOLD);
    art_line(viewed, 6, 4, 1, 7, C_GOLD);
    art_line(viewed, 1, 1, 1, 7, C_GOLD);
    art_set(sheet, 20, viewed);
    art_add_sheet(out, 163, sheet);
}

void stacks(std::vector<Resource> &out, int number, int count)
{
    std::vector<Canvas> sheet;
    for (int e = 1; e <= count; ++e) {
        Canvas cv = art_canvas(24, 12);
        // Entry e shows e + 1 sheets, so with a count of 2 the stacks have two and three. The cap
        // of five stops the pile at row 2, and k % 2 shifts every other sheet by a pixel.
        for (int k = 0; k < e + 1 && k < 5; ++k)
            art_box(cv, 2 + k % 2, 10 - 2 * k, 20, 2, C_WHITE, C_MID);
        sheet.push_back(cv);
    }
    art_scenery_entries(number, sheet);
    art_add_sheet(out, number, sheet);
}

} // namespace

void art_room_sheet_resources(std::vector<Resource> &out)
{
    for (const PlainSheet &p : PLAIN_SHEETS) {
        std::vector<Canvas> sheet;
        art_numbered(sheet, 1, p.count, p.w, p.h, art_scheme(p.number));
        // The special entries must follow art_numbered, since they take the place of numbered
        // icons already in the sheet.
        if (p.number == 170) {
            art_set(sheet, 2, tall_icon("S", art_rgb(5, 5, 3)));
            art_studio_pieces(sheet);
        }
        if (p.number == 181) {
            art_set(sheet, 1, art_open_safe());
            art_blocks_screen(sheet);
        }
        if (p.number == 182)
            art_save_room_controls(sheet);
        art_scenery_entries(p.number, sheet);
        art_add_sheet(out, p.number, sheet);
    }
    std::vector<Canvas> board, plan;
    art_board_pieces(board);
    art_add_sheet(out, 161, board);
    art_rental_pieces(plan);
    art_add_sheet(out, 160, plan);
    std::vector<Canvas> charts;
    art_numbered(charts, 1, 43, 16, 16, art_scheme(175));
    art_chart_controls(charts);
    art_add_sheet(out, 175, charts);
    sheet_150(out);
    std::vector<Canvas> presents;
    for (int k = 1; k <= 10; ++k)
        presents.push_back(present(k));
    art_add_sheet(out, 151, presents);
    bag_panel(out);
    tall_frame(out);
    station_map(out);
    // Entry 1: a contract folder standing on a rack, 8 px apart from its neighbours.
    Canvas folder = art_canvas(8, 30, art_rgb(5, 4, 2));
    art_frame(folder, 0, 0, 8, 30, C_INK);
    art_fill(folder, 2, 4, 4, 2, C_INK);
    std::vector<Canvas> ad = {folder, tall_icon("AD", art_rgb(5, 4, 2))};
    // tall_icon draws 29 rows and the folder beside it has 30, so the icon is cropped to 30 rows
    // and framed again at that height.
    ad[1] = art_crop(ad[1], 0, 0, 16, 30);
    art_frame(ad[1], 0, 0, 16, 30, C_INK);
    art_add_sheet(out, 156, ad);
    art_add_sheet(out, 157, {tall_icon("F", art_rgb(4, 5, 5)), answer(true), answer(false)});
    std::vector<Canvas> scripts;
    art_numbered(scripts, 1, 5, 24, 12, art_scheme(165));
    art_set(scripts, 6, tall_icon("S", art_rgb(5, 5, 3)));
    art_add_sheet(out, 165, scripts);
    const char *times[4] = {"MORNING", "NOON", "EVENING", "NIGHT"};
    for (int i = 0; i < 4; ++i) {
        // The colour turns from blue (1, 2, 5) in the morning to (4, 2, 2) at night, and the four
        // pictures become sheets 188 to 191.
        Canvas cv = art_canvas(48, 32, art_rgb(1 + i, 2, 5 - i));
        art_frame(cv, 0, 0, 48, 32, C_INK);
        art_disc(cv, 24, 20, 6, i < 3 ? C_GOLD : C_WHITE);
        art_label_centred(cv, 24, 3, times[i], C_WHITE);
        art_add_sheet(out, 188 + i, {cv});
    }
    for (int n : {194, 195, 196, 198})
        stacks(out, n, 2);
    std::vector<Canvas> shelves;
    Canvas till = art_canvas(40, 30, art_rgb(2, 3, 3));
    art_frame(till, 0, 0, 40, 30, C_INK);
    art_label(till, 8, 11, "TILL", C_WHITE);
    Canvas clerk = art_canvas(32, 50);
    art_disc(clerk, 16, 8, 6, C_SKIN);
    art_box(clerk, 8, 16, 16, 34, art_rgb(0, 3, 2), C_INK);
    // Pushed in this order to become entries 1 and 2; the numbered icons then start at 3.
    shelves.push_back(till);
    shelves.push_back(clerk);
    art_numbered(shelves, 3, 12, 16, 16, art_scheme(197));
    art_scenery_entries(197, shelves);
    art_add_sheet(out, 197, shelves);
}

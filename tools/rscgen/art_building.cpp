// The building: street panels by day and night (5, 14), doors, lift and scenery (6), lift and
// street pieces with sign icons (11), the roof (12), marks and bubbles (13), the start crowd (16).
#include "art.h"

namespace {

// Side panels: houses of the street, 56 px wide, the ground at the bottom rows.
Canvas street_panel(bool night, bool left)
{
    Canvas cv = art_canvas(56, 112, night ? C_NIGHT : C_SKY);
    const u8 house[2] = {art_rgb(4, 2, 1), art_rgb(3, 3, 4)};
    const u8 window = night ? art_rgb(5, 5, 2) : art_rgb(2, 4, 5), dark = night ? C_DARK : C_MID;
    // The left panel has houses at x 4 and 30 with roofs at rows 30 and 12, the right one at x 0
    // and 26 with roofs at rows 18 and 40, so the two sides are not copies of each other.
    int x0 = left ? 4 : 0, tops[2] = {left ? 30 : 18, left ? 12 : 40};
    for (int k = 0; k < 2; ++k) {
        int x = x0 + 26 * k, top = tops[k];
        // The height is 100 - top, so each house ends where the pavement starts at row 100,
        // whatever its roof line.
        art_box(cv, x, top, 24, 100 - top, house[k], art_rgb(1, 1, 1));
        // Two window columns per house. The row step of 10 leaves 1 modulo 3, so at night every
        // third window down a column is dark: in the left panel's first house, column 8 has its
        // first dark one at row 55 (8 + 55 = 63).
        for (int y = top + 5; y < 90; y += 10)
            for (int wx = x + 4; wx < x + 20; wx += 8)
                art_fill(cv, wx, y, 4, 5, (wx + y) % 3 == 0 && night ? dark : window);
    }
    // The products modulo 56 and 12 scatter eight stars over rows 2..13; i = 3 gives (13, 11).
    // They are drawn after the houses, but none falls on one, the highest roof being at row 12.
    if (night)
        for (int i = 0; i < 8; ++i)
            art_pixel(cv, (i * 23) % 56, 2 + (i * 7) % 12, C_WHITE);
    art_fill(cv, 0, 100, 56, 12, C_MID);
    art_fill(cv, 0, 100, 56, 2, C_LIGHT);
    art_label(cv, 8, 103, night ? "NIGHT" : "DAY", night ? C_GOLD : C_INK);
    return cv;
}

// Kind must be 1..3, as it picks the colour at kind - 1. Both states share the same frame, so
// swapping the two pictures in place moves only the leaf.
Canvas door(int kind, bool open)
{
    const u8 colours[3] = {art_rgb(3, 2, 1), art_rgb(2, 2, 3), art_rgb(4, 3, 1)};
    Canvas cv = art_canvas(24, 24);
    art_box(cv, 2, 0, 20, 24, C_DARK, C_INK);
    if (open) {
        art_fill(cv, 4, 2, 16, 22, C_BLACK);
        // The open leaf is a 4-pixel strip at the left, opposite the side where the closed door
        // has its handle.
        art_box(cv, 4, 2, 4, 22, colours[kind - 1], C_INK);
    } else {
        art_box(cv, 4, 2, 16, 22, colours[kind - 1], C_INK);
        art_pixel(cv, 17, 13, C_GOLD);
        art_pixel(cv, 17, 14, C_GOLD);
    }
    return cv;
}

// Scenery of object kinds 4..11: sizes fixed by the building's object table.
Canvas scenery(int kind, int w, int h)
{
    // Most pieces use fixed rows that suit the heights in the sizes table of objects_sheet, so a
    // new height there usually needs new numbers here.
    Canvas cv = art_canvas(w, h);
    switch (kind) {
    case 4:  // bench
        // Seat in rows 8..11, legs in rows 12..16: the feet end on the last row of the 17-row
        // canvas.
        art_box(cv, 0, 8, w, 4, art_rgb(3, 2, 1), C_INK);
        art_fill(cv, 2, 12, 2, 5, C_DARK);
        art_fill(cv, w - 4, 12, 2, 5, C_DARK);
        art_box(cv, 0, 2, w, 4, art_rgb(3, 2, 1), C_INK);
        break;
    case 5:  // small plant
    case 8:  // tall plant
        // One drawing serves both plants, scaled by w and h. For the tall one (16 x 21) the crown
        // fills rows 1..15 and the pot rows 16..20; on the small one the crown, drawn second,
        // overlaps the pot.
        art_box(cv, w / 2 - 4, h - 5, 8, 5, art_rgb(3, 1, 0), C_INK);
        art_disc(cv, w / 2, (h - 5) / 2, w / 2 - 1, art_rgb(0, 3, 0));
        break;
    case 6:  // notice board
        art_box(cv, 0, 0, w, h, art_rgb(4, 3, 2), art_rgb(2, 1, 0));
        art_fill(cv, 3, 2, 4, 3, C_WHITE);
        art_fill(cv, 9, 4, 4, 3, art_rgb(5, 5, 3));
        break;
    case 7:  // low table with a lamp
        art_box(cv, 0, 5, w, 3, art_rgb(2, 1, 0), C_INK);
        art_fill(cv, 2, 8, 2, 3, C_INK);
        art_fill(cv, w - 4, 8, 2, 3, C_INK);
        // Radius 2 around row 2 fills rows 0..4, so the lamp stands directly on the table top at
        // row 5.
        art_disc(cv, w / 2, 2, 2, C_GOLD);
        break;
    case 9:  // sofa
        art_box(cv, 0, 4, w, h - 6, art_rgb(4, 1, 1), C_INK);
        art_fill(cv, 1, h - 2, 2, 2, C_INK);
        art_fill(cv, w - 3, h - 2, 2, 2, C_INK);
        break;
    case 10:  // porter's desk
        art_box(cv, 0, 10, w, h - 10, art_rgb(3, 2, 1), C_INK);
        art_label(cv, 2, 16, "INFO", C_CREAM);
        // The head ends at row 9, just above the desk top at row 10; the cap is drawn after it to
        // cover the forehead.
        art_disc(cv, 16, 5, 4, C_SKIN);
        art_fill(cv, 13, 1, 7, 2, art_rgb(1, 1, 3));
        break;
    default:  // 11: drinks machine
        art_box(cv, 2, 0, w - 4, h, art_rgb(4, 0, 0), C_INK);
        art_fill(cv, 5, 3, w - 10, 10, art_rgb(4, 4, 5));
        art_fill(cv, 6, 20, w - 12, 4, C_INK);
        break;
    }
    return cv;
}

void objects_sheet(std::vector<Resource> &out)
{
    std::vector<Canvas> sheet;
    // Fills all 30 entries first, and the pictures below replace their own. Entries 1..6, 8, 16,
    // 19 and 29 keep their numbered icons.
    art_numbered(sheet, 1, 30, 8, 8, art_scheme(6));
    Canvas lamp = art_canvas(8, 10);
    art_fill(lamp, 3, 0, 2, 4, C_DARK);
    art_box(lamp, 1, 4, 6, 6, C_GOLD, C_INK);
    art_set(sheet, 7, lamp);
    // Closed and open pictures are neighbours: kind 1 takes entries 9 and 10, kind 3 takes 13 and
    // 14.
    for (int k = 1; k <= 3; ++k) {
        art_set(sheet, 7 + 2 * k, door(k, false));
        art_set(sheet, 8 + 2 * k, door(k, true));
    }
    Canvas open_shaft = art_canvas(24, 24, C_BLACK);
    art_frame(open_shaft, 0, 0, 24, 24, C_MID);
    art_frame(open_shaft, 1, 1, 22, 22, C_LIGHT);
    art_set(sheet, 15, open_shaft);
    // Copied from the open shaft so both have the same frame. The doors run down to row 23, over
    // the frame's lower edge, with a two-pixel seam in the middle.
    Canvas closed_shaft = open_shaft;
    art_fill(closed_shaft, 3, 3, 18, 21, art_rgb(2, 2, 2));
    art_fill(closed_shaft, 11, 3, 2, 21, C_DARK);
    art_set(sheet, 30, closed_shaft);
    Canvas half = art_canvas(8, 20, art_rgb(3, 3, 4));
    art_frame(half, 0, 0, 8, 20, C_DARK);
    art_set(sheet, 17, half);
    // Looks the same as two of the half leaves side by side: the seam in columns 7 and 8 is their
    // two touching edges.
    Canvas closed = art_canvas(16, 20, art_rgb(3, 3, 4));
    art_frame(closed, 0, 0, 16, 20, C_DARK);
    art_fill(closed, 7, 0, 2, 20, C_DARK);
    art_set(sheet, 18, closed);
    // Rows are {entry, width, height}, indexed by kind - 4; kind 8, the tall plant, reads {24, 16,
    // 21}. Entry 27 is left out because the tree below takes it.
    const int sizes[9][3] = {{20, 32, 17}, {21, 16, 13}, {22, 16, 10}, {23, 24, 11}, {24, 16, 21},
                             {25, 24, 15}, {26, 32, 28}, {28, 24, 28}, {0, 0, 0}};
    for (int k = 4; k <= 11; ++k)
        art_set(sheet, sizes[k - 4][0], scenery(k, sizes[k - 4][1], sizes[k - 4][2]));
    Canvas tree = art_canvas(32, 40);  // street piece beside the building
    art_fill(tree, 14, 18, 4, 22, art_rgb(2, 1, 0));
    // Drawn after the trunk, whose top at row 18 is hidden by the crown reaching down to row 21.
    art_disc(tree, 16, 11, 10, art_rgb(0, 3, 1));
    art_set(sheet, 27, tree);
    art_add_sheet(out, 6, sheet);
}

void pieces_sheet(std::vector<Resource> &out)
{
    std::vector<Canvas> sheet;
    // Only entry 1 keeps its numbered icon; 2..16 are all replaced below.
    art_numbered(sheet, 1, 16, 8, 8, art_scheme(11));
    Canvas road = art_canvas(56, 22, C_DARK);
    art_fill(road, 0, 0, 56, 3, C_LIGHT);
    for (int x = 4; x < 56; x += 16)
        art_fill(road, x, 12, 8, 2, C_WHITE);
    // The car ends at row 11, just above the lane dashes at row 12, so it hides none of them.
    art_box(road, 20, 4, 22, 8, art_rgb(0, 2, 4), C_INK);  // parked car
    art_set(sheet, 2, road);
    Canvas kerb = art_canvas(52, 11, C_DARK);
    art_fill(kerb, 0, 0, 52, 2, C_LIGHT);
    for (int x = 2; x < 52; x += 16)
        art_fill(kerb, x, 6, 8, 2, C_WHITE);
    art_set(sheet, 3, kerb);
    Canvas half = art_canvas(8, 20, art_rgb(3, 3, 4));
    art_frame(half, 0, 0, 8, 20, C_DARK);
    art_set(sheet, 4, half);
    Canvas plate = art_canvas(14, 11, C_CREAM);
    art_frame(plate, 0, 0, 14, 11, C_INK);
    art_set(sheet, 5, plate);
    for (int icon = 1; icon <= 9; ++icon) {
        // Seeds 1101..1109 give each sign icon its own colours instead of the sheet's common
        // scheme.
        ArtScheme s = art_scheme(1100 + icon);
        art_set(sheet, icon + 5, art_icon(12, 12, s, std::to_string(icon)));
    }
    Canvas indicator = art_canvas(16, 4, C_INK);
    art_frame(indicator, 0, 0, 16, 4, C_MID);
    art_set(sheet, 15, indicator);
    art_set(sheet, 16, art_canvas(1, 3, art_rgb(5, 1, 0)));
    art_add_sheet(out, 11, sheet);
}

void roof_sheet(std::vector<Resource> &out)
{
    Canvas roof = art_canvas(208, 37);
    art_fill(roof, 8, 27, 192, 10, art_rgb(2, 1, 1));
    art_fill(roof, 4, 25, 200, 3, C_DARK);
    // Reaches row 25, the first row of the ledge, so no gap shows between mast and roof.
    art_fill(roof, 100, 0, 2, 26, C_MID);   // mast
    art_line(roof, 92, 6, 110, 6, C_MID);
    art_line(roof, 94, 12, 108, 12, C_MID);
    art_disc(roof, 101, 2, 2, art_rgb(5, 0, 0));
    // The sign board fills rows 14..24 and so stands on the ledge.
    art_box(roof, 30, 14, 44, 11, C_CREAM, C_INK);
    art_label(roof, 34, 16, "TV 1-3", C_P1);
    art_add_sheet(out, 12, {roof});
}

void marks_sheet(std::vector<Resource> &out)
{
    std::vector<Canvas> sheet;
    for (int p = 1; p <= 3; ++p) {
        Canvas flag = art_canvas(8, 7);
        art_fill(flag, 0, 0, 1, 7, C_INK);
        art_fill(flag, 1, 0, 6, 4, art_player(p));
        art_set(sheet, p, flag);
    }
    art_set(sheet, 4, art_icon(8, 7, {C_GOLD, C_INK, C_INK}, ""));
    art_set(sheet, 5, art_canvas(8, 8));
    Canvas day_lamp = art_canvas(8, 4);
    art_box(day_lamp, 1, 0, 6, 4, C_LIGHT, C_DARK);
    art_set(sheet, 6, day_lamp);
    // The lamp head has the same place and size as by day, with the light added in rows 4..9, so
    // both pictures line up when drawn at the same top-left point.
    Canvas night_lamp = art_canvas(8, 10);
    art_box(night_lamp, 1, 0, 6, 4, art_rgb(5, 5, 3), C_DARK);
    art_fill(night_lamp, 2, 4, 4, 6, art_rgb(5, 5, 2));
    art_set(sheet, 7, night_lamp);
    // With left set the tail runs from (8, 7) to (10, 9), down to the right; otherwise from (3, 7)
    // to (1, 9), down to the left.
    auto bubble = [](u8 fill, bool left) {
        Canvas cv = art_canvas(12, 10);
        art_box(cv, 0, 0, 12, 7, fill, C_INK);
        art_line(cv, left ? 8 : 3, 7, left ? 10 : 1, 9, C_INK);
        art_fill(cv, 3, 3, 6, 1, C_INK);
        return cv;
    };
    art_set(sheet, 8, bubble(C_WHITE, true));
    art_set(sheet, 9, bubble(C_WHITE, false));
    // Setting entry 16 now grows the sheet with blanks at 10..15, which the loop below fills.
    art_set(sheet, 16, bubble(C_GOLD, true));
    art_set(sheet, 17, bubble(C_GOLD, false));
    // The edge tiles show above the side pictures when the view rides up: sky like the rest.
    const u8 sky[2] = {C_SKY, C_NIGHT}, edge[2] = {C_SKY, C_NIGHT};
    // Step 0 is day and sets entries 10, 12 and 13; step 1 is night and sets 11, 14 and 15.
    for (int s = 0; s < 2; ++s) {
        art_set(sheet, 10 + s, art_canvas(8, 1, sky[s]));
        art_set(sheet, 12 + 2 * s, art_canvas(8, 1, edge[s]));
        art_set(sheet, 13 + 2 * s, art_canvas(8, 1, edge[s]));
    }
    Canvas marker = art_canvas(16, 8, art_rgb(5, 0, 0));
    art_frame(marker, 0, 0, 16, 8, C_GOLD);
    // An exclamation mark: a bar in rows 1..4, a gap at row 5 and the dot at row 6.
    art_fill(marker, 7, 1, 2, 4, C_WHITE);
    art_fill(marker, 7, 6, 2, 1, C_WHITE);
    art_set(sheet, 18, marker);
    art_add_sheet(out, 13, sheet);
}

void crowd_sheet(std::vector<Resource> &out)
{
    Canvas reporter = art_canvas(24, 20);
    art_box(reporter, 0, 0, 24, 9, C_WHITE, C_INK);
    art_label(reporter, 1, 1, "TV!", C_P1);
    art_fill(reporter, 11, 9, 2, 11, C_DARK);
    Canvas heads = art_canvas(20, 8);
    const u8 hair[4] = {art_rgb(1, 0, 0), C_GOLD, C_INK, art_rgb(3, 1, 0)};
    // Four heads, 5 pixels apart, exactly fill the 20-pixel width. Hair goes on after the face,
    // and the shoulders take the colours of players 1, 2, 3 and 1.
    for (int i = 0; i < 4; ++i) {
        art_disc(heads, 2 + 5 * i, 3, 2, C_SKIN);
        art_fill(heads, 5 * i, 1, 5, 1, hair[i]);
        art_fill(heads, 5 * i, 6, 5, 2, art_player(1 + i % 3));
    }
    art_add_sheet(out, 16, {reporter, heads});
}

} // namespace

void art_building_resources(std::vector<Resource> &out)
{
    // Entry 1 is the right-hand panel and entry 2 the left. Sheet 14 keeps the same order, so a
    // day entry and its night counterpart share a number.
    art_add_sheet(out, 5, {street_panel(false, false), street_panel(false, true)});
    art_add_sheet(out, 14, {street_panel(true, false), street_panel(true, true)});
    objects_sheet(out);
    pieces_sheet(out);
    roof_sheet(out);
    marks_sheet(out);
    crowd_sheet(out);
}

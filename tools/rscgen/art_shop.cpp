// The shopping list's pieces (sheet 169), the equipment pictures (168) and the sweetheart's
// board (159), at the places and sizes the shopping list and the sweetheart's room draw them.
#include "art.h"

namespace {

constexpr const char *CATEGORY_LABELS[8] = {"", "ACT", "ACTS", "KID", "ALN", "MC", "SING", "STAR"};

// A 32x20 picture place: a filled box with a label.
Canvas place(u8 fill, const std::string &label)
{
    Canvas cv = art_canvas(32, 20, fill);
    art_frame(cv, 0, 0, 32, 20, C_INK);
    art_label_centred(cv, 16, 6, label, C_WHITE);
    return cv;
}

// A 32x24 frame with a clear inside, laid over a 32x20 picture two rows lower.
Canvas picture_frame(u8 c)
{
    Canvas cv = art_canvas(32, 24);
    art_frame(cv, 0, 0, 32, 24, c);
    art_frame(cv, 1, 1, 30, 22, c);
    return cv;
}

Canvas arrow(bool on)
{
    Canvas cv = art_canvas(16, 16, C_CREAM);
    art_frame(cv, 0, 0, 16, 16, C_INK);
    for (int i = 0; i < 5; ++i) {
        int x = on ? 5 + i : 10 - i;
        art_fill(cv, x, 3 + i, 1, 10 - 2 * i, C_INK);
    }
    return cv;
}

void shopping_list_pieces(std::vector<Resource> &out)
{
    std::vector<Canvas> sheet;
    for (int v = 1; v <= 7; ++v)
        art_set(sheet, v, place(art_rgb(1 + v % 3, 2, 1 + v / 3), CATEGORY_LABELS[v]));
    art_set(sheet, 8, place(art_rgb(2, 2, 2), "CAM"));
    art_set(sheet, 9, place(art_rgb(2, 2, 2), "EQ"));
    // Entry 10 frames a picture and marks level 2; 12 and 11 mark levels 1 and 3.
    art_set(sheet, 10, picture_frame(C_LIGHT));
    art_set(sheet, 11, picture_frame(C_GOLD));
    art_set(sheet, 12, picture_frame(art_rgb(4, 2, 1)));
    Canvas top = art_canvas(16, 8, art_rgb(1, 1, 3));
    art_fill(top, 0, 6, 16, 2, C_INK);
    art_set(sheet, 13, top);
    art_set(sheet, 14, art_canvas(16, 8, art_rgb(2, 2, 4)));
    art_set(sheet, 15, arrow(false));
    art_set(sheet, 16, arrow(true));
    Canvas plate = art_canvas(88, 10, C_CREAM);
    art_frame(plate, 0, 0, 88, 10, C_INK);
    art_set(sheet, 17, plate);
    art_set(sheet, 18, art_canvas(8, 8));
    for (int complete = 0; complete <= 1; ++complete) {
        Canvas tab = art_canvas(8, 12, complete ? art_rgb(1, 4, 1) : art_rgb(4, 4, 1));
        art_frame(tab, 0, 0, 8, 12, C_INK);
        art_set(sheet, 19 + complete, tab);
    }
    art_add_sheet(out, 169, sheet);
}

void equipment_pictures(std::vector<Resource> &out)
{
    std::vector<Canvas> sheet;
    for (int k = 1; k <= 23; ++k)
        art_set(sheet, k, place(art_rgb(k % 4 + 1, k / 4 % 3 + 1, 3), std::to_string(15 + k)));
    art_add_sheet(out, 168, sheet);
}

// Markers of players 1..3 and the grey one of no affection; the award board, its frame and the
// players' one-pixel bar pieces.
void sweetheart_board(std::vector<Resource> &out)
{
    std::vector<Canvas> sheet;
    for (int p = 1; p <= 4; ++p) {
        Canvas cv = art_canvas(22, 12);
        u8 c = p <= 3 ? art_player(p) : (u8)C_MID;
        art_disc(cv, 5, 6, 4, c);
        art_disc(cv, 11, 6, 4, c);
        art_fill(cv, 5, 6, 7, 5, c);
        art_label(cv, 15, 2, p <= 3 ? std::to_string(p) : "0", C_INK);
        art_set(sheet, p, cv);
    }
    art_set(sheet, 5, art_canvas(8, 8));
    Canvas board = art_canvas(32, 40, C_CREAM);
    art_frame(board, 0, 0, 32, 40, C_INK);
    art_label_centred(board, 16, 4, "AWARD", C_INK);
    art_set(sheet, 6, board);
    Canvas frame = art_canvas(32, 40);
    art_frame(frame, 0, 0, 32, 40, C_GOLD);
    art_frame(frame, 1, 1, 30, 38, C_GOLD);
    art_set(sheet, 7, frame);
    for (int p = 1; p <= 3; ++p)
        art_set(sheet, 7 + p, art_canvas(1, 4, art_player(p)));
    art_add_sheet(out, 159, sheet);
}

}  // namespace

void art_shop_resources(std::vector<Resource> &out)
{
    shopping_list_pieces(out);
    equipment_pictures(out);
    sweetheart_board(out);
}

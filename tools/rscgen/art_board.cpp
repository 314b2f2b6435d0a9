// The notice board's and the lift panel's pieces (sheet 161) and the rental plan's (sheet 160):
// plain plates the sign texts are written on, and small language-free door icons.
#include "art.h"
#include "art_controls.h"

namespace {

Canvas plate(u8 fill, u8 edge)
{
    Canvas cv = art_canvas(72, 8, fill);
    art_frame(cv, 0, 0, 72, 8, edge);
    return cv;
}

// A door icon of the plan: 10x11 inside a 16-px cell; a player's colour, a key for a rent that
// waits, a cross-hatch for a rentable room.
Canvas door_icon(u8 fill, int mark)
{
    Canvas cv = art_canvas(16, 11);
    art_box(cv, 0, 0, 10, 11, fill, C_INK);
    art_fill(cv, 7, 5, 1, 2, C_INK);  // the handle
    if (mark == 1) {                  // rentable: a hatched panel
        for (int y = 2; y < 9; y += 2)
            art_fill(cv, 2, y, 5, 1, C_WHITE);
    } else if (mark == 2) {           // a rent waits: a gold key
        art_fill(cv, 2, 2, 3, 3, C_GOLD);
        art_fill(cv, 3, 5, 1, 4, C_GOLD);
    }
    return cv;
}

}  // namespace

void art_board_pieces(std::vector<Canvas> &sheet)
{
    art_set(sheet, 1, plate(C_MID, C_DARK));
    for (int p = 1; p <= 3; ++p)
        art_set(sheet, 1 + p, plate(art_player(p), C_INK));
    art_set(sheet, 5, plate(C_CREAM, C_DARK));
    Canvas divider = art_canvas(8, 8);
    art_fill(divider, 3, 0, 2, 8, C_LIGHT);
    art_set(sheet, 6, divider);
    Canvas empty = art_canvas(72, 8);
    art_frame(empty, 0, 0, 72, 8, C_DARK);
    art_set(sheet, 7, empty);
}

void art_rental_pieces(std::vector<Canvas> &sheet)
{
    art_set(sheet, 1, door_icon(C_LIGHT, 0));
    for (int p = 1; p <= 3; ++p) {
        art_set(sheet, 1 + p, door_icon(art_player(p), 1));  // rented by player p
        art_set(sheet, 4 + p, door_icon(art_player(p), 0));  // owned by player p
        art_set(sheet, 12 + p, door_icon(art_player(p), 2)); // a rent waits for player p
    }
    art_set(sheet, 12, door_icon(C_CREAM, 1));
    Canvas lift = art_canvas(16, 11);
    art_box(lift, 0, 0, 14, 11, C_DARK, C_LIGHT);
    art_fill(lift, 7, 1, 1, 9, C_LIGHT);
    art_set(sheet, 8, lift);
    Canvas header = art_canvas(120, 12, C_PAPER);
    art_frame(header, 0, 0, 120, 12, C_INK);
    for (int x = 6; x < 114; x += 12)
        art_box(header, x, 3, 6, 7, C_CREAM, C_INK);
    art_set(sheet, 9, header);
    Canvas number = art_canvas(16, 12, C_CREAM);
    art_frame(number, 0, 0, 16, 12, C_INK);
    art_set(sheet, 10, number);
    Canvas line = art_canvas(8, 15);
    art_fill(line, 0, 13, 8, 2, C_MID);
    art_set(sheet, 11, line);
}

// The studio sheet's pieces around the screenplay marker (entry 2): the empty stage place, the
// props, the equipment level marks and the episode tick of the studio menu.
#include "art.h"
#include "art_controls.h"

namespace {

// An empty stage place: a dashed outline the size of an item icon.
Canvas empty_place()
{
    Canvas cv = art_canvas(24, 16);
    for (int x = 0; x < 24; x += 3) {
        art_pixel(cv, x, 0, C_LIGHT);
        art_pixel(cv, x, 15, C_LIGHT);
    }
    for (int y = 0; y < 16; y += 3) {
        art_pixel(cv, 0, y, C_LIGHT);
        art_pixel(cv, 23, y, C_LIGHT);
    }
    return cv;
}

// A spotlight on its stand, left of the waste bin.
Canvas spotlight()
{
    Canvas cv = art_canvas(40, 30);
    art_box(cv, 10, 2, 18, 12, C_DARK, C_INK);
    art_fill(cv, 28, 5, 4, 6, C_GOLD);
    art_line(cv, 19, 14, 19, 26, C_INK);
    art_line(cv, 19, 26, 10, 29, C_INK);
    art_line(cv, 19, 26, 28, 29, C_INK);
    return cv;
}

// The production manager standing beside the menu board.
Canvas manager()
{
    Canvas cv = art_canvas(10, 44);
    art_disc(cv, 5, 4, 4, C_SKIN);
    art_box(cv, 1, 9, 8, 18, C_P2, C_INK);
    art_fill(cv, 2, 27, 2, 16, C_DARK);
    art_fill(cv, 6, 27, 2, 16, C_DARK);
    return cv;
}

// Level 1..3 of an equipment item: that many gold marks above its icon.
Canvas level(int n)
{
    Canvas cv = art_canvas(24, 3);
    for (int k = 0; k < n; ++k)
        art_box(cv, 2 + 6 * k, 0, 5, 3, C_GOLD, C_INK);
    return cv;
}

Canvas episode_tick()
{
    Canvas cv = art_canvas(12, 3);
    art_box(cv, 0, 0, 12, 3, C_GOLD, C_INK);
    return cv;
}

}  // namespace

void art_studio_pieces(std::vector<Canvas> &sheet)
{
    art_set(sheet, 1, empty_place());
    art_set(sheet, 3, spotlight());
    for (int n = 1; n <= 3; ++n)
        art_set(sheet, 3 + n, level(n));
    art_set(sheet, 7, manager());
    art_set(sheet, 8, episode_tick());
}

// The lift in one floor of the building image: shaft frame and floor needle, the part of the
// 16x20 cabin that lies inside this floor with its riders, and the shaft doors.
#include "game/building_figures.h"
#include "game/building_lift.h"
#include "game/building_paint.h"
#include "game/building_view.h"
#include "sim/records.h"

namespace {

constexpr i16 CABIN_ROWS = 20;

// The rows of the cabin that this floor shows: from cabin row `from`, `rows` rows at y.
struct CabinPart {
    i16 from;
    i16 rows;
    i16 y;
};

CabinPart cabin_part(i16 f, i16 y0)
{
    i16 lf = seg_i16(LIFT_FLOOR), o = seg_i16(LIFT_OFFSET);
    if (f == lf) {
        if (o > 0)
            return CabinPart{0, (i16)(CABIN_ROWS - o), (i16)(y0 + 7 + o)};
        if (o == 0)
            return CabinPart{0, CABIN_ROWS, (i16)(y0 + 7)};
        if (o >= -CABIN_ROWS)
            return CabinPart{(i16)-o, (i16)(CABIN_ROWS + o), (i16)(y0 + 7)};
    } else if (f == lf + 1 && o < 0) {
        return CabinPart{0, (i16)(-o - 10), (i16)(y0 + 37 + o)};
    } else if (f == lf - 1 && o > 10) {
        return CabinPart{(i16)(30 - o), (i16)(o - 10), (i16)(y0 + 7)};
    }
    return CabinPart{0, 0, 0};
}

}  // namespace

void building_draw_lift(i16 f)
{
    if (!building_floor_visible(f))
        return;
    u32 img = building_field(BUILDING_IMAGE);
    i16 y0 = (i16)((seg_i16(BUILDING_VIEW_TOP) - f) * BUILDING_FLOOR_ROWS);
    i16 lf = seg_i16(LIFT_FLOOR), door = seg_i16(LIFT_DOOR);
    gfx_blit_entry(building_entry(BUILDING_SHEET_PIECES, 15), img, 97, (i16)(y0 + 2));
    gfx_blit_entry(building_entry(BUILDING_SHEET_PIECES, 16), img, (i16)(lf + 96), (i16)(y0 + 2));
    CabinPart c = cabin_part(f, y0);
    bool cabin = c.rows > 0;
    if (cabin) {
        gfx_blit_entry(building_entry(BUILDING_SHEET_OBJECTS, 15), img, 93, (i16)(y0 + 4));
        gfx_copy_area(building_entry(GFX_BAND_SHEET, 10), img, 97, c.y, 0, c.from, 16, c.rows);
        u32 figures = building_field(GFX_FIGURE_SHEET);
        for (int i = FIGURE_COUNT - 1; i >= 0; --i) {
            const FigureRecord *g = building_figure(i);
            if (g->action != FIGURE_RIDE)
                continue;
            u32 e = gfx_sheet_entry(figures, (i16)(10 * g->number + 7));
            gfx_blit_area(e, img, 97, (i16)(c.y + 1), 0, c.from, 16, (i16)(c.rows - 1));
        }
    } else {
        gfx_blit_entry(building_entry(BUILDING_SHEET_OBJECTS, 30), img, 93, (i16)(y0 + 4));
    }
    if (f == lf && door == LIFT_DOOR_OPEN)
        return;
    if (f == lf && door == 1) {
        gfx_blit_entry(building_entry(BUILDING_SHEET_OBJECTS, 17), img, 96, (i16)(y0 + 7));
        gfx_blit_entry(building_entry(BUILDING_SHEET_PIECES, 4), img, 106, (i16)(y0 + 7));
    } else if (cabin) {
        gfx_blit_entry(building_entry(BUILDING_SHEET_OBJECTS, 18), img, 96, (i16)(y0 + 7));
    }
}

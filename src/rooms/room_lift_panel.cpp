// The lift panel: choosing a destination by its sign. The row decides the floor, not the floor
// written on the sign, so a sign swapped on the notice board leads to another room.
#include "rooms/room_lift_panel.h"

#include "game/building_figures.h"
#include "game/room_manager.h"
#include "rooms/room_board.h"
#include "sim/records.h"

namespace {

constexpr i16 NO_OBJECT_AT_X = 4;

// The porter's desk and the ground floor's notice board always answer.
bool ground_floor_desk(i16 row, i16 column) { return row == 1 && (column == 0 || column == 3); }

}  // namespace

i16 room_lift_panel_door(i16 floor, i16 column)
{
    if (floor == 1 && column == 0)
        return 0;
    if (floor == 1 && column == 3)
        return 3;
    const FloorRecord *r = floor_record(floor);
    for (i16 k = 0; k < FLOOR_OBJECTS && r->kind[k] != 0; ++k)
        if (r->x[k] == BOARD_COLUMN_DOOR_X[column])
            return k;
    return NO_OBJECT_AT_X;
}

void room_lift_panel_click()
{
    for (i16 row = 1; row <= BOARD_SIGN_ROWS; ++row) {
        for (i16 column = 0; column < BOARD_SIGN_COLUMNS; ++column) {
            i16 x = 0, y = 0;
            if (!room_board_sign_hit(row, column, &x, &y))
                continue;
            const u8 *s = board_row(row)->sign[column];
            if (!room_board_sign_usable(s[0], s[1]) && !ground_floor_desk(row, column))
                continue;
            FigureRecord *f = building_figure(building_human_figure());
            f->target_floor = row;
            f->target_door = room_lift_panel_door(row, column);
            f->target_x = (i16)(floor_record(row)->x[f->target_door] + 4);
            room_leave();
            if (room_current() == ROOM_BUILDING)
                return;
        }
    }
}

// Clicks in the building view. They only set the figure's targets: the route machine walks it,
// the main loop enters the room it reaches.
#include "rooms/room_building.h"

#include "game/building_figures.h"
#include "game/building_view.h"
#include "game/room_manager.h"
#include "runtime/hotspot_codes.h"
#include "runtime/input_pointer.h"
#include "sim/records.h"

namespace {

constexpr u8 KIND_NOTICE_BOARD = 6;
constexpr u8 KIND_PORTER_DESK = 10;
constexpr i16 OBJECT_REACH = 16;  // an object is hit from its x to x + 16

bool leads_to_room(u8 kind)
{
    return (kind >= 1 && kind <= 3) || kind == KIND_NOTICE_BOARD || kind == KIND_PORTER_DESK;
}

void walk_on_floor(FigureRecord *f, i16 floor, i16 hit_x)
{
    f->target_x = -1;
    const FloorRecord *r = floor_record(floor);
    for (i16 k = 0; k < FLOOR_OBJECTS && r->kind[k] != 0; ++k) {
        if (!leads_to_room(r->kind[k]) || hit_x < r->x[k] || hit_x > r->x[k] + OBJECT_REACH)
            continue;
        f->target_floor = floor;
        f->target_door = k;
        if (f->floor == floor) {
            f->target_x = (i16)(r->x[k] + 4);
            f->substate = LIFT_PHASE_NONE;
        } else {
            f->target_x = FIGURE_LIFT_X;
        }
        f->exit_x = 0;
    }
    if (f->target_x != -1)
        return;
    f->target_door = FIGURE_NO_DOOR;
    if (f->floor == floor) {
        f->target_x = hit_x > BUILDING_WALK_MAX_X ? BUILDING_WALK_MAX_X : hit_x;
        f->target_floor = floor;
        f->exit_x = 0;
        f->substate = LIFT_PHASE_NONE;
        return;
    }
    // A figure already in a lift phase keeps target x -1: the lift brings it to the floor and it
    // walks to the hit x from there.
    if (f->substate == LIFT_PHASE_NONE)
        f->target_x = BUILDING_LIFT_WAIT_X;
    f->target_floor = floor;
    f->exit_x = hit_x;
}

}  // namespace

i16 room_building_floor_at(i16 y) { return (i16)((view_scroll() - y + 109) / BUILDING_FLOOR_ROWS + 1); }

void room_building_click()
{
    i16 code = seg_i16(ROOM_CLICK_CODE);
    if (code != BUILDING_CLICK_LIFT && code != BUILDING_CLICK_FLOOR)
        return;
    // Above floor 13 the view shows the roof: there is no floor to walk to.
    i16 floor = room_building_floor_at(input_hotspot_y());
    if (floor < 1 || floor > FLOOR_COUNT)
        return;
    FigureRecord *f = building_figure(building_human_figure());
    if (code == BUILDING_CLICK_LIFT) {
        f->target_floor = floor;
        f->target_x = FIGURE_LIFT_X;
        f->target_door = FIGURE_LIFT_PANEL;
    } else {
        walk_on_floor(f, floor, input_hotspot_x());
    }
    game_var_set(GAME_VAR_MESSAGE_TEXT, 0);
}

// The lift serves its rider first, then the queue in call order; the cabin takes ten steps of
// 3 px per floor and opens or closes its doors one stage per step.
#include "game/building_lift.h"

#include "game/building_figures.h"
#include "runtime/seg.h"
#include "sim/records.h"

namespace {

constexpr i16 FLOOR_HEIGHT = 30;
constexpr i16 NONE = -1;

i16 lift_floor() { return seg_i16(LIFT_FLOOR); }
i16 lift_offset() { return seg_i16(LIFT_OFFSET); }
i16 lift_door() { return seg_i16(LIFT_DOOR); }

i16 queue_count()
{
    // A count outside 0..6 can only come from altered saved data; it is read as what fits.
    i16 n = seg_i16(BUILDING_LIFT_QUEUE_COUNT);
    return n < 0 ? 0 : n > FIGURE_COUNT ? (i16)FIGURE_COUNT : n;
}

i16 queue_entry(int k) { return seg_i16(BUILDING_LIFT_QUEUE + 2u * (u32)k); }

// The first queued figure leaves the queue and may board this step.
void let_first_board()
{
    i16 first = queue_entry(0);
    game_var_set(GAME_VAR_LIFT_BOARDING, first);
    building_lift_queue_remove(first);
}

// One stage of the doors or one step of the cabin towards floor d.
void serve(i16 d, i16 rider)
{
    if (lift_floor() == d) {
        if (lift_door() < LIFT_DOOR_OPEN) {
            seg_set_i16(LIFT_DOOR, (i16)(lift_door() + 1));
            if (lift_door() == LIFT_DOOR_OPEN && rider == NONE && queue_count() > 0)
                let_first_board();
        } else if (rider == NONE && queue_count() > 0 &&
                   building_figure(queue_entry(0))->floor == lift_floor()) {
            let_first_board();
        }
        return;
    }
    if (lift_door() > 0) {
        seg_set_i16(LIFT_DOOR, (i16)(lift_door() - 1));
        return;
    }
    i16 speed = game_var(GAME_VAR_LIFT_SPEED);
    if (d > lift_floor()) {
        if (lift_offset() >= -26) {
            seg_set_i16(LIFT_OFFSET, (i16)(lift_offset() - speed));
        } else {
            seg_set_i16(LIFT_FLOOR, (i16)(lift_floor() + 1));
            seg_set_i16(LIFT_OFFSET, 0);
        }
    } else if (lift_offset() < 27) {
        seg_set_i16(LIFT_OFFSET, (i16)(lift_offset() + speed));
    } else {
        seg_set_i16(LIFT_FLOOR, (i16)(lift_floor() - 1));
        seg_set_i16(LIFT_OFFSET, 0);
    }
}

i16 clamp_scroll(i32 v) { return (i16)(v < 0 ? 0 : v > BUILDING_SCROLL_MAX ? BUILDING_SCROLL_MAX : v); }

// The view keeps the human's floor third from the top; while it rides, it follows the cabin.
void follow_human()
{
    const FigureRecord *h = building_figure(building_human_figure());
    i32 v = h->floor * FLOOR_HEIGHT - 60;
    i32 cabin = h->floor * FLOOR_HEIGHT - lift_offset();
    i16 speed = game_var(GAME_VAR_LIFT_SPEED);
    if (h->action == FIGURE_RIDE && speed != 0 && cabin % speed == 0)
        v = cabin - 60;
    seg_set_i16(BUILDING_VIEW_SCROLL, clamp_scroll(v));
}

}  // namespace

i16 building_lift_queue_count() { return queue_count(); }

i16 building_lift_queue_at(int k) { return k >= 0 && k < queue_count() ? queue_entry(k) : NONE; }

i16 building_lift_queue_add(i16 figure)
{
    i16 n = queue_count();
    for (i16 k = 0; k < n; ++k)
        if (queue_entry(k) == figure)
            return k;
    if (n >= FIGURE_COUNT)
        return NONE;
    seg_set_i16(BUILDING_LIFT_QUEUE + 2u * (u32)n, figure);
    seg_set_i16(BUILDING_LIFT_QUEUE_COUNT, (i16)(n + 1));
    return n;
}

void building_lift_queue_remove(i16 figure)
{
    i16 n = queue_count();
    for (i16 k = 0; k < n; ++k) {
        if (queue_entry(k) != figure)
            continue;
        for (i16 j = k; j + 1 < n; ++j)
            seg_set_i16(BUILDING_LIFT_QUEUE + 2u * (u32)j, queue_entry(j + 1));
        seg_set_i16(BUILDING_LIFT_QUEUE + 2u * (u32)(n - 1), 0);
        seg_set_i16(BUILDING_LIFT_QUEUE_COUNT, (i16)(n - 1));
        return;
    }
}

i16 building_cabin_y() { return (i16)(lift_floor() * FLOOR_HEIGHT - lift_offset()); }

void building_move_lift()
{
    game_var_set(GAME_VAR_LIFT_BOARDING, NONE);
    i16 rider = NONE, dest = 0;
    for (int i = 0; i < FIGURE_COUNT; ++i) {
        if (building_figure(i)->action == FIGURE_RIDE) {
            rider = (i16)i;
            dest = building_figure(i)->target_floor;
        }
    }
    if (dest == 0 && queue_count() > 0)
        dest = building_figure(queue_entry(0))->floor;
    // A figure stepping in or out holds the lift where it stands.
    for (int i = 0; i < FIGURE_COUNT; ++i) {
        const FigureRecord *f = building_figure(i);
        if (f->action == FIGURE_BOARD || f->action == FIGURE_ALIGHT ||
            (f->action == FIGURE_IDLE && f->substate == LIFT_PHASE_BOARDING)) {
            rider = (i16)i;
            dest = 0;
        }
    }
    if (dest == 0 && lift_offset() != 0)
        dest = (i16)(lift_offset() < 0 ? lift_floor() + 1 : lift_floor() - 1);
    if (dest != 0)
        serve(dest, rider);
    if (rider != NONE)
        building_figure(rider)->floor = lift_floor();
    follow_human();
}

// The building part of a loaded game's check: the lift and the six figures. Their step rules only
// move a figure on from the states the game itself leaves them in, so a saved game that holds any
// other value would leave the walk home at the day's end, or the lift, waiting for ever. Walkers
// may be left waiting at the lift by the day start (it empties the queue); only the human's
// figure, which the game waits for, must be in a phase that moves on.
#include "sim/save_game.h"

#include "game/building_figures.h"
#include "game/building_lift.h"
#include "runtime/seg.h"
#include "sim/records.h"

namespace {

constexpr i16 SCREEN_WIDTH = 320;
constexpr i16 LIFT_SPEED_MAX = 30;  // one floor's height per step at the most
constexpr i16 STEP_MAX = 8;

bool in_range(int v, int lo, int hi) { return v >= lo && v <= hi; }

bool queued(int figure)
{
    for (int k = 0; k < seg_i16(BUILDING_LIFT_QUEUE_COUNT); ++k)
        if (building_lift_queue_at(k) == figure)
            return true;
    return false;
}

// The pairs of action and lift phase the route machine moves on from.
bool phase_fits(const FigureRecord *f, int i)
{
    switch (f->substate) {
    case LIFT_PHASE_NONE:
        return f->action == FIGURE_IDLE || f->action == FIGURE_WALK || f->action == FIGURE_WAIT;
    case LIFT_PHASE_QUEUED:
        return (f->action == FIGURE_IDLE || f->action == FIGURE_WAIT || f->action == FIGURE_WALK) &&
               queued(i);
    case LIFT_PHASE_BOARDING:
        return f->action == FIGURE_BOARD || f->action == FIGURE_IDLE;
    case LIFT_PHASE_RIDING:
        return f->action == FIGURE_RIDE;
    case LIFT_PHASE_ALIGHTING:
        return f->action == FIGURE_ALIGHT || f->action == FIGURE_IDLE;
    default:
        return false;
    }
}

bool figure_valid(const FigureRecord *f)
{
    // A walking or standing figure moves only from the frames -1..2 of its walk.
    bool on_foot = f->action == FIGURE_IDLE || f->action == FIGURE_WALK;
    return in_range(f->floor, 1, FLOOR_COUNT) && in_range(f->target_floor, 1, FLOOR_COUNT) &&
           in_range(f->x, 0, SCREEN_WIDTH - 1) && in_range(f->target_x, 0, SCREEN_WIDTH - 1) &&
           in_range(f->exit_x, 0, SCREEN_WIDTH - 1) && in_range(f->number, 0, FIGURE_COUNT - 1) &&
           in_range(f->action, FIGURE_IDLE, FIGURE_WAIT) &&
           in_range(f->walk_state, FIGURE_ARRIVED, FIGURE_DOOR_CLOSES) &&
           in_range(f->target_door, FIGURE_LIFT_PANEL, FLOOR_OBJECTS - 1) &&
           in_range(f->door, 0, FLOOR_OBJECTS - 1) &&
           in_range(f->route_mode, ROUTE_ONE_FLOOR, ROUTE_STEERED) && in_range(f->step, 1, STEP_MAX) &&
           in_range(f->anim, -1, on_foot ? 2 : 7) &&
           in_range(f->substate, LIFT_PHASE_NONE, LIFT_PHASE_ALIGHTING) && in_range(f->door_phase, 0, 1);
}

}  // namespace

i32 save_building_valid()
{
    if (!in_range(game_var(GAME_VAR_LIFT_SPEED), 1, LIFT_SPEED_MAX))
        return 0;
    i16 count = seg_i16(BUILDING_LIFT_QUEUE_COUNT);
    if (!in_range(count, 0, FIGURE_COUNT))
        return 0;
    for (int k = 0; k < count; ++k)
        if (!in_range(building_lift_queue_at(k), 0, FIGURE_COUNT - 1))
            return 0;
    for (int i = 0; i < FIGURE_COUNT; ++i)
        if (!figure_valid(building_figure(i)))
            return 0;
    int human = seg_i16(HUMAN_PLAYER) - 1;
    return in_range(human, 0, PLAYER_COUNT - 1) && phase_fits(building_figure(human), human) ? 1 : 0;
}

// The building part of a loaded game's check: the lift and the six figures. Their step rules only
// move a figure on from the states the game itself leaves them in, so a saved game that holds any
// other value would leave the walk home at the day's end, or the lift, waiting for ever.
#include "sim/save_game.h"

#include "game/building_figures.h"
#include "game/building_lift.h"
#include "runtime/seg.h"
#include "sim/records.h"

namespace {

constexpr i16 SCREEN_WIDTH = 320;
constexpr i16 LIFT_SPEED_MAX = 30;  // one floor's height per step at the most
constexpr i16 STEP_MAX = 8;
constexpr int BOSS_DOOR = 2;

bool in_range(int v, int lo, int hi) { return v >= lo && v <= hi; }

bool queued(int figure)
{
    for (int k = 0; k < seg_i16(BUILDING_LIFT_QUEUE_COUNT); ++k)
        if (building_lift_queue_at(k) == figure)
            return true;
    return false;
}

// The pairs of action and lift phase the route machine moves on from. A figure in the cabin is
// on its way, or it would hold the lift for ever; the human, whom the day's end waits for, must
// also really be in the queue it waits in. Walkers may wait outside the queue: the day start
// empties it under them, and they only stand still.
bool phase_fits(const FigureRecord *f, int i, bool human)
{
    bool aboard = f->action == FIGURE_BOARD || f->action == FIGURE_RIDE || f->action == FIGURE_ALIGHT;
    bool on_way = f->walk_state == FIGURE_ON_WAY;
    // Only the human rides with the lift panel open; any other rider would never get out.
    if (f->target_door == FIGURE_LIFT_PANEL && !human)
        return false;
    switch (f->substate) {
    case LIFT_PHASE_NONE:
        return !aboard;
    case LIFT_PHASE_QUEUED:
        return !aboard && (!human || (on_way && queued(i)));
    case LIFT_PHASE_BOARDING:
        return (f->action == FIGURE_BOARD || f->action == FIGURE_IDLE) && on_way;
    case LIFT_PHASE_RIDING:
        return f->action == FIGURE_RIDE && on_way;
    case LIFT_PHASE_ALIGHTING:
        return (f->action == FIGURE_ALIGHT || f->action == FIGURE_IDLE) && on_way;
    default:
        return false;
    }
}

bool figure_valid(const FigureRecord *f)
{
    // A figure outside the cabin moves only from the frames -1..2 of its walk (a wait ends at
    // 2 within its step); the day's end sends even a waiting one walking.
    bool on_foot = f->action == FIGURE_IDLE || f->action == FIGURE_WALK || f->action == FIGURE_WAIT;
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

// Each day starts with the human's walk to door 2 of its office floor, the boss's room; a door
// there that is another player's would turn it away and leave the day waiting for ever.
bool boss_door_open_to(int player)
{
    const FloorRecord *r = floor_record(3 * player + 2);
    u8 room = r->room[BOSS_DOOR], owner = r->owner[BOSS_DOOR];
    return room < 1 || room > 5 || owner == 0 || owner == player;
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
    int human = human_player() - 1;
    if (!in_range(human, 0, PLAYER_COUNT - 1) || !boss_door_open_to(human + 1))
        return 0;
    for (int i = 0; i < FIGURE_COUNT; ++i)
        if (!figure_valid(building_figure(i)) || !phase_fits(building_figure(i), i, i == human))
            return 0;
    return 1;
}

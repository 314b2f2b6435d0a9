// The route machine: each step moves every figure one stage along its route: out of the door it
// stands in, along the floor, into the lift queue, aboard, out again, and in through its target
// door. Walkers pick new random doors whenever they have gone in.
#include "game/building_figures.h"

#include "game/building_lift.h"
#include "game/building_model.h"
#include "game/building_view.h"
#include "runtime/gfx_sheet.h"
#include "runtime/input_pointer.h"
#include "runtime/rand.h"
#include "runtime/seg.h"
#include "sim/finance.h"
#include "sim/records.h"

namespace {

// Advances each figure by a small state machine once per step. walk_state holds the outer stage,
// from leaving a door to arriving at the next, while action and substate track the walking and the
// lift ride inside FIGURE_ON_WAY. A stage starts its action and the next one waits until the
// action is FIGURE_IDLE again. The lift is shared through segment variables: a figure joins the
// queue, then boards when the lift's door is open and the boarding variable names it.
constexpr u8 KIND_NOTICE_BOARD = 6;
constexpr u8 KIND_PORTER_DESK = 10;
constexpr i16 DOOR_DRAW_OPEN = 1;
constexpr i16 DOOR_DRAW_CLOSED = 2;

bool slot_valid(i16 slot) { return slot >= 0 && slot < FLOOR_OBJECTS; }

// A door that opens: any object but the notice board and the porter's desk.
bool opens(i16 floor, i16 slot)
{
    // The range test also turns away target values that are no door slot, before the floor record
    // is indexed.
    if (!slot_valid(slot))
        return false;
    u8 kind = floor_record(floor)->kind[slot];
    return kind != KIND_NOTICE_BOARD && kind != KIND_PORTER_DESK;
}

void set_door(i16 floor, i16 slot, bool open)
{
    floor_record(floor)->door_open[slot] = open ? 1 : 0;
    building_draw_door(floor, slot, open ? DOOR_DRAW_OPEN : DOOR_DRAW_CLOSED);
}

// x where a figure stands in front of its target object on the target floor.
i16 door_x(const FigureRecord *f) { return (i16)(floor_record(f->target_floor)->x[f->target_door] + 4); }

// Walkers: a new floor and a random door on it to come out of, and a random target door.
bool start_walker_route(FigureRecord *f, int i)
{
    i16 m, target;
    if (f->route_mode == ROUTE_ONE_FLOOR) {
        m = (i16)(rand_range(11, (u16)i) + 1);
        target = m;
    } else {
        m = (i16)(rand_range(12, (u16)i) + 1);
        target = m;
        // Drawn again until the floors differ, so a walker of this kind always has to take the
        // lift.
        while (target == m)
            target = (i16)(rand_range(12, (u16)target) + 1);
    }
    i16 from = building_random_door(m, (u16)i);
    // Nothing has been stored yet, so the figure stays arrived and tries again at the next step.
    if (from < 0)
        return false;
    f->door = from;
    // The walker is placed straight at the new door, which need not be near the one it went in by.
    f->x = (i16)(floor_record(m)->x[from] + 4);
    f->floor = m;
    f->target_floor = target;
    f->target_door = building_random_door(target, (u16)i);
    return true;
}

// Stepping out of the door it stands in towards its target.
void leave_door(FigureRecord *f)
{
    // The lift test comes first: a door on another floor has an x too, but the figure must walk to
    // the lift before that x means anything.
    if (f->target_floor != f->floor || f->target_door == FIGURE_LIFT_PANEL)
        f->target_x = FIGURE_LIFT_X;
    else if (f->target_door == FIGURE_NO_DOOR)
        f->target_x = f->x;
    else
        f->target_x = door_x(f);
    if (opens(f->floor, f->door)) {
        set_door(f->floor, f->door, true);
        f->walk_state = FIGURE_DOOR_OPENS;
    } else {
        f->walk_state = FIGURE_ON_WAY;
    }
}

// The human may enter another player's rooms 1..5 only with the sweetheart's key.
bool refused_for_key(const FigureRecord *f, int i)
{
    if (i != building_human_figure())
        return false;
    const FloorRecord *r = floor_record(f->target_floor);
    u8 room = r->room[f->target_door];
    u8 owner = r->owner[f->target_door];
    i16 human = human_player();
    // Rooms without an owner and the human's own rooms are open to the human without the flag.
    if (room < 1 || room > 5 || owner == 0 || owner == human)
        return false;
    return game_flag(human, 0) == 0;
}

// At the target door: open it, wait for the opening to play, then go in.
void enter_door(FigureRecord *f, int i)
{
    // Runs twice per door: the first call opens it and waits, the second, once the figure is idle
    // again, closes it and marks the figure as arrived.
    if (f->door_phase == 0) {
        if (refused_for_key(f, i)) {
            game_var_set(GAME_VAR_MESSAGE_TEXT, TEXT_NO_KEY);
            // Clearing the target ends the attempt; otherwise the figure would try the same door
            // again at each step.
            f->target_door = FIGURE_NO_DOOR;
            return;
        }
        if (opens(f->target_floor, f->target_door))
            set_door(f->target_floor, f->target_door, true);
        f->door_phase = 1;
        f->action = FIGURE_WAIT;
        return;
    }
    if (opens(f->target_floor, f->target_door))
        set_door(f->target_floor, f->target_door, false);
    f->walk_state = FIGURE_ARRIVED;
    f->door_phase = 0;
    // The next route starts from this door, as leave_door reads it.
    f->door = f->target_door;
}

void check_lift(FigureRecord *f, int i)
{
    if (seg_i16(LIFT_DOOR) == LIFT_DOOR_OPEN && f->substate == LIFT_PHASE_QUEUED &&
        game_var(GAME_VAR_LIFT_BOARDING) == i) {
        f->action = FIGURE_BOARD;
        f->substate = LIFT_PHASE_BOARDING;
    }
}

void on_the_way(FigureRecord *f, int i)
{
    // Setting off again also resets door_phase, so a figure sent elsewhere while a door was
    // opening starts afresh at its next door.
    if (f->action == FIGURE_IDLE && f->x != f->target_x) {
        f->action = FIGURE_WALK;
        f->door_phase = 0;
    }
    if (f->action == FIGURE_IDLE && f->target_door == FIGURE_NO_DOOR && f->exit_x != 0 &&
        f->floor == f->target_floor) {
        f->target_x = f->exit_x;
        // Cleared on use so that the exit is walked to once; 0 means there is none.
        f->exit_x = 0;
        f->action = FIGURE_WALK;
        f->door_phase = 0;
    }
    if (f->action == FIGURE_WALK && f->x != f->target_x) {
        if (f->floor == seg_i16(LIFT_FLOOR))
            check_lift(f, i);
        return;
    }
    bool at_x = f->x == f->target_x;
    // Taken before the branches change the action, so at most one of them runs in a step.
    bool idle = f->action == FIGURE_IDLE;
    if (idle && f->substate == LIFT_PHASE_NONE && at_x &&
        (f->target_floor != f->floor || f->target_door == FIGURE_LIFT_PANEL)) {
        f->action = FIGURE_WAIT;
        building_lift_queue_add((i16)i);
        f->substate = LIFT_PHASE_QUEUED;
    } else if (idle && f->substate == LIFT_PHASE_BOARDING) {
        f->action = FIGURE_RIDE;
        f->substate = LIFT_PHASE_RIDING;
    } else if (idle && f->substate == LIFT_PHASE_ALIGHTING) {
        if (slot_valid(f->target_door)) {
            f->target_x = door_x(f);
            f->action = FIGURE_WALK;
        }
        // Entering a door requires LIFT_PHASE_NONE, so the ride has to be closed here even when
        // there is no door to walk to.
        f->substate = LIFT_PHASE_NONE;
    } else if (idle && at_x && f->floor == f->target_floor && f->substate == LIFT_PHASE_NONE) {
        if (f->target_door == FIGURE_NO_DOOR)
            f->anim = 0;
        else if (slot_valid(f->target_door))
            enter_door(f, i);
    }
    // A figure whose target is still the lift panel stays aboard, whichever floor the lift stops
    // at.
    if (f->action == FIGURE_RIDE && seg_i16(LIFT_FLOOR) == f->target_floor &&
        seg_i16(LIFT_DOOR) == LIFT_DOOR_OPEN && f->target_door != FIGURE_LIFT_PANEL) {
        f->action = FIGURE_ALIGHT;
        f->substate = LIFT_PHASE_ALIGHTING;
    }
    // A figure that joined the queue just above can board in this same step.
    check_lift(f, i);
}

void move_figure(FigureRecord *f, int i)
{
    // Figures 0 to 2 belong to players 1 to 3; the index test keeps the others from looking up a
    // player record.
    if (i <= 2 && player_record(i + 1)->out_of_game)
        return;
    if (f->walk_state == FIGURE_ARRIVED) {
        if (f->route_mode == ROUTE_STEERED) {
            // A steered figure stays inside until its target or exit_x changes, while walkers
            // choose a new route by themselves.
            if (f->x == f->target_x && f->floor == f->target_floor && f->exit_x == 0)
                return;
        } else if (!start_walker_route(f, i)) {
            return;
        }
        leave_door(f);
    } else if (f->walk_state == FIGURE_DOOR_OPENS) {
        // The door stays open for a whole step: it opens in the first, this runs in the second,
        // and in the third it closes and the figure sets off.
        f->walk_state = FIGURE_DOOR_CLOSES;
    } else if (f->walk_state == FIGURE_DOOR_CLOSES) {
        if (opens(f->floor, f->door))
            set_door(f->floor, f->door, false);
        f->walk_state = FIGURE_ON_WAY;
    }
    // Tested separately, so a figure that has just come on its way moves in the same step.
    if (f->walk_state == FIGURE_ON_WAY)
        on_the_way(f, i);
}

}  // namespace

// Records lie 30 bytes apart, so figure 2 starts at offset 60. The index is not checked, and
// changes through the pointer alter the shared record.
FigureRecord *building_figure(int i) { return seg_at<FigureRecord>(BUILDING_FIGURES + 30u * (u32)i); }

i16 building_human_figure() { return seg_i16(BUILDING_HUMAN_FIGURE); }

void building_move_figures()
{
    for (int i = 0; i < FIGURE_COUNT; ++i)
        move_figure(building_figure(i), i);
}

u16 building_figure_entry_offset(i16 frame, i16 figure)
{
    // Each figure number has ten frames of 8 bytes: frame 3 of number 2 gives 23 * 8 - 6 = 178.
    // Frame 1 of number 0 gives 2, while frame 0 there would wrap below zero.
    return (u16)((frame + 10 * building_figure(figure)->number) * 8 - 6);
}

void building_load_figure_banks()
{
    int human = building_human_figure();
    for (i16 bank = 0; bank < 3; ++bank) {
        i32 n = RES_FIGURE_BANK_1 + bank;
        // Only the human's bank is swapped, and only while that figure's step is 2, so the banks
        // must be loaded again when step changes.
        if (bank == human && building_figure(human)->step == 2)
            n = 24;
        gfx_load_figure_bank(n, bank);
    }
    gfx_load_figure_bank(20, 3);
    gfx_load_figure_bank(21, 4);
    i16 kind = game_var(GAME_VAR_EVENT_KIND);
    // Bank 5 depends on the current event; for other kinds it is not loaded here.
    if (kind == 1 || kind == 2)
        gfx_load_figure_bank(23, 5);
    else if (kind == 3 || kind == 4)
        gfx_load_figure_bank(22, 5);
}

void building_apply_pointer_motion()
{
    if (building_figure(building_human_figure())->action == FIGURE_ACTION_POINTER_HELD)
        return;
    input_apply_pointer_motion();
}

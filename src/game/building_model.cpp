// One simulation step of the building, the door lookups of the floors, and the record of recent
// steps with their time stamps for the in-between frames.
#include "game/building_model.h"

#include "game/building_figures.h"
#include "game/building_lift.h"
#include "game/building_sign.h"
#include "game/building_view.h"
#include "game/building_view_figures.h"
#include "game/room_manager.h"
#include "runtime/clock.h"
#include "runtime/input.h"
#include "runtime/rand.h"
#include "runtime/seg.h"
#include "runtime/timer.h"
#include "shell/host.h"
#include "shell/host_log.h"
#include "sim/records.h"

namespace {

constexpr int DOOR_SLOTS = 4;  // doors stand in the leading slots 0..3

struct History {
    BuildingStepEntry entries[BUILDING_HISTORY_SIZE] = {};
    int count = 0;
    int framelog = -1;  // -1 until QUENBO_FRAMELOG is looked at
};
History history;

bool is_door_kind(u8 kind) { return kind >= 1 && kind <= 3; }

// Stamps close to the nominal step time are pulled one eighth of the way towards the real time,
// so the in-between frames see an even beat; a late step is stamped when it really ran.
void push_history(i16 scroll, i16 cabin_y)
{
    i64 n = (i64)timer_now_us();
    i64 s = (i64)timer_ticks_to_us((u32)clock_step_ticks());
    i64 stamp = n;
    if (history.count > 0) {
        i64 due = (i64)history.entries[0].stamp + s;
        if (history.framelog < 0)
            history.framelog = host_env_present("QUENBO_FRAMELOG") ? 1 : 0;
        if (history.framelog)
            host_log("S %lld", (long long)(n - due));
        i64 late = n - due;
        if (late <= s / 2 && late >= -(s / 2))
            stamp = due + late / 8;
    }
    for (int k = BUILDING_HISTORY_SIZE - 1; k > 0; --k)
        history.entries[k] = history.entries[k - 1];
    history.entries[0] = BuildingStepEntry{scroll, cabin_y, (u64)stamp};
    if (history.count < BUILDING_HISTORY_SIZE)
        history.count += 1;
}

}  // namespace

i16 building_count_doors(i16 floor)
{
    const FloorRecord *r = floor_record(floor);
    i16 n = 0;
    while (n < FLOOR_OBJECTS && is_door_kind(r->kind[n]))
        ++n;
    return n;
}

i16 building_find_door(i16 floor, i16 *slot, i16 excluded)
{
    const FloorRecord *r = floor_record(floor);
    i16 s = *slot;
    if (s < 0 || s >= FLOOR_OBJECTS)
        s = DOOR_SLOTS - 1;
    // The game wraps for ever on a floor without a door; one cycle over the slots is enough.
    int visits = s >= DOOR_SLOTS ? s + 1 : DOOR_SLOTS;
    for (int v = 0; v < visits; ++v) {
        if (is_door_kind(r->kind[s]) && s != excluded) {
            *slot = s;
            return s;
        }
        s = (i16)(s == 0 ? DOOR_SLOTS - 1 : s - 1);
    }
    *slot = -1;
    return -1;
}

i16 building_random_door(i16 floor, u16 salt)
{
    i16 doors = building_count_doors(floor);
    // A floor without leading doors gets no draw: chance is never asked for a number of 0.
    if (doors == 0)
        return -1;
    i16 slot = (i16)(rand_range(doors, salt) - 1);
    return building_find_door(floor, &slot, -1);
}

i16 building_step(i16 a)
{
    if (seg_i16(GAME_SIM_HOLD) == 2)
        return a;
    bool shown = room_current() == ROOM_BUILDING;
    // In the building the pointer is read between the large pieces of work, so it stays live.
    auto poll = [shown]() {
        if (shown)
            input_poll_mouse();
    };
    poll();
    building_move_lift();
    poll();
    building_move_figures();
    if (shown) {
        poll();
        building_draw_floors(view_scroll());
        poll();
        building_draw_side_panels();
        poll();
        building_blit_view();
        poll();
    }
    building_animate_figures();
    if (shown) {
        poll();
        building_draw_overlays();
        poll();
        building_draw_tenants();
    }
    push_history(view_scroll(), building_cabin_y());
    return building_cabin_y();
}

const BuildingStepEntry *building_step_history(int *count)
{
    *count = history.count;
    return history.entries;
}

void building_forget_state() { history = History{}; }

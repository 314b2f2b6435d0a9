// The check at every door: the event room's phases, a studio where a screenplay is being
// written, a room someone stands in already (where the human catches a rival in its own rooms
// for a reward), another player's boss, the empty room and the haunted rooms of dismissed players.
#include "sim/event.h"

#include "game/building_figures.h"
#include "runtime/game_vars.h"
#include "runtime/image_fields.h"
#include "runtime/seg.h"
#include "sim/finance.h"
#include "sim/records.h"
#include "ui/ui_status.h"

#include <cstddef>

namespace {

constexpr i16 EVENT_ROOM_TEXTS[5] = {0, 304, 305, 306, 311};
constexpr i16 TEXT_STUDIO_WRITING = 244;
constexpr i16 TEXT_SOMEONE_THERE = 299;
constexpr i16 TEXT_YOU_SURPRISED = 302;
constexpr i16 TEXT_ROOM_EMPTY = 303;
constexpr i16 TEXT_HAUNTED = 73;
constexpr i16 REFUSED_SILENTLY = 1;
constexpr i16 TEST_OCCUPIED = 1;
constexpr i16 TEST_CLOSED = 2;
constexpr i32 CATCH_REWARD_MAX = 200000;

u8 door_byte(i16 floor, size_t column, i16 door) { return floor_column_byte(floor, (u32)column, door); }

u32 catch_reward(int i) { return CATCH_REWARDS + 4u * (u32)i; }

// Figure i stands inside the room behind (floor, door): a steered figure at rest there whose
// player, if it has one, is still in the game.
bool occupies(int i, i16 floor, i16 door)
{
    const FigureRecord *f = building_figure(i);
    if (f->route_mode != ROUTE_STEERED || f->walk_state != FIGURE_ARRIVED)
        return false;
    if (f->target_floor != floor || f->target_door != door)
        return false;
    return i > 2 || player_record(i + 1)->out_of_game == 0;
}

// The human caught figure i in its own room: the reward is paid, shown, and doubles for the next
// catch, up to its ceiling.
void pay_catch(int i)
{
    i32 reward = seg_i32(catch_reward(i));
    game_var_set(GAME_VAR_MESSAGE_PLAYER, (i16)(i + 1));
    seg_set_i32(CATCH_REWARD_SHOWN, reward);
    PlayerRecord *h = player_record(human_player());
    h->money = (i32)((u32)h->money + (u32)reward);
    finance_add_statistic(STAT_SUNDRY_INCOME, reward);
    ui_show_money();
    seg_set_i32(catch_reward(i), reward > CATCH_REWARD_MAX / 2 ? CATCH_REWARD_MAX : reward * 2);
}

}  // namespace

i16 event_check_room_entry(i16 a, i16 mode)
{
    const FigureRecord *me = building_figure(a);
    i16 floor = me->floor, door = me->target_door;
    i16 state = game_var(GAME_VAR_EVENT_ROOM);
    if (mode == 0 && state >= 1 && state <= 4 && door == game_var(GAME_VAR_MARKER_OBJECT) &&
        floor == game_var(GAME_VAR_MARKER_FLOOR))
        return EVENT_ROOM_TEXTS[state];
    u8 r = door_byte(floor, offsetof(FloorRecord, rent_index), door);
    if (r >= 1 && r <= STUDIO_COUNT && studio_record(r)->busy)
        return mode == 0 ? TEXT_STUDIO_WRITING : TEST_CLOSED;
    u8 owner = door_byte(floor, offsetof(FloorRecord, owner), door);
    i16 result = 0;
    for (int i = 0; i < FIGURE_COUNT; ++i) {
        if (i == a || !occupies(i, floor, door))
            continue;
        if (mode == 1)
            return TEST_OCCUPIED;
        if (owner != a + 1) {
            result = TEXT_SOMEONE_THERE;
            continue;
        }
        result = TEXT_YOU_SURPRISED;
        if (a == building_human_figure())
            pay_catch(i);
    }
    if (result != 0)
        return result;
    u8 room = door_byte(floor, offsetof(FloorRecord, room), door);
    if (mode == 0 && room == ROOM_BOSS && owner != a + 1)
        return REFUSED_SILENTLY;
    if (room == ROOM_FREE_STUDIO)
        return mode == 0 ? TEXT_ROOM_EMPTY : TEST_CLOSED;
    if (owner >= 1 && owner <= PLAYER_COUNT && player_record(owner)->out_of_game)
        return mode == 0 ? TEXT_HAUNTED : TEST_CLOSED;
    return 0;
}

// The step plan and the walk of a rival's figure: which room each step visits, which steps are
// skipped, the door search, and the arrival rule with its wait and the fine.
#include "sim/rival.h"

#include "game/building_figures.h"
#include "game/room_manager.h"
#include "runtime/clock.h"
#include "runtime/rand.h"
#include "game/game_pending.h"
#include "sim/event.h"
#include "sim/finance.h"
#include "sim/records.h"
#include "sim/rival_deals.h"
#include "ui/ui_status.h"

#include <cstddef>
#include <cstdlib>

namespace {

constexpr i32 PRESENTS_POT_MIN = 29999;
constexpr i16 AFFECTION_TO_VISIT = 19;
constexpr u8 VISIT_COUNTER_WRAP = 10;
constexpr i16 EVENT_NONE = 0;
constexpr i16 EVENT_NO_SABOTAGE = 4;
constexpr u16 SALT_PORTER = 1;

// The rooms a visit to another player walks to, by visit counter / 3.
constexpr i16 VISIT_ROOMS[3] = {ROOM_NEWS_STUDIO, ROOM_OFFICE, ROOM_ARCHIVE};

// The first step from `step` on that the skip rules keep.
int skip_steps(int step, int ai, int p, i16 code)
{
    if (step == STEP_STUDIO && (code < 1 || code > 6))
        step = STEP_POLISH;
    if (step == STEP_POLISH && game_var(GAME_VAR_DIFFICULTY) == 1)
        step = STEP_BUY_PRESENT;
    if (step == STEP_BUY_PRESENT && rival_budget(p)->pots[RIVAL_POT_PRESENTS] <= PRESENTS_POT_MIN)
        step = STEP_GIVE_PRESENT;
    if (step == STEP_GIVE_PRESENT && seg_u8(RIVAL_PRESENT + (u32)ai) == 0)
        step = STEP_SABOTAGE;
    if (step == STEP_SABOTAGE) {
        i16 kind = game_var(GAME_VAR_EVENT_KIND);
        if (kind == EVENT_NONE || kind == EVENT_NO_SABOTAGE || game_var(GAME_VAR_MARKER_FLOOR) != 0)
            step = STEP_PORTER;
    }
    if (step == STEP_PORTER && rand_range(10, SALT_PORTER) != 1)
        step = STEP_OFFICE;
    return step;
}

// Steps 5 and 6: on every third pass, with enough affection, a room of the visited player.
void visit(int ai, int p, int step)
{
    u32 at = RIVAL_VISIT_COUNTER + 2u * (u32)ai + (step == STEP_VISIT_HUMAN ? 0u : 1u);
    u8 c = seg_u8(at);
    int target = step == STEP_VISIT_HUMAN ? human_player() : rival_player(1 - ai);
    if (c % 3 == 0 && player_record(p)->affection > AFFECTION_TO_VISIT && c / 3 < 3)
        rival_ai_go_to(p, VISIT_ROOMS[c / 3], target, 0);
    seg_set_u8(at, c >= VISIT_COUNTER_WRAP ? 0 : (u8)(c + 1));
}

void send(int ai, int p, int step, i16 code)
{
    switch (step) {
    case STEP_OFFICE:
    case STEP_TRANSMITTERS:
    case STEP_POLISH: rival_ai_go_to(p, ROOM_OFFICE, p, 0); break;
    case STEP_AD_AGENCY: rival_ai_go_to(p, ROOM_AD_AGENCY, 0, 0); break;
    case STEP_FILM_AGENCY: rival_ai_go_to(p, ROOM_FILM_AGENCY, 0, 0); break;
    case STEP_NEWS: rival_ai_go_to(p, ROOM_NEWS_STUDIO, p, 0); break;
    case STEP_VISIT_HUMAN:
    case STEP_VISIT_RIVAL: visit(ai, p, step); break;
    case STEP_STUDIO:
        if (code == 1)
            rival_ai_go_to(p, ROOM_ESTATE_AGENT, 0, 0);
        else if (code == 2 || code == 3)
            rival_ai_go_to(p, ROOM_SCRIPT_AGENCY, 0, 0);
        else if (code == 4)
            rival_ai_go_to(p, ROOM_OFFICE, p, 0);
        else if (code == 5)
            rival_ai_go_to(p, ROOM_SUPERMARKET, 0, 0);
        else if (code == 6)
            rival_ai_go_to(p, ROOM_STUDIO, p, seg_u8(RIVAL_STUDIO_PLAN + 3u * (u32)p));
        break;
    case STEP_BUY_PRESENT: rival_ai_go_to(p, ROOM_SUPERMARKET, 0, 0); break;
    case STEP_GIVE_PRESENT: rival_ai_go_to(p, ROOM_SWEETHEART, 0, 0); break;
    case STEP_SABOTAGE: rival_ai_go_to(p, ROOM_NOTICE_BOARD, 0, 0); break;
    case STEP_PORTER: rival_ai_go_to(p, ROOM_PORTER, 0, 0); break;
    default: break;
    }
}

// The human met at a door of the rival: the fine, the message and the walk out of its rooms.
void surprise(int p)
{
    game_var_set(GAME_VAR_MESSAGE_PLAYER, (i16)p);
    game_var_set(GAME_VAR_MESSAGE_TEXT, TEXT_SURPRISED);
    i32 fine = seg_i32(RIVAL_FINE);
    seg_set_i32(MESSAGE_AMOUNT, fine);
    PlayerRecord *h = player_record(human_player());
    h->money = (i32)((u32)h->money - (u32)fine);
    finance_add_statistic(STAT_REPAIRS, fine);
    ui_show_money();
    i64 doubled = 2 * (i64)fine;
    seg_set_i32(RIVAL_FINE, (i32)(doubled < RIVAL_FINE_MAX ? doubled : RIVAL_FINE_MAX));
    seg_set_i16(RIVAL_FINE_BUSY, 1);
    // An Escape that changes nothing (a room whose handler is not built) ends the walk out.
    while (room_current() != ROOM_BUILDING) {
        i16 room = room_current();
        u16 sub = room_substate();
        room_back();
        if (room_current() == room && room_substate() == sub)
            break;
    }
    seg_set_i16(RIVAL_FINE_BUSY, 0);
}

// The other player figures standing at the rival's door: 1 when the rival gives up its step.
bool meet(int p, const FigureRecord *f)
{
    bool gave_up = false;
    for (int q = 1; q <= PLAYER_COUNT; ++q) {
        const FigureRecord *g = building_figure(q - 1);
        if (q == p || g->walk_state != FIGURE_ARRIVED || g->target_door != f->target_door ||
            g->target_floor != f->target_floor)
            continue;
        // Only a real door has an owner to be fined in.
        bool door = f->target_door >= 0 && f->target_door < FLOOR_OBJECTS;
        if (q == human_player() && door &&
            floor_column_byte(f->target_floor, offsetof(FloorRecord, owner), f->target_door) == p)
            surprise(p);
        else
            gave_up = true;
    }
    return gave_up;
}

}  // namespace

int rival_index_of(int p)
{
    if (rival_player(0) == p)
        return 0;
    return rival_player(1) == p ? 1 : -1;
}

void rival_ai_next_step()
{
    int ai = rival_current();
    int p = rival_player(ai);
    u32 at = RIVAL_STEP + (u32)ai;
    int step = (i8)seg_u8(at);
    i16 code = 0;
    if (step >= STEP_PORTER) {
        step = STEP_OFFICE;
    } else {
        code = rival_studio_plan(p);
        step = skip_steps(step + 1, ai, p, code);
    }
    seg_set_u8(at, (u8)step);
    seg_set_u8(RIVAL_ARRIVED + (u32)ai, 0);
    send(ai, p, step, code);
    rival_set_substate(ai, 0);
    rival_set_counter(ai, 0);
}

int rival_locate_room(int room, int owner, int rent_index, i16 *floor, i16 *door)
{
    int found = 0;
    for (int fl = 1; fl <= FLOOR_COUNT; ++fl) {
        const FloorRecord *r = floor_record(fl);
        for (int d = 0; d < 4; ++d) {
            if (r->room[d] != room || (owner != 0 && r->owner[d] != owner) ||
                (rent_index != 0 && r->rent_index[d] != rent_index))
                continue;
            *floor = (i16)fl;
            *door = (i16)d;
            found = 1;
        }
    }
    return found;
}

void rival_ai_go_to(int p, int room, int owner, int rent_index)
{
    FigureRecord *f = building_figure(p - 1);
    i16 floor = f->target_floor, door = f->target_door;
    // No door carries the room: the figure keeps its target and waits there again.
    if (!rival_locate_room(room, owner, rent_index, &floor, &door))
        return;
    if (floor == f->target_floor && door == f->target_door) {
        int ai = rival_index_of(p);
        if (ai >= 0)
            seg_set_u8(RIVAL_ARRIVED + (u32)ai, 1);
        return;
    }
    f->target_floor = floor;
    f->door = f->target_door;
    f->target_door = door;
    f->target_x = f->floor == floor ? (i16)(floor_record(floor)->x[door] + 8) : FIGURE_LIFT_X;
}

i16 rival_ai_arrived()
{
    int ai = rival_current();
    int p = rival_player(ai);
    const FigureRecord *f = building_figure(p - 1);
    i16 now = seg_i16(GAME_SECONDS);
    u32 stamp_at = RIVAL_WAIT_STAMP + 2u * (u32)ai;
    bool at_door = seg_i16(RIVAL_FINE_BUSY) == 0 && f->walk_state == FIGURE_ARRIVED &&
                   f->floor == f->target_floor && f->x == f->target_x;
    if (!at_door && seg_i16(stamp_at) == 0)
        return 0;
    // Mended: meeting two figures costs the step once, not once per figure.
    if (meet(p, f)) {
        rival_ai_next_step();
        return 0;
    }
    if (event_check_room_entry((i16)(p - 1), 0) != 0) {
        rival_ai_next_step();
        return 0;
    }
    if (seg_u8(RIVAL_ARRIVED + (u32)ai) == 1)
        return 1;
    if (seg_i16(stamp_at) == 0)
        seg_set_i16(stamp_at, now);
    if (std::abs((int)now - (int)seg_i16(stamp_at)) < RIVAL_WAIT_SECONDS)
        return 0;
    seg_set_i16(stamp_at, 0);
    seg_set_u8(RIVAL_ARRIVED + (u32)ai, 1);
    return 1;
}

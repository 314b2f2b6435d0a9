// The day's building event: which visitor comes (a faction's bomb, the bailiff or the watchdog),
// and the actor's walk: start, the way to the room found through the notice board, waiting at
// an occupied door, the stay inside, the consequences and the way out; and the bomb's fuse.
#include "sim/event.h"

#include "game/building_figures.h"
#include "runtime/clock.h"
#include "runtime/game_vars.h"
#include "runtime/image_fields.h"
#include "runtime/rand.h"
#include "runtime/seg.h"
#include "sim/day.h"
#include "sim/news.h"
#include "sim/records.h"

#include <cstddef>

namespace {

constexpr i32 BAILIFF_DEBT = -100000;
constexpr i16 STATE_OFF = 0;
constexpr i16 STATE_AVAILABLE = 1;
constexpr i16 STATE_CHOSEN = 2;
constexpr i16 STATE_WALKING_IN = 3;
constexpr i16 STATE_INSIDE = 4;
constexpr i16 STATE_CONSEQUENCES = 33;
constexpr i16 STATE_WALKING_OUT = 34;
constexpr i16 STATE_WAITING = 1000;     // + the door it waits at
constexpr i16 STREET_X = 72;
constexpr i16 FUSE_EXPLODES = 100;
constexpr i16 FUSE_EXPLODED = 1000;
constexpr i16 FUSE_REPAIRED = 1050;
constexpr i16 NEWS_FACTION_THREAT = 166;
constexpr i16 NEWS_PARAMETER_LIST = 16;
constexpr i16 ROOM_SEAT_A = 19;
constexpr i16 ROOM_SEAT_B = 18;
constexpr i16 ROOM_FILM_AGENCY = 8;
constexpr i16 START_SCROLL_MIN = 30;
constexpr i16 START_AT_ONCE_SLOT = 5;   // from 23:00 the actor starts at once
constexpr i32 START_CHANCE = 162000;    // one in this / game_speed per step

// The game_vars word holding the state of event kind k, or -1.
int state_word(i16 kind)
{
    switch (kind) {
    case EVENT_FACTION_A: return GAME_VAR_FACTION_A;
    case EVENT_FACTION_B: return GAME_VAR_FACTION_B;
    case EVENT_BAILIFF: return GAME_VAR_BAILIFF;
    case EVENT_WATCHDOG: return GAME_VAR_WATCHDOG;
    default: return -1;
    }
}

FigureRecord *actor() { return building_figure(EVENT_FIGURE); }

// The actor waits at the street door, at rest.
void place_actor()
{
    FigureRecord *f = actor();
    f->x = STREET_X;
    f->floor = 1;
    f->target_x = STREET_X;
    f->target_floor = 1;
    f->route_mode = ROUTE_STEERED;
    f->exit_x = 0;
    f->target_door = FIGURE_NO_DOOR;
    f->action = FIGURE_IDLE;
    f->walk_state = FIGURE_ARRIVED;
}

bool target_is_player()
{
    i16 t = game_var(GAME_VAR_WATCHDOG_PLAYER);
    return t >= 1 && t <= PLAYER_COUNT;
}

// The room the event goes to, and its owner (0: any owner).
void event_target(i16 kind, i16 *room, i16 *owner)
{
    i16 target = game_var(GAME_VAR_WATCHDOG_PLAYER);
    *owner = target_is_player() ? target : 0;
    switch (kind) {
    case EVENT_FACTION_A: *room = ROOM_SEAT_A; *owner = 0; break;
    case EVENT_FACTION_B: *room = ROOM_SEAT_B; *owner = 0; break;
    case EVENT_BAILIFF: *room = *owner != 0 ? ROOM_OFFICE : ROOM_FILM_AGENCY; break;
    default: *room = ROOM_ARCHIVE; break;
    }
}

// Sends the actor to the room's door as the notice board shows it: the floor of the row where
// its sign hangs and the door at the sign's place among the row's signs. The last match wins.
void start_walk(i16 kind)
{
    i16 room, owner;
    event_target(kind, &room, &owner);
    FigureRecord *f = actor();
    for (int row = 1; row <= FLOOR_COUNT; ++row) {
        const BoardRow *b = board_row(row);
        i16 position = 0;
        for (int c = 0; c < 4; ++c) {
            u8 floor = b->sign[c][0], door = b->sign[c][1];
            if (floor == 0)
                continue;
            u8 r = floor_column_byte(floor, offsetof(FloorRecord, room), door);
            u8 o = floor_column_byte(floor, offsetof(FloorRecord, owner), door);
            bool match = r == room && (owner == 0 || o == owner);
            if (match) {
                f->target_floor = (i16)row;
                f->target_door = position;
                f->target_x = FIGURE_LIFT_X;
                f->substate = LIFT_PHASE_NONE;
                f->walk_state = FIGURE_ON_WAY;
            }
            ++position;
        }
    }
}

bool may_start(i16 kind)
{
    if (seg_i16(GAME_HOUR) == 17)
        return false;
    if (room_current() == ROOM_BUILDING && view_scroll() <= START_SCROLL_MIN)
        return false;
    if (clock_hour_slot() > START_AT_ONCE_SLOT || kind == EVENT_WATCHDOG)
        return true;
    // A speed of 0 comes only from an altered file; it counts as the slowest chance.
    i16 speed = seg_i16(GAME_SPEED) > 0 ? seg_i16(GAME_SPEED) : 1;
    return rand_range((i16)(START_CHANCE / speed), 1) == 1;
}

// The actor's way out: to the lift and along the ground floor to the street door.
void walk_out()
{
    FigureRecord *f = actor();
    game_var_set(GAME_VAR_MARKER_OBJECT, f->door);
    game_var_set(GAME_VAR_MARKER_FLOOR, f->floor);
    i16 kind = game_var(GAME_VAR_EVENT_KIND);
    if (kind == EVENT_FACTION_A || kind == EVENT_FACTION_B) {
        game_var_set(GAME_VAR_EVENT_MARKER, 1);
        game_var_set(GAME_VAR_EVENT_ROOM, 1);
    } else {
        event_apply_consequences();
    }
    f->target_x = FIGURE_LIFT_X;
    f->target_floor = 1;
    f->target_door = FIGURE_NO_DOOR;
    f->exit_x = STREET_X;
}

// Back at the street door: the visitor's kind may come again; a faction whose seat was
// destroyed never does.
bool walked_out(i16 kind)
{
    FigureRecord *f = actor();
    if (f->x != f->target_x || f->floor != f->target_floor || f->exit_x != 0 ||
        f->action != FIGURE_IDLE || f->substate != LIFT_PHASE_NONE)
        return false;
    f->walk_state = FIGURE_ARRIVED;
    if (kind == EVENT_FACTION_A || kind == EVENT_FACTION_B)
        game_var_set(state_word(kind), STATE_AVAILABLE);
    else
        game_var_set(GAME_VAR_BAILIFF, STATE_AVAILABLE);
    i16 clears = game_var(GAME_VAR_EVENT_CLEARS);
    if (clears == GAME_VAR_FACTION_A || clears == GAME_VAR_FACTION_B)
        game_var_set(clears, STATE_OFF);
    return true;
}

void run_fuse()
{
    i16 fuse = game_var(GAME_VAR_EVENT_MARKER);
    if (fuse == 0)
        return;
    fuse = (i16)(fuse + 1);
    game_var_set(GAME_VAR_EVENT_MARKER, fuse);
    if (fuse == FUSE_EXPLODES) {
        event_apply_consequences();
        game_var_set(GAME_VAR_EVENT_MARKER, FUSE_EXPLODED);
        game_var_set(GAME_VAR_EVENT_ROOM, 2);
    } else if (fuse >= FUSE_REPAIRED) {
        game_var_set(GAME_VAR_EVENT_MARKER, 0);
        game_var_set(GAME_VAR_EVENT_ROOM, 3);
    }
}

}  // namespace

void event_choose_daily()
{
    game_var_set(GAME_VAR_WATCHDOG_PLAYER, EVENT_NO_PLAYER);
    i16 human = human_player();
    i16 kind = 0;
    if (player_record(human)->money < BAILIFF_DEBT) {
        game_var_set(GAME_VAR_WATCHDOG_PLAYER, human);
        if (game_var(GAME_VAR_BAILIFF) != 0)
            kind = EVENT_BAILIFF;
    } else if (seg_i16(GAME_DAY) == 1 || seg_i16(GAME_DAY) == 2) {
        kind = EVENT_WATCHDOG;
    } else {
        i16 d = rand_range(9, 1);
        if (d <= 6) {
            kind = EVENT_WATCHDOG;
        } else if (d <= 8) {
            i16 faction = (i16)(d - 6);
            if (game_var(state_word(faction)) != 0) {
                kind = faction;
                news_log_add(NEWS_FACTION_THREAT, NEWS_PARAMETER_LIST, kind);
            } else {
                kind = EVENT_WATCHDOG;
            }
        } else if (game_var(GAME_VAR_BAILIFF) != 0) {
            kind = EVENT_BAILIFF;
        }
    }
    if (kind == 0)
        return;
    game_var_set(GAME_VAR_EVENT_KIND, kind);
    game_var_set(state_word(kind), kind == EVENT_WATCHDOG ? STATE_AVAILABLE : STATE_CHOSEN);
    place_actor();
    game_var_set(GAME_VAR_MARKER_OBJECT, 0);
    game_var_set(GAME_VAR_MARKER_FLOOR, 0);
    if (kind != EVENT_WATCHDOG)
        game_var_set(GAME_VAR_WATCHDOG, 0);
}

void event_step_actor()
{
    i16 kind = game_var(GAME_VAR_EVENT_KIND);
    int word = state_word(kind);
    if (word < 0)
        return;
    i16 s = game_var(word);
    if (s == STATE_OFF)
        return;
    FigureRecord *f = actor();
    if (s == STATE_CHOSEN) {
        if (may_start(kind)) {
            game_var_set(word, STATE_WALKING_IN);
            start_walk(kind);
        }
    } else if (s == STATE_WALKING_IN) {
        if (f->walk_state == FIGURE_ARRIVED) {
            if (event_check_room_entry(EVENT_FIGURE, 1) == 1) {
                game_var_set(word, (i16)(STATE_WAITING + f->target_door));
                f->walk_state = FIGURE_DOOR_OPENS;
                f->target_door = FIGURE_NO_DOOR;
            } else {
                game_var_set(word, STATE_INSIDE);
            }
        }
    } else if (s >= STATE_WAITING) {
        f->target_door = (i16)(s - STATE_WAITING);
        if (event_check_room_entry(EVENT_FIGURE, 1) == 1)
            f->target_door = FIGURE_NO_DOOR;
        else
            game_var_set(word, STATE_WALKING_IN);
    } else if (s >= STATE_INSIDE && s < STATE_CONSEQUENCES) {
        game_var_set(word, (i16)(s + 1));
    } else if (s == STATE_CONSEQUENCES) {
        walk_out();
        game_var_set(word, STATE_WALKING_OUT);
    } else if (s == STATE_WALKING_OUT) {
        walked_out(kind);
    }
    run_fuse();
}

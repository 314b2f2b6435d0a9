// A rival at the notice board while a building event is under way: it swaps the sign of the
// event's door with the sign of a door of its choice (mostly one of the human's rooms), so the
// event's visitor, who follows the signs, walks to that door instead.
#include "sim/rival_deals.h"

#include "runtime/game_vars.h"
#include "runtime/image_fields.h"
#include "runtime/rand.h"
#include "sim/records.h"
#include "sim/studio.h"

#include <cstddef>

namespace {

constexpr int TENANT_TRIES = 20;
constexpr u16 SALT_SABOTAGE = 1;
constexpr i16 EVENT_FACTION_A = 1;
constexpr i16 EVENT_FACTION_B = 2;
constexpr i16 EVENT_BAILIFF = 3;
constexpr i16 EVENT_WATCHDOG = 4;
constexpr int ROOM_FACTION_A = 19;
constexpr int ROOM_FACTION_B = 18;
constexpr i16 OWNER_LAST = 3;

// The column of row f holding the sign of rank `rank` among the row's non-empty signs, or -1.
int column_of_rank(int f, int rank)
{
    if (f < 1 || f > FLOOR_COUNT)
        return -1;
    const BoardRow *r = board_row(f);
    int n = 0;
    for (int c = 0; c < 4; ++c) {
        if (r->sign[c][0] == 0)
            continue;
        if (n++ == rank)
            return c;
    }
    return -1;
}

// The door of the human that receives the event: 1 with the outputs set, 0 when none is found.
int choose_target(i16 *floor, i16 *door)
{
    int h = human_player();
    int r = rand_range(10, SALT_SABOTAGE);
    if (r <= 5) {
        for (int n = 0; n < TENANT_TRIES; ++n)
            if (rival_locate_room(rand_range(9, SALT_SABOTAGE) + 15, 0, 0, floor, door))
                return 1;
        return 0;
    }
    if (r <= 7)
        return rival_locate_room(ROOM_ARCHIVE, h, 0, floor, door);
    if (r == 10)
        return rival_locate_room(ROOM_NEWS_STUDIO, h, 0, floor, door);
    // A studio of the human that holds a screenplay, else any of the human's studios.
    for (int pass = 0; pass < 2; ++pass) {
        int found = 0;
        for (int s = 1; s <= STUDIO_COUNT; ++s) {
            const StudioRecord *st = studio_record(s);
            if (st->renter == h && (pass == 1 || st->script != 0))
                found = rival_locate_room(ROOM_STUDIO, h, s, floor, door) || found;
        }
        if (found)
            return 1;
    }
    return 0;
}

}  // namespace

void rival_sabotage_door(i16 *row, i16 *position)
{
    i16 kind = game_var(GAME_VAR_EVENT_KIND), who = game_var(GAME_VAR_WATCHDOG_PLAYER);
    int room = 0, owner = 0;
    if (kind == EVENT_FACTION_A) {
        room = ROOM_FACTION_A;
    } else if (kind == EVENT_FACTION_B) {
        room = ROOM_FACTION_B;
    } else if (kind == EVENT_BAILIFF) {
        room = who >= 0 && who <= OWNER_LAST ? ROOM_OFFICE : who;
        owner = who >= 0 && who <= OWNER_LAST ? who : 0;
    } else if (kind == EVENT_WATCHDOG) {
        room = ROOM_ARCHIVE;
        owner = who;
    }
    // No event, no door: a sign of an empty door slot is not the event's.
    if (room == 0)
        return;
    for (int f = 1; f <= FLOOR_COUNT; ++f) {
        const BoardRow *r = board_row(f);
        int rank = 0;
        for (int c = 0; c < 4; ++c) {
            const u8 *s = r->sign[c];
            if (s[0] == 0)
                continue;
            if (floor_column_byte(s[0], offsetof(FloorRecord, room), s[1]) == room &&
                (owner == 0 || floor_column_byte(s[0], offsetof(FloorRecord, owner), s[1]) == owner)) {
                *row = (i16)f;
                *position = (i16)rank;
            }
            ++rank;
        }
    }
}

void rival_sabotage()
{
    // The event may have ended, or its visitor reached the door, while the rival walked here.
    i16 kind = game_var(GAME_VAR_EVENT_KIND);
    if (kind < EVENT_FACTION_A || kind > EVENT_BAILIFF || game_var(GAME_VAR_MARKER_FLOOR) != 0)
        return;
    i16 tf = 0, td = 0;
    if (!choose_target(&tf, &td))
        return;
    int tc = column_of_rank(tf, td);
    i16 er = 0, ep = -1;
    rival_sabotage_door(&er, &ep);
    int ec = ep < 0 ? -1 : column_of_rank(er, ep);
    if (tc < 0 || ec < 0 || (er == tf && ec == tc))
        return;
    u8 *a = board_row(tf)->sign[tc];
    u8 *b = board_row(er)->sign[ec];
    u8 t0 = a[0], t1 = a[1];
    a[0] = b[0];
    a[1] = b[1];
    b[0] = t0;
    b[1] = t1;
}

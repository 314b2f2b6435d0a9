// The building of the stand-in world: thirteen floors with their doors and scenery, the six
// figures, the twelve studios, the notice board and the presents. Doors stand in the leading
// slots of a floor at the board columns x 80, 116, 180, 216; scenery follows them.
#include "sim/records.h"
#include "world.h"

#include <cstring>

namespace {

enum DoorKind : u8 { DOOR_PLAIN = 1, DOOR_AGENCY = 2, DOOR_TENANT = 3 };
constexpr u8 OBJ_NOTICE_BOARD = 6;
constexpr u8 OBJ_PORTER_DESK = 10;
constexpr u8 OBJ_BENCH = 5;
constexpr u8 OBJ_CABINET = 11;
constexpr u8 OBJ_PLANT = 8;
constexpr u8 OBJ_LAMP = 12;

struct FloorObject {
    u8 x, kind, room, sign_text, short_text, owner, rent_index;
};

// Rooms by number: 1..4 a player's office, news studio, boss and archive; 5 studio; 8 film
// agency; 9 screenplay agency; 10 estate agent; 11 advertising agency; 12 supermarket;
// 13 notice board; 14 sweetheart; 16..24 tenants; 64 porter.
const FloorObject PLAYER_FLOOR[4] = {
    {80, DOOR_PLAIN, 1, 1, 2, 0, 0},
    {116, DOOR_PLAIN, 2, 3, 4, 0, 0},
    {180, DOOR_PLAIN, 3, 5, 6, 0, 0},
    {216, DOOR_PLAIN, 4, 7, 8, 0, 0},
};

// Tenant rooms 16..24: their door signs (the factions sit in rooms 19 and 18).
u8 tenant_sign(int room)
{
    static const u8 SIGNS[9] = {119, 120, 125, 124, 121, 122, 123, 126, 127};
    return SIGNS[room - 16];
}

FloorObject tenant(u8 x, int room, int studio)
{
    return FloorObject{x, DOOR_TENANT, (u8)room, tenant_sign(room), 0, 0, (u8)studio};
}

FloorObject player_studio(u8 x, int player, int studio)
{
    return FloorObject{x, DOOR_AGENCY, 5, 139, 140, (u8)player, (u8)studio};
}

FloorObject agency(u8 x, int room, int sign, int short_sign)
{
    return FloorObject{x, DOOR_AGENCY, (u8)room, (u8)sign, (u8)short_sign, 0, 0};
}

FloorObject scenery(u8 x, u8 kind) { return FloorObject{x, kind, 0, 0, 0, 0, 0}; }

void put_objects(int f, const FloorObject *objects, int count)
{
    FloorRecord *r = floor_record(f);
    for (int k = 0; k < count; ++k) {
        const FloorObject &o = objects[k];
        r->x[k] = o.x;
        r->kind[k] = o.kind;
        r->room[k] = o.room;
        r->sign_text[k] = o.sign_text;
        r->short_text[k] = o.short_text;
        r->owner[k] = o.owner;
        r->rent_index[k] = o.rent_index;
        if (o.room != 0) {
            r->sign_width[k] = 12;
            r->sign_lines[k] = 2;
        }
    }
    r->wall = (u16)(2 + f % 2);
}

// Doors of floors 2..13 followed by a lamp at the left end and a plant at the right end.
void put_floor(int f, std::initializer_list<FloorObject> doors)
{
    FloorObject all[FLOOR_OBJECTS];
    int n = 0;
    for (const FloorObject &d : doors)
        all[n++] = d;
    all[n++] = scenery(62, OBJ_LAMP);
    all[n++] = scenery(244, f % 2 ? OBJ_PLANT : OBJ_BENCH);
    put_objects(f, all, n);
}

void fill_floors()
{
    // Ground floor: no door; the porter's desk, two pieces of scenery, the notice board.
    const FloorObject ground[4] = {
        {72, OBJ_PORTER_DESK, 64, 136, 0, 0, 0},
        scenery(124, OBJ_BENCH),
        scenery(186, OBJ_CABINET),
        {216, OBJ_NOTICE_BOARD, 13, 96, 0, 0, 0},
    };
    put_objects(1, ground, 4);
    floor_record(1)->wall = 2;

    put_floor(2, {tenant(80, 22, 1), agency(180, 12, 17, 18)});
    put_floor(3, {tenant(80, 24, 2), tenant(180, 23, 3)});
    put_floor(4, {tenant(80, 20, 4), tenant(180, 21, 5)});
    put_floor(6, {player_studio(80, 1, 6), agency(180, 9, 11, 12)});
    put_floor(7, {agency(80, 8, 9, 10), tenant(180, 18, 7)});
    put_floor(9, {player_studio(80, 2, 8), tenant(180, 19, 9)});
    put_floor(10, {agency(80, 11, 15, 16), player_studio(116, 3, 10), tenant(180, 17, 11)});
    put_floor(12, {agency(80, 10, 13, 14), tenant(180, 16, 12)});
    put_floor(13, {agency(116, 14, 19, 20)});
    // Floors 5, 8 and 11: office, news studio, boss, archive of players 1, 2, 3.
    for (int p = 1; p <= PLAYER_COUNT; ++p) {
        FloorObject rooms[4];
        for (int k = 0; k < 4; ++k) {
            rooms[k] = PLAYER_FLOOR[k];
            rooms[k].owner = (u8)p;
        }
        put_floor(2 + 3 * p, {rooms[0], rooms[1], rooms[2], rooms[3]});
    }
}

// The board lists every floor's leading doors in the column of their x, as the daily rebuild does.
void fill_board_signs()
{
    for (int f = 1; f <= FLOOR_COUNT; ++f) {
        const FloorRecord *r = floor_record(f);
        BoardRow *row = board_row(f);
        int column = 0;
        for (int k = 0; k < 4 && r->kind[k] >= 1 && r->kind[k] <= 3; ++k) {
            switch (r->x[k]) {
            case 80: column = 0; break;
            case 116: column = 1; break;
            case 180: column = 2; break;
            case 216: column = 3; break;
            default: break;
            }
            row->sign[column][0] = (u8)f;
            row->sign[column][1] = (u8)k;
        }
    }
}

void fill_figures()
{
    for (int i = 0; i < FIGURE_COUNT; ++i) {
        FigureRecord *g = world_figure(i);
        std::memset(g, 0, sizeof *g);
        g->number = (i16)i;
        g->step = 2;
        g->floor = 1;
        g->x = (i16)(i == 5 ? 72 : 100 + 14 * i);
        g->target_x = g->x;
        g->target_floor = 1;
        g->target_door = -1;
        // Walkers 3 and 4 roam one floor and between floors; the others are steered.
        g->route_mode = (i16)(i == 3 ? 0 : i == 4 ? 1 : 2);
    }
}

void fill_studios()
{
    static const u8 SIZES[STUDIO_COUNT] = {1, 1, 2, 2, 3, 1, 3, 1, 2, 1, 3, 2};
    static const i32 RENTS[STUDIO_COUNT] = {2000, 2000, 8000, 5000, 8000, 2000,
                                            8000, 2000, 5000, 2000, 14000, 9000};
    for (int s = 1; s <= STUDIO_COUNT; ++s) {
        StudioRecord *r = studio_record(s);
        r->size = SIZES[s - 1];
        r->rent = RENTS[s - 1];
    }
    studio_record(6)->renter = 1;
    studio_record(8)->renter = 2;
    studio_record(10)->renter = 3;
}

void fill_presents()
{
    static const i32 PRICES[PRESENT_COUNT] = {99, 1000, 30000, 60000, 80000,
                                              100000, 150000, 250000, 500000, 1000000};
    static const i8 VALUES[PRESENT_COUNT] = {0, 0, 3, 6, 8, 10, 15, 25, 50, 0};
    for (int h = 1; h <= PRESENT_COUNT; ++h) {
        PresentRecord *r = present_record(h);
        r->name_text = (i16)(247 + h);
        r->price = PRICES[h - 1];
        r->value = VALUES[h - 1];
        r->given = h == 2 ? 7 : 0;
    }
}

}  // namespace

void world_fill_building()
{
    fill_floors();
    fill_board_signs();
    fill_figures();
    fill_studios();
    fill_presents();
}

// The constant and starting tables of resource 208 that are not the building or the
// transmitters: the news hour factors, the players, the cast candidates, the equipment prices
// and quality points, and the audience each genre can hold by hour.
#include "runtime/seg.h"
#include "sim/records.h"
#include "world.h"
#include "world_pick.h"

#include <cstring>

namespace {

const InitialTablePiece PIECES[] = {
    {NEWS_HOUR_FACTOR, 8},
    {STUDIO_RECORDS, 208},
    {PLAYER_RECORDS, 92},
    {CAST_CANDIDATE_BLOCK, 1344},
    {EQUIPMENT_PRICES, 384},
    {EQUIPMENT_QUALITY, 96},
    {STATION_BLOCKS, 1848},
    {PRESENT_TABLE, 88},
    {BUILDING_FIGURES, 180},
    {BUILDING_FLOORS, 1708},
    {GENRE_DEMAND, 128},
};

const u8 HOUR_FACTORS[8] = {0, 65, 70, 85, 80, 70, 60, 55};

// Percent of the audience a genre holds in hour slots 1..7; rows 1..10 films, 11..15 series.
const u8 DEMAND[16][7] = {
    {0, 0, 0, 0, 0, 0, 0},
    {35, 40, 85, 80, 70, 50, 45}, {25, 30, 50, 70, 75, 55, 50}, {20, 25, 85, 80, 75, 50, 30},
    {45, 60, 90, 85, 80, 60, 55}, {75, 70, 60, 55, 60, 60, 55}, {35, 45, 60, 65, 80, 70, 60},
    {75, 80, 95, 90, 80, 65, 60}, {80, 80, 85, 80, 50, 30, 25}, {25, 35, 85, 80, 75, 65, 60},
    {35, 40, 85, 80, 70, 50, 45}, {95, 85, 75, 55, 25, 20, 15}, {85, 80, 60, 40, 45, 60, 30},
    {75, 70, 35, 40, 60, 60, 45}, {80, 75, 60, 55, 65, 60, 55}, {85, 75, 70, 65, 55, 45, 35},
};

// Fee ranges in thousands of the cast categories 1..7.
const int FEE_LO[8] = {0, 8, 8, 2, 5, 1, 4, 3};
const int FEE_HI[8] = {0, 60, 60, 12, 30, 8, 25, 20};

void fill_players()
{
    for (int p = 1; p <= PLAYER_COUNT; ++p) {
        PlayerRecord *r = player_record(p);
        std::memset(r, 0, sizeof *r);
        r->money = 500000;
        r->reserved[0] = 3;
        r->subscriptions[0] = 1;
    }
}

// Fifteen candidates in every category; the 40 people and 30 pictures are shared out in turn.
// Cast names are written in groups by category: actors, actresses, children, aliens,
// presenters, singers, star guests (index 1..7).
const int CAST_GROUP_FIRST[8] = {0, 153, 165, 177, 181, 184, 187, 190};
const int CAST_GROUP_SIZE[8] = {0, 12, 12, 4, 3, 3, 3, 3};

void fill_cast()
{
    for (int v = 1; v <= CAST_CATEGORIES; ++v)
        for (int m = 1; m <= CAST_CANDIDATES; ++m) {
            CastCandidate *c = cast_candidate(v, m);
            int seq = (v - 1) * CAST_CANDIDATES + (m - 1);
            // Persons come from their category's group of the cast names, repeating within it.
            c->person = (i16)(CAST_GROUP_FIRST[v] + (m - 1) % CAST_GROUP_SIZE[v]);
            c->picture = (i16)(1 + seq % 30);
            c->fee = world_pick(seq, 1, FEE_LO[v], FEE_HI[v]) * 1000;
            c->humour = (u8)world_pick(seq, 2, 10, 95);
            c->appearance = (u8)world_pick(seq, 3, 10, 95);
            c->skill = (u8)world_pick(seq, 4, 10, 95);
        }
}

// Rows 1..23 are equipment kinds 16..38; level 0 costs nothing and gives no points.
void fill_equipment()
{
    static const u8 QUALITY[4] = {0, 2, 10, 20};
    for (int j = 1; j <= 23; ++j) {
        i32 base = world_pick(j, 1, 1, 8) * 1000;
        for (int n = 1; n <= 3; ++n) {
            seg_set_i32(EQUIPMENT_PRICES + 16 * j + 4 * n, base * (n == 1 ? 1 : n == 2 ? 3 : 8));
            seg_set_u8(EQUIPMENT_QUALITY + 4 * j + n, QUALITY[n]);
        }
    }
}

void fill_demand()
{
    for (int s = 0; s < 8; ++s)
        seg_set_u8(NEWS_HOUR_FACTOR + s, HOUR_FACTORS[s]);
    for (int g = 1; g <= 15; ++g)
        for (int s = 1; s <= 7; ++s)
            seg_set_u8(GENRE_DEMAND + 8 * g + s, DEMAND[g][s - 1]);
}

}  // namespace

const InitialTablePiece *world_initial_table_pieces(int &count)
{
    count = sizeof PIECES / sizeof PIECES[0];
    return PIECES;
}

void world_fill_tables()
{
    fill_players();
    fill_cast();
    fill_equipment();
    fill_demand();
}

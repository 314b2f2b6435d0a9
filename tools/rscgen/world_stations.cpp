// The country of the stand-in world and the players' first transmitters. The map is land of
// the rural class inside a wobbly outline, with towns (classes 2 and 3) and a few lakes; each
// player starts with one disc transmitter over a small town, priced at the 100,000 tier.
#include "runtime/seg.h"
#include "sim/records.h"
#include "world.h"
#include "world_pick.h"

#include <cstdio>
#include <cstdlib>

namespace {

const int CLASS_WEIGHT[4] = {0, 1, 10, 100};
// Cells lo..hi of rows 0..15 of a transmitter's disc.
const u8 DISC_ROWS[16][2] = {{5, 10}, {3, 12}, {2, 13}, {1, 14}, {1, 14}, {0, 15}, {0, 15}, {0, 15},
                             {0, 15}, {0, 15}, {0, 15}, {1, 14}, {1, 14}, {2, 13}, {3, 12}, {5, 10}};
constexpr int DISC_X_MAX = 152;
constexpr int DISC_Y_MAX = 93;

// Towns: centre, radius of the class-3 core and of the class-2 ring.
struct Town {
    int x, y, core, ring;
};
const Town TOWNS[] = {
    {30, 28, 2, 7},  {62, 18, 3, 9},  {98, 30, 4, 11}, {136, 22, 2, 8}, {22, 66, 2, 6},
    {54, 58, 3, 10}, {88, 66, 5, 12}, {124, 58, 3, 9}, {150, 72, 2, 7}, {40, 92, 2, 7},
    {76, 94, 3, 8},  {114, 90, 2, 8}, {12, 44, 0, 4},  {144, 42, 0, 5}, {100, 8, 0, 4},
};
const Town LAKES[] = {{70, 40, 5, 0}, {112, 74, 4, 0}, {24, 84, 3, 0}};

int square(int v) { return v * v; }

void set_cell(std::vector<u8> &map, int x, int y, int cls)
{
    size_t at = 2 * (size_t)(y * MAP_ROW_WORDS + x / 8);
    u16 w = (u16)(map[at] | map[at + 1] << 8);
    int shift = 2 * (x % 8);
    w = (u16)((w & ~(3 << shift)) | cls << shift);
    map[at] = (u8)w;
    map[at + 1] = (u8)(w >> 8);
}

int cell_class(const std::vector<u8> &map, int x, int y)
{
    size_t at = 2 * (size_t)(y * MAP_ROW_WORDS + x / 8);
    u16 w = (u16)(map[at] | map[at + 1] << 8);
    return w >> (2 * (x % 8)) & 3;
}

// Land: inside an ellipse whose edge wobbles by a few cells from row to row and column to column.
bool is_land(int x, int y)
{
    int rx = 80 + world_pick(y / 4, 50, -4, 2);
    int ry = 52 + world_pick(x / 6, 51, -4, 1);
    return square(x - 84) * ry * ry + square(y - 53) * rx * rx <= rx * rx * ry * ry;
}

// The players' working map: the base classes under the disc at (x, y), nothing elsewhere.
std::vector<u8> disc_map(const std::vector<u8> &base, int x, int y)
{
    std::vector<u8> map(COVERAGE_MAP_BYTES, 0);
    for (int r = 0; r < 16; ++r)
        for (int i = DISC_ROWS[r][0]; i <= DISC_ROWS[r][1]; ++i)
            set_cell(map, x + i, y + r, cell_class(base, x + i, y + r));
    return map;
}

// The first disc position from (x, y) onward, row by row, whose population falls in lo..hi.
void find_site(const std::vector<u8> &map, int &x, int &y, i32 lo, i32 hi)
{
    const int w = DISC_X_MAX + 1, n = w * (DISC_Y_MAX + 1);
    int start = y * w + x;
    for (int i = 0; i < n; ++i) {
        int at = (start + i) % n;
        i32 p = world_disc_population(map, at % w, at / w);
        if (p >= lo && p <= hi) {
            x = at % w;
            y = at / w;
            return;
        }
    }
    std::fprintf(stderr, "rscgen: no transmitter site with a population of %d..%d\n", lo, hi);
    std::exit(1);
}

}  // namespace

int world_map_cell(const std::vector<u8> &map, int x, int y) { return CLASS_WEIGHT[cell_class(map, x, y)]; }

i32 world_disc_population(const std::vector<u8> &map, int x, int y)
{
    i32 sum = 0;
    for (int r = 0; r < 16; ++r)
        for (int i = DISC_ROWS[r][0]; i <= DISC_ROWS[r][1]; ++i)
            sum += world_map_cell(map, x + i, y + r);
    return sum;
}

i32 world_weighted_sum(const std::vector<u8> &map, int x0, int y0, int x1, int y1)
{
    i32 sum = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; x += 8) {
            int first = x / 8 * 8;
            for (int c = first; c < first + 8; ++c)
                sum += world_map_cell(map, c, y);
        }
    return sum;
}

std::vector<u8> world_coverage_map()
{
    std::vector<u8> map(COVERAGE_MAP_BYTES, 0);
    // The last row stays empty: the audience's reach counts rows 0..107 only.
    for (int y = 0; y < MAP_ROWS - 1; ++y)
        for (int x = 0; x < MAP_COLUMNS; ++x) {
            if (!is_land(x, y))
                continue;
            int cls = 1;
            for (const Town &t : TOWNS) {
                int d2 = square(x - t.x) + square(y - t.y);
                if (d2 <= t.core * t.core && t.core > 0)
                    cls = 3;
                else if (d2 <= t.ring * t.ring && cls < 2)
                    cls = 2;
            }
            for (const Town &l : LAKES)
                if (square(x - l.x) + square(y - l.y) <= l.core * l.core)
                    cls = 0;
            set_cell(map, x, y, cls);
        }
    return map;
}

void world_fill_stations(const std::vector<u8> &map)
{
    static const int PREFERRED[4][2] = {{0, 0}, {20, 12}, {60, 52}, {118, 14}};
    for (int p = 1; p <= PLAYER_COUNT; ++p) {
        StationBlock *b = station_block(p);
        b->entries[0].value = 2500000;
        b->entries[1].value = 4500000;
        int x = PREFERRED[p][0], y = PREFERRED[p][1];
        // 812..1623 weighted units are priced at the 100,000 tier.
        find_site(map, x, y, 900, 1550);
        StationEntry &e = b->entries[2];
        e.value = 100000;
        e.population = world_disc_population(map, x, y);
        e.x = (i16)x;
        e.y = (i16)y;
        std::vector<u8> covered = disc_map(map, x, y);
        b->totals.value_sum = e.value;
        b->totals.reach = world_weighted_sum(covered, 0, 0, 167, 108);
        // The half sums belong to the map rebuilt last; the human's (player 1) is shown first.
        if (p == 1) {
            seg_set_i32(STATION_HALF_SUMS, world_weighted_sum(covered, 0, 0, 84, 109));
            seg_set_i32(STATION_HALF_SUMS + 4, world_weighted_sum(covered, 84, 0, 168, 109));
        }
    }
    seg_set_i32(STATION_HALF_POPULATION, world_weighted_sum(map, 0, 0, 88, 109));
    seg_set_i32(STATION_HALF_POPULATION + 4, world_weighted_sum(map, 80, 0, 168, 109));
}

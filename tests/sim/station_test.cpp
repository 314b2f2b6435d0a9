// Coverage rules on a small hand-made country: the disc's cells, sums over whole words, the two
// halves, overlapping discs, tier prices, a reach that always matches a cell-by-cell count, and
// the commit of a visit.
#include "day_fixture.h"

#include "game/game_phase_boot.h"
#include "runtime/rand.h"
#include "sim/station.h"

#include <vector>

namespace {

// The disc's covered cells of each row, as the map's transmitters cover them.
constexpr int DISC_FROM[16] = {5, 3, 2, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 2, 3, 5};
// Both ends are included. The row widths 6, 10, 12, 14, 14, six times 16, then 14, 14, 12, 10 and
// 6 add up to the 208 cells expected of a whole disc.
constexpr int DISC_TO[16] = {10, 12, 13, 14, 14, 15, 15, 15, 15, 15, 15, 14, 14, 13, 12, 10};
constexpr int WEIGHT[4] = {0, 1, 10, 100};

class Station : public DayState {
protected:
    void SetUp() override
    {
        DayState::SetUp();
        seg_set_u32(COVERAGE_MAP_FIELD, mem_calloc_large((i32)COVERAGE_MAP_BLOCK_BYTES, 1));
        seg_set_u32(PLAYER_COVERAGE_FIELD, mem_calloc_large((i32)COVERAGE_MAP_BLOCK_BYTES, 1));
        for (int p = 1; p <= PLAYER_COUNT; ++p)
            station_block(p)->totals.reach = 0;
    }
    u16 *base() { return mem_at<u16>(seg_u32(COVERAGE_MAP_FIELD)); }
    void set_cell(int x, int y, int cls)
    {
        // A word holds eight cells of two bits, the lowest column in the lowest bits: column 30 is
        // in word 3 at bit 12. The old class is cleared first, or the OR would mix it with the new
        // one.
        u16 &w = base()[y * MAP_ROW_WORDS + x / 8];
        w = (u16)((w & ~(3u << (2 * (x % 8)))) | (u32)cls << (2 * (x % 8)));
    }
    // By default the map's last row stays at class 0, so sums over full columns count 108 rows.
    void fill(int cls, int rows = MAP_ROWS - 1)
    {
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < MAP_COLUMNS; ++x)
                set_cell(x, y, cls);
    }
    int base_class(int x, int y) { return base()[y * MAP_ROW_WORDS + x / 8] >> (2 * (x % 8)) & 3; }
    StationEntry *entry(int p, int k) { return &station_block(p)->entries[k - 1]; }
    // The non-zero population marks the entry as active; counted_reach skips an entry with 0. For
    // entries 1 and 2 the position plays no part in that count.
    void disc(int p, int k, i16 x, i16 y, i16 state = 0)
    {
        StationEntry *e = entry(p, k);
        e->x = x;
        e->y = y;
        e->population = 1;
        e->state = state;
        e->value = 50000;
    }
    // The reach counted cell by cell from the player's active, unsold transmitters.
    i32 counted_reach(int p)
    {
        i32 sum = 0;
        for (int y = 0; y < MAP_ROWS - 1; ++y)
            for (int x = 0; x < MAP_COLUMNS; ++x) {
                bool covered = false;
                // The search stops at the first entry that covers the cell, so overlapping
                // transmitters count it once.
                for (int k = 1; k <= STATION_ENTRIES && !covered; ++k) {
                    const StationEntry *e = entry(p, k);
                    if (e->population == 0 || e->state == STATION_STATE_SOLD)
                        continue;
                    // Entry 1 is the left half, columns 0 to 83. Entry 2 is the right half from
                    // column 80, without 84 to 87. The others are discs whose x and y give the top
                    // left corner of a 16 by 16 square.
                    if (k == 1)
                        covered = x <= 83;
                    else if (k == 2)
                        covered = x >= 80 && (x <= 83 || x >= 88);
                    else {
                        int r = y - e->y, i = x - e->x;
                        covered = r >= 0 && r < 16 && i >= DISC_FROM[r] && i <= DISC_TO[r];
                    }
                }
                if (covered)
                    sum += WEIGHT[base_class(x, y)];
            }
        return sum;
    }
};

TEST_F(Station, a_disc_over_class_1_cells_counts_208_and_cells_off_the_map_are_empty)
{
    fill(1);
    station_rebuild_coverage(1);
    EXPECT_EQ(station_population_at(20, 20), 208);
    EXPECT_EQ(station_extra_population(20, 20), 208);
    EXPECT_EQ(station_cell(-1, 5, base()), 0);
    EXPECT_EQ(station_cell(MAP_COLUMNS, 5, base()), 0);
    EXPECT_EQ(station_cell(5, MAP_ROWS, base()), 0);
    EXPECT_LT(station_population_at(160, 100), 208) << "the part of the disc off the map counts nothing";
    EXPECT_EQ(station_population_at(-200, -200), 0);
    set_cell(30, 30, 3);
    // Cell 30, 30 is row 10, column 10 of the disc at 20, 20. Its weight rises from 1 to 100,
    // which makes 307.
    EXPECT_EQ(station_population_at(20, 20), 208 - 1 + 100);
}

TEST_F(Station, weighted_sums_take_whole_words_and_nothing_for_an_empty_row_range)
{
    fill(2);
    struct Case {
        i16 x0, y0, x1, y1;
        i32 sum;
    };
    // x1 and y1 are exclusive, and a word counts whole as soon as the range touches one of its
    // columns. From column 84 the first word touched starts at 80, hence 88 columns up to 167.
    const Case cases[] = {
        {0, 0, 1, 1, 8 * 10},          // column 0 stands for its whole word
        {3, 0, 4, 1, 8 * 10},
        {0, 0, 9, 1, 16 * 10},         // columns 0 and 8
        {0, 5, 168, 5, 0},             // y0 = y1
        {0, 6, 168, 5, 0},             // y0 > y1
        {0, 0, 83, 109, 88 * 108 * 10},   // a left half purchase: columns 0..87
        {84, 0, 167, 109, 88 * 108 * 10}, // a right one: 80..167
    };
    for (const Case &c : cases)
        EXPECT_EQ(station_weighted_sum(c.x0, c.y0, c.x1, c.y1, base()), c.sum)
            << c.x0 << "," << c.y0 << " " << c.x1 << "," << c.y1;
}

TEST_F(Station, site_prices_follow_the_tiers)
{
    struct Case {
        i32 units, price;
    };
    const Case cases[] = {{700, 50000}, {811, 50000}, {812, 100000}, {1000, 100000}, {4000, 250000},
                          {4058, 250000}, {4059, 500000}, {5000, 500000}, {20000, 500000}, {0, 50000}};
    for (const Case &c : cases)
        EXPECT_EQ(station_price_tier(c.units * STATION_PRICE_FACTOR / 10), c.price) << c.units;
}

TEST_F(Station, an_overlapping_disc_counts_only_the_cells_not_yet_covered)
{
    fill(1);
    disc(1, 3, 20, 20);
    station_update_totals(1);
    EXPECT_EQ(station_extra_population(20, 20), 0);
    EXPECT_EQ(station_extra_population(40, 20), 208);
    // This has to be asked before the purchase. The two discs share columns 28 to 35, and once the
    // second is bought its own cells count as covered too.
    i32 extra = station_extra_population(28, 20);
    i32 before = station_block(1)->totals.reach;
    disc(1, 4, 28, 20);
    station_update_totals(1);
    EXPECT_GT(extra, 0);
    EXPECT_LT(extra, 208);
    EXPECT_EQ(station_block(1)->totals.reach - before, extra);
}

TEST_F(Station, both_half_country_transmitters_leave_columns_84_to_87_uncovered)
{
    fill(1);
    disc(1, 1, 0, 0);
    disc(1, 2, 0, 0);
    station_update_totals(1);
    const u16 *work = station_working_map();
    for (int y = 0; y < MAP_ROWS - 1; ++y)
        for (int x = 0; x < MAP_COLUMNS; ++x)
            ASSERT_EQ(station_cell((i16)x, (i16)y, work), x >= 84 && x <= 87 ? 0 : 1) << x << "," << y;
    // The left half gives 84 columns and the right half 80, with the shared columns 80 to 83
    // counted once: 164 * 108 = 17712.
    EXPECT_EQ(station_block(1)->totals.reach, 164 * 108);
    EXPECT_EQ(seg_i32(STATION_HALF_SUMS), 84 * 108);
    disc(1, 3, 78, 40);  // a disc covers some of them
    station_update_totals(1);
    EXPECT_EQ(station_cell(84, 48, station_working_map()), 1);
}

TEST_F(Station, reach_always_equals_a_cell_by_cell_count_after_purchases_and_sales)
{
    for (int y = 0; y < MAP_ROWS - 1; ++y)
        for (int x = 0; x < MAP_COLUMNS; ++x)
            set_cell(x, y, (x * 7 + y * 3) % 11 < 4 ? 0 : 1 + (x + y) % 3);
    rand_seed(7);
    for (int step = 0; step < 120; ++step) {
        // The mask keeps the random number from being negative before the remainder, so the entry
        // is 1 to STATION_ENTRIES.
        int k = 1 + (rand_next() & 0x7FFF) % STATION_ENTRIES;
        StationEntry *e = entry(1, k);
        // 0 buys, 1 sells and 2 clears the entry. The remainders 153 and 94 below keep a disc's
        // square on the map: x reaches at most 152 + 15 = 167 and y 93 + 15 = 108.
        int what = (rand_next() & 0x7FFF) % 3;
        if (what == 0)
            disc(1, k, (i16)((rand_next() & 0x7FFF) % 153), (i16)((rand_next() & 0x7FFF) % 94));
        else if (what == 1)
            e->state = STATION_STATE_SOLD;
        else
            e->population = 0;
        station_update_totals(1);
        ASSERT_EQ(station_block(1)->totals.reach, counted_reach(1)) << "step " << step;
    }
}

TEST_F(Station, the_commit_drops_sales_pays_purchases_and_clears_the_states)
{
    fill(1);
    player_record(1)->money = 1000000;
    disc(1, 3, 10, 10);
    disc(1, 4, 40, 10, STATION_STATE_BOUGHT);
    entry(1, 4)->value = 100000;
    disc(1, 5, 70, 10, STATION_STATE_SOLD);
    entry(1, 5)->value = 250000;
    station_update_totals(1);
    EXPECT_EQ(station_block(1)->totals.value_sum, 50000 + 100000 + 250000)
        << "a sale counts until the commit";
    station_commit_visit(1);
    // Just the entry in the bought state is paid for: 1000000 - 100000. Entry 3 has state 0 and
    // costs nothing, and the sale of entry 5 brings no money in.
    EXPECT_EQ(player_record(1)->money, 900000);
    EXPECT_EQ(statistics_today()->entry[1 + STAT_TRANSMITTERS_BOUGHT], 100000);
    EXPECT_EQ(entry(1, 5)->population, 0);
    for (int k = 1; k <= STATION_ENTRIES; ++k)
        EXPECT_EQ(entry(1, k)->state, 0) << k;
    EXPECT_EQ(station_block(1)->totals.value_sum, 150000);
    // The discs left at x 10 and 40 do not touch, so both count in full. The sold one at 70 is
    // gone.
    EXPECT_EQ(station_block(1)->totals.reach, 2 * 208);
}

}  // namespace

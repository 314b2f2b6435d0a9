// Coverage rules: cells, sums, the disc, rebuilding a player's map, totals, prices and the commit
// of a visit to the transmitter map.
#include "sim/station.h"

#include "game/game_phase_boot.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "runtime/seg_init_data.h"
#include "sim/finance.h"
#include "sim/records.h"

#include <cstring>

namespace {

constexpr u32 MAP_WORDS = MAP_ROWS * MAP_ROW_WORDS;

// Stands in for a map whose block is not allocated: reads as empty, writes go nowhere.
struct StationScratch {
    u16 empty[MAP_WORDS] = {};
    u16 sink[MAP_WORDS] = {};
};
StationScratch scratch;

// The mask keeps the table index within 0..3, so a caller may pass a shifted map word without
// cutting it to one cell first.
i16 weight_of(u16 cls) { return seg_i16(STATION_CELL_WEIGHTS + 2u * (cls & 3u)); }

// Eight 2-bit cells share a word, lowest bits leftmost: x = 13 is word 1 of its row, shifted right
// by 10. Class 0 off the map lets the disc loops run over the edges without their own range
// checks.
u16 cell_class(const u16 *map, int x, int y)
{
    if (x < 0 || x >= MAP_COLUMNS || y < 0 || y >= MAP_ROWS)
        return 0;
    return (u16)(map[y * MAP_ROW_WORDS + x / 8] >> (2 * (x % 8)) & 3u);
}

// One 32-bit word per disc row: 16 cells of 2 bits, in the same order as the map's cells.
u32 disc_row(int r) { return seg_u32(TRANSMITTER_DISC + 4u * (u32)r); }
u16 disc_bits(u32 row, int i) { return (u16)(row >> (2 * i) & 3u); }

// k counts from 1, so k = 0 would point in front of the array.
StationEntry *entry(i16 player, int k) { return &station_block(player)->entries[k - 1]; }
// A sale takes a transmitter off the map at once, though its population stays set until
// station_commit_visit.
bool counts(const StationEntry *e) { return e->population != 0 && e->state != STATION_STATE_SOLD; }

}  // namespace

const u16 *station_base_map()
{
    u32 h = seg_u32(COVERAGE_MAP_FIELD);
    return h ? mem_at<u16>(h) : scratch.empty;
}

u16 *station_working_map()
{
    u32 h = seg_u32(PLAYER_COVERAGE_FIELD);
    return h ? mem_at<u16>(h) : scratch.sink;
}

i16 station_cell(i16 x, i16 y, const u16 *map) { return weight_of(cell_class(map, x, y)); }

// Rows are cut to the map here, columns in the loop. The step is a whole word, so x0 = 84 starts
// with word 10, which is cell 80.
i32 station_weighted_sum(i16 x0, i16 y0, i16 x1, i16 y1, const u16 *map)
{
    i32 sum = 0;
    if (y0 < 0)
        y0 = 0;
    if (y1 > MAP_ROWS)
        y1 = MAP_ROWS;
    for (int y = y0; y < y1; ++y)
        for (int x = x0 < 0 ? 0 : x0; x < x1 && x < MAP_COLUMNS; x += 8) {
            u16 w = map[y * MAP_ROW_WORDS + x / 8];
            for (int c = 0; c < 8; ++c)
                sum += weight_of((u16)(w >> (2 * c)));
        }
    return sum;
}

void station_stamp_circle(i16 k, i16 player, const u16 *base, u16 *working)
{
    const StationEntry *e = entry(player, k);
    for (int r = 0; r < STATION_DISC_CELLS; ++r) {
        u32 row = disc_row(r);
        int y = e->y + r;
        for (int i = 0; i < STATION_DISC_CELLS; ++i) {
            int x = e->x + i;
            // ANDing two 2-bit values: mask 3 keeps the base class, mask 0 drops the cell.
            u16 c = (u16)(disc_bits(row, i) & cell_class(base, x, y));
            // ORing makes overlap harmless: two discs over one cell set the same base bits, so its
            // population counts once.
            if (c != 0)  // a covered cell is on the map: its base class is not 0
                working[y * MAP_ROW_WORDS + x / 8] |= (u16)(c << (2 * (x % 8)));
        }
    }
}

void station_add_coverage(i16 player, i16 k, const u16 *base, u16 *work)
{
    if (k < STATION_HALF_LEFT || k > STATION_ENTRIES || !counts(entry(player, k)))
        return;
    if (k == STATION_HALF_LEFT) {
        for (int y = 0; y < MAP_ROWS; ++y) {
            u16 *row = work + y * MAP_ROW_WORDS;
            std::memcpy(row, base + y * MAP_ROW_WORDS, 20);           // cells 0..79
            // The country's halves meet inside word 10: the low byte, cells 80..83, comes from the
            // base, and the high byte keeps what the working map had.
            row[10] = (u16)((row[10] & 0xFF00u) | (base[y * MAP_ROW_WORDS + 10] & 0x00FFu));
        }
    } else if (k == STATION_HALF_RIGHT) {
        for (int y = 0; y < MAP_ROWS; ++y) {
            u16 *row = work + y * MAP_ROW_WORDS;
            std::memcpy(row + 11, base + y * MAP_ROW_WORDS + 11, 20);  // cells 88..167
            row[10] |= (u16)(base[y * MAP_ROW_WORDS + 10] & 0x00FFu);  // cells 80..83
        }
    } else {
        station_stamp_circle(k, player, base, work);
    }
}

void station_store_half_sums(const u16 *work)
{
    seg_set_i32(STATION_HALF_SUMS, station_weighted_sum(0, 0, 84, MAP_ROWS, work));
    seg_set_i32(STATION_HALF_SUMS + 4, station_weighted_sum(84, 0, MAP_COLUMNS, MAP_ROWS, work));
}

// All players share one working map and one pair of half sums, so a rebuild replaces the previous
// player's result.
void station_rebuild_coverage(i16 player)
{
    const u16 *base = station_base_map();
    u16 *work = station_working_map();
    // Coverage is mostly ORed in, so without clearing, cells of sold transmitters or of another
    // player would remain.
    std::memset(work, 0, MAP_WORDS * 2);
    for (int k = STATION_HALF_LEFT; k <= STATION_ENTRIES; ++k)
        station_add_coverage(player, (i16)k, base, work);
    station_store_half_sums(work);
}

void station_update_totals(i16 player)
{
    station_rebuild_coverage(player);
    StationBlock *b = station_block(player);
    b->totals.reach = station_weighted_sum(0, 0, MAP_COLUMNS - 1, MAP_ROWS - 1, station_working_map());
    i32 sum = 0;
    for (const StationEntry &e : b->entries)  // sold entries still count until the commit
        if (e.population != 0)
            sum += e.value;
    b->totals.value_sum = sum;
}

// Ignores existing coverage; station_extra_population is the one that subtracts it.
i32 station_population_at(i16 x, i16 y)
{
    const u16 *base = station_base_map();
    i32 sum = 0;
    for (int r = 0; r < STATION_DISC_CELLS; ++r) {
        u32 row = disc_row(r);
        for (int i = 0; i < STATION_DISC_CELLS; ++i)
            sum += weight_of((u16)(disc_bits(row, i) & cell_class(base, x + i, y + r)));
    }
    return sum;
}

i32 station_extra_population(i16 x, i16 y)
{
    const u16 *base = station_base_map();
    const u16 *work = station_working_map();
    i32 before = 0, after = 0;
    for (int r = 0; r < STATION_DISC_CELLS; ++r) {
        u32 row = disc_row(r);
        for (int i = 0; i < STATION_DISC_CELLS; ++i) {
            u16 w = cell_class(work, x + i, y + r);
            before += weight_of(w);
            // The weight is taken of the united class, not added: an uncovered cell of weight 100
            // under a full mask adds 100, an already covered one adds 0.
            after += weight_of((u16)(w | (disc_bits(row, i) & cell_class(base, x + i, y + r))));
        }
    }
    return after - before;
}

// Returns the first tier strictly above the amount, so an amount equal to a tier moves on to the
// next. From the third tier up, the fourth is the answer, however large the amount.
i32 station_price_tier(i32 amount)
{
    for (u32 t = 0; t < 3; ++t) {
        i32 tier = seg_i32(STATION_PRICE_TIERS + 4u * t);
        if (amount < tier)
            return tier;
    }
    return seg_i32(STATION_PRICE_TIERS + 12);
}

// Widened to 64 bits: a large reach times 2,464 would pass 32 bits.
i32 station_cost_per_viewers(i16 player, i32 amount)
{
    i64 v = (i64)station_block(player)->totals.reach * VIEWERS_PER_REACH;
    i64 d = v / 100;
    // Adding half the divisor rounds to nearest: reach 1,000 gives v = 2,464,000 and d = 24,640,
    // so amount 61,600 is 2.5 and returns 3.
    return d != 0 ? (i32)((amount + v / 200) / d) : 0;
}

void station_commit_visit(i16 player)
{
    StationBlock *b = station_block(player);
    b->totals.unused[4] = b->totals.unused[5] = 0;  // entry 0's state word
    for (StationEntry &e : b->entries) {
        // Population 0 is what frees an entry; its old value may stay, since the sums skip such
        // entries.
        if (e.state == STATION_STATE_SOLD)
            e.population = 0;
        else if (e.state == STATION_STATE_BOUGHT) {
            player_record(player)->money -= e.value;
            finance_add_statistic(STAT_TRANSMITTERS_BOUGHT, e.value);
        }
        // Clearing the state keeps a second commit from charging the same purchase again.
        e.state = 0;
    }
    // Must follow the loop, so that the value sum no longer includes the sold entries.
    station_update_totals(player);
}

i16 station_free_entry(i16 player)
{
    // An entry sold during the visit still has its population, so it is not reused before the
    // commit.
    for (int k = STATION_FIRST_DISC; k <= STATION_ENTRIES; ++k)
        if (entry(player, k)->population == 0)
            return (i16)k;
    return 0;
}

// Includes the half-country entries, and sold ones until the commit.
i16 station_count_active(i16 player)
{
    i16 n = 0;
    for (const StationEntry &e : station_block(player)->entries)
        if (e.population != 0)
            ++n;
    return n;
}

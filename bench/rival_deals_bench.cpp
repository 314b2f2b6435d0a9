// The rivals' transmitter work runs one unit per tick on every frame-pump pass: one tick of the
// site scan (three sites) and one tick of the coverage build (one disc) on a settled country.
#include "game/game_phase_boot.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "sim/records.h"
#include "sim/rival.h"
#include "sim/rival_deals.h"
#include "testhost/testhost.h"

#include <benchmark/benchmark.h>

namespace {

// Every cell of the country settled, player 2 with thirty discs spread over it.
void settled_country()
{
    testhost_reset();
    seg_reset();
    mem_reset_arena();
    seg_set_i16(HUMAN_PLAYER, 1);
    seg_set_u8(RIVAL_PLAYERS, 2);
    seg_set_u8(RIVAL_PLAYERS + 1, 3);
    seg_set_u8(RIVAL_CURRENT, 0);
    u32 base = mem_calloc_large((i32)COVERAGE_MAP_BLOCK_BYTES, 1);
    seg_set_u32(COVERAGE_MAP_FIELD, base);
    seg_set_u32(PLAYER_COVERAGE_FIELD, mem_calloc_large((i32)COVERAGE_MAP_BLOCK_BYTES, 1));
    u16 *b = mem_at<u16>(base);
    for (int i = 0; i < MAP_ROWS * MAP_ROW_WORDS; ++i)
        b[i] = (u16)(0x5555u << (i % 2));
    for (int k = 3; k <= STATION_ENTRIES; ++k) {
        StationEntry *e = &station_block(2)->entries[k - 1];
        e->population = 1;
        e->x = (i16)(5 * k % 150);
        e->y = (i16)(3 * k % 90);
    }
    rival_budget(2)->pots[RIVAL_POT_TRANSMITTERS] = 10000000;
}

void BM_site_scan_tick(benchmark::State &state)
{
    settled_country();
    for (auto _ : state) {
        RivalSiteScan *s = rival_site_scan_of(2);
        s->scan_x = 60;
        s->scan_y = 30;
        rival_site_scan();
    }
}
BENCHMARK(BM_site_scan_tick)->Unit(benchmark::kMicrosecond);

void BM_coverage_tick(benchmark::State &state)
{
    settled_country();
    for (auto _ : state) {
        rival_set_counter(0, 17);
        rival_coverage_step();
    }
}
BENCHMARK(BM_coverage_tick)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

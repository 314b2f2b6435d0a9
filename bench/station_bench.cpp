// Coverage on the generated country map: the totals after every purchase or sale, and the extra
// population of a site, asked on every pointer move while the human places a transmitter and for
// every site of the rivals' search. A player holds one half-country and twelve disc transmitters.
#include "game/game_phase_boot.h"
#include "runtime/mem.h"
#include "runtime/res.h"
#include "runtime/seg.h"
#include "sim/records.h"
#include "sim/station.h"
#include "testhost/testhost.h"

#include "bench_data.h"

#include <benchmark/benchmark.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

bool start(const std::vector<u8> &f1, const std::vector<u8> &f2)
{
    testhost_reset();
    seg_reset();
    mem_reset_arena();
    res_install_data_files(f1.data(), (u32)f1.size(), f2.data(), (u32)f2.size());
    u32 raw = res_load(RES_COVERAGE_MAP);
    if (raw == 0)
        return false;
    u32 base = mem_calloc_large((i32)COVERAGE_MAP_BLOCK_BYTES, 1);
    std::memcpy(mem_ptr(base), mem_ptr(raw), COVERAGE_MAP_RES_BYTES);
    mem_free(raw);
    seg_set_u32(COVERAGE_MAP_FIELD, base);
    seg_set_u32(PLAYER_COVERAGE_FIELD, mem_calloc_large((i32)COVERAGE_MAP_BLOCK_BYTES, 1));
    StationBlock *b = station_block(1);
    b->entries[0].population = 1;
    for (int k = 3; k <= 14; ++k) {
        StationEntry &e = b->entries[k - 1];
        e.x = (i16)(12 * (k - 3));
        e.y = (i16)(7 * (k - 3) % 94);
        e.population = station_population_at(e.x, e.y) + 1;
    }
    return true;
}

void BM_UpdateTotals(benchmark::State &state)
{
    std::vector<u8> f1 = bench_data_file(1), f2 = bench_data_file(2);
    if (!start(f1, f2)) {
        state.SkipWithError("generated data files missing");
        return;
    }
    for (auto _ : state) {
        station_update_totals(1);
        i32 reach = station_block(1)->totals.reach;
        benchmark::DoNotOptimize(reach);
    }
    res_forget_data_files();
}
BENCHMARK(BM_UpdateTotals)->Unit(benchmark::kMicrosecond);

void BM_ExtraPopulation(benchmark::State &state)
{
    std::vector<u8> f1 = bench_data_file(1), f2 = bench_data_file(2);
    if (!start(f1, f2)) {
        state.SkipWithError("generated data files missing");
        return;
    }
    station_rebuild_coverage(1);
    i16 x = 0, y = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(station_extra_population(x, y));
        x = (i16)((x + 7) % (STATION_DISC_MAX_X + 1));
        y = (i16)((y + 3) % (STATION_DISC_MAX_Y + 1));
    }
    res_forget_data_files();
}
BENCHMARK(BM_ExtraPopulation)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

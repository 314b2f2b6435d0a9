// A whole simulated game day in process: clock steps of 30 game seconds through 17:00..01:00
// with every broadcast block of the three stations, then the day start. The simulation must
// never be the reason a frame is late: one day is about 960 clock steps.
#include "game/game_phase_boot.h"
#include "runtime/clock.h"
#include "runtime/mem.h"
#include "runtime/res.h"
#include "sim/res_game_data.h"
#include "runtime/seg.h"
#include "runtime/timer.h"
#include "runtime/txt_table.h"
#include "sim/day.h"
#include "sim/records.h"
#include "sim/save_walk.h"
#include "sim/day_stock.h"
#include "testhost/testhost.h"

#include "bench_data.h"

#include <benchmark/benchmark.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The new-game state after start-up, each player with a shelf of films planned every day.
bool start(const std::vector<u8> &f1, const std::vector<u8> &f2)
{
    testhost_reset();
    testhost_set_sleep_advances(0);
    seg_reset();
    mem_reset_arena();
    res_install_data_files(f1.data(), (u32)f1.size(), f2.data(), (u32)f2.size());
    seg_set_u32(FILM_RECORDS_FIELD, mem_calloc(FILM_COUNT + 1, sizeof(FilmRecord)));
    seg_set_u32(SERIES_RECORDS_FIELD, mem_calloc(SERIES_COUNT + 1, sizeof(SeriesRecord)));
    seg_set_u32(SCRIPT_RECORDS_FIELD, mem_calloc(SCRIPT_COUNT + 1, sizeof(ScriptRecord)));
    seg_set_i16(GAME_LANGUAGE, LANG_ENGLISH);
    game_init_data();
    res_load_game_data();
    std::vector<u8> state(SAVE_STREAM_SIZE);
    if (res_read_all(43, state.data()) != (i32)SAVE_STREAM_SIZE ||
        save_walk_read(state.data(), SAVE_STREAM_SIZE) != (i32)SAVE_STREAM_SIZE)
        return false;
    day_stock_give_films();
    game_var_set(GAME_VAR_TV_PICTURE_OFF, 1);
    game_var_set(GAME_VAR_TV_FAMILY_OFF, 1);
    seg_set_i16(HUMAN_PLAYER, 1);
    seg_set_i16(GAME_DAY, 0);
    day_start();
    return true;
}

void BM_GameDay(benchmark::State &state)
{
    std::vector<u8> f1 = bench_data_file(1), f2 = bench_data_file(2);
    setenv("QUENBO_AUTOPLAN", "1", 1);
    if (!start(f1, f2)) {
        state.SkipWithError("generated data files missing");
        return;
    }
    for (auto _ : state) {
        for (i32 t = 0; t < CLOCK_DAY_SECONDS; t += 30) {
            seg_set_i32(GAME_SECONDS_ACC, t * 50);
            timer_set(0);
            clock_step(0);
        }
        seg_set_i16(GAME_HOUR, 17);
        day_start();
        seg_set_i32(GAME_SECONDS_ACC, 0);
        // Days go on past the sixteen-bit day counter's range only in a benchmark.
        if (seg_i16(GAME_DAY) > 30000)
            seg_set_i16(GAME_DAY, 1);
    }
    state.counters["game_days_per_second"] =
        benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
    res_forget_data_files();
}
BENCHMARK(BM_GameDay)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// One in-between frame of the building (the view redrawn between two steps, its overlays
// queued): it runs once per host frame, so together with a present it must fit a 60 Hz frame.
#include "game/building_interp.h"
#include "game/building_model.h"
#include "game/game_phase_boot.h"
#include "runtime/game_vars.h"
#include "runtime/image_fields.h"
#include "runtime/mem.h"
#include "runtime/res.h"
#include "runtime/seg.h"
#include "runtime/timer.h"
#include "shell/host_overlay.h"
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

// The world after start-up with the building shown near the ground (street pieces in sight) and
// four steps recorded while the view climbs 3 px a step.
bool start(const std::vector<u8> &f1, const std::vector<u8> &f2)
{
    testhost_reset();
    testhost_set_sleep_advances(1);
    seg_reset();
    mem_reset_arena();
    if (f1.empty() || f2.empty())
        return false;
    res_install_data_files(f1.data(), (u32)f1.size(), f2.data(), (u32)f2.size());
    char prog[] = "quenbo", lang[] = "E";
    char *argv[] = {prog, lang};
    game_read_arguments(2, argv);
    game_start_up();
    seg_set_i16(GAME_SIM_HOLD, 0);
    seg_set_i16(ROOM_CURRENT, ROOM_BUILDING);
    seg_set_i16(BUILDING_REDRAW_ALL, 1);  // as the room manager's return to the building does
    testhost_set_sleep_advances(0);
    for (int i = 0; i < 4; ++i) {
        seg_set_i16(BUILDING_VIEW_SCROLL, (i16)(10 + 3 * i));
        building_step(view_scroll());
        testhost_advance_us(80000);
    }
    int count = 0;
    building_step_history(&count);
    return count >= 3;
}

void BM_BuildingInterpolated(benchmark::State &state)
{
    std::vector<u8> f1 = bench_data_file(1), f2 = bench_data_file(2);
    setenv("QUENBO_FAKEFRAC", "128", 1);  // every frame half a row off: the strip is queued too
    building_interp_forget_state();
    if (!start(f1, f2)) {
        state.SkipWithError("generated data files missing");
        return;
    }
    for (auto _ : state) {
        testhost_advance_us(1000);
        benchmark::DoNotOptimize(building_render_interpolated(view_scroll()));
    }
    state.counters["strips"] = host_overlay_strip_count();
    state.counters["layers"] = host_overlay_layer_count();
    res_forget_data_files();
}
BENCHMARK(BM_BuildingInterpolated)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

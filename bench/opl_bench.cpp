// FM synthesiser speed: nine voices playing a busy stream, as the music driver writes it, for
// 60 s of output. The goal is at least 90 times real time per core.
#include "audio/opl.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

struct BenchWrite {
    u32 sample;
    u16 reg;
    u8 value;
};

const u32 TICK_SAMPLES = 497;   // one sequencer tick at 100 Hz

// Nine voices, each starting a new note every 8-40 ticks (sometimes with a new instrument),
// keying it off part-way and changing its volume in between.
std::vector<BenchWrite> busy_stream(u32 samples)
{
    std::vector<BenchWrite> s;
    u32 seed = 2024;
    auto next = [&seed](u32 n) { seed = seed * 1103515245u + 12345u; return (seed >> 16) % n; };
    u32 due_note[9] = {}, due_off[9] = {}, due_volume[9] = {};
    u8 b0[9] = {};
    for (u32 tick = 0; tick * TICK_SAMPLES < samples; tick++) {
        u32 t = tick * TICK_SAMPLES;
        for (u8 ch = 0; ch < 9; ch++) {
            int mod = ch / 3 * 8 + ch % 3;
            if (tick == due_note[ch]) {
                if (tick == 0 || next(4) == 0) {
                    const u8 regs[5] = { 0x20, 0x40, 0x60, 0x80, 0xE0 };
                    for (u8 r : regs)
                        s.push_back({ t, (u16)(r + mod), (u8)(r == 0x60 ? 0x80 | next(256) : next(256)) });
                    s.push_back({ t, (u16)(0xC0 + ch), (u8)next(16) });
                    for (u8 r : regs)
                        s.push_back({ t, (u16)(r + mod + 3), (u8)(r == 0x60 ? 0x80 | next(256) : next(256)) });
                }
                s.push_back({ t, (u16)(0x43 + mod), (u8)next(0x20) });
                s.push_back({ t, (u16)(0xB0 + ch), (u8)(b0[ch] & ~0x20) });
                u32 length = 8 + next(33);
                u16 f = (u16)(340 + next(340));
                b0[ch] = (u8)(0x20 | (1 + next(6)) << 2 | f >> 8);
                s.push_back({ t, (u16)(0xA0 + ch), (u8)f });
                s.push_back({ t, (u16)(0xB0 + ch), b0[ch] });
                due_note[ch] = tick + length;
                due_off[ch] = tick + length * 3 / 4;
                due_volume[ch] = tick + length / 2;
            } else if (tick == due_off[ch]) {
                b0[ch] &= ~0x20;
                s.push_back({ t, (u16)(0xB0 + ch), b0[ch] });
            } else if (tick == due_volume[ch]) {
                s.push_back({ t, (u16)(0x43 + mod), (u8)next(0x30) });
            }
        }
    }
    return s;
}

void render(benchmark::State &state, u32 seconds)
{
    const u32 samples = seconds * OPL_CHIP_RATE;
    const std::vector<BenchWrite> stream = busy_stream(samples);
    std::unique_ptr<OplChip> chip(new OplChip);
    for (auto _ : state) {
        opl_reset(chip.get(), OPL_CHIP_RATE);
        size_t next = 0;
        i32 sum = 0;
        for (u32 n = 0; n < samples; n++) {
            for (; next < stream.size() && stream[next].sample == n; next++)
                opl_write_register_buffered(chip.get(), stream[next].reg, stream[next].value);
            i16 out[2];
            opl_generate(chip.get(), out);
            sum += out[0] ^ out[1];
        }
        benchmark::DoNotOptimize(sum);
    }
    double total = (double)samples * (double)state.iterations();
    state.counters["samples_per_s"] = benchmark::Counter(total, benchmark::Counter::kIsRate);
    state.counters["x_real_time"] =
        benchmark::Counter(total / OPL_CHIP_RATE, benchmark::Counter::kIsRate);
}

void BM_OplNineBusyVoices60s(benchmark::State &state)
{
    render(state, 60);
}

// The same stream for 5 s, one pass: the run to measure under an instruction counter.
void BM_OplNineBusyVoices5s(benchmark::State &state)
{
    render(state, 5);
}

} // namespace

BENCHMARK(BM_OplNineBusyVoices60s)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OplNineBusyVoices5s)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();

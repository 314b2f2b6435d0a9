// Music driver speed: one 1,024-frame audio callback (sequencer, fades, synthesis, scaling) with
// nine sounding voices. The buffer lasts 20.6 ms; the goal is a p99 below 0.5 ms.
#include "audio/music_driver.h"
#include "audio/music_driver_state.h"
#include "testhost/testhost.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

// Nine channels, each with its own instrument, changing note every few ticks with key off and
// volume changes in between, for far longer than the benchmark runs.
std::vector<u8> nine_voice_song()
{
    std::vector<u8> s(25, 0);
    s[4] = 1;
    s[5] = (u8)11930;
    s[6] = (u8)(11930 >> 8);
    std::vector<u16> instruments;
    for (int ch = 0; ch < 9; ++ch) {
        instruments.push_back((u16)s.size());
        const u8 row[12] = {0, (u8)(ch % 2 ? 0x01 : 0x0E), 0x21, (u8)(0x10 + ch), 0xF2, 0x54, 0x00,
                            0x01, 0x00, 0xF4, 0x45, (u8)(ch % 3)};
        s.insert(s.end(), row, row + 12);
    }
    for (int ch = 0; ch < 9; ++ch) {
        u16 at = (u16)s.size();
        s[7 + 2 * ch] = (u8)at;
        s[8 + 2 * ch] = (u8)(at >> 8);
        s.insert(s.end(), {0x01, (u8)instruments[ch], (u8)(instruments[ch] >> 8), 0});
        for (int n = 0; n < 400; ++n) {
            u8 note = (u8)(60 + 2 * ((n * 7 + ch * 5) % 48));
            s.insert(s.end(), {0x2C, note, (u8)(3 + (n + ch) % 5)});
            s.insert(s.end(), {0x02, (u8)(0x40 | (n % 16)), 2});
        }
        s.push_back(0x00);
    }
    return s;
}

void BM_MusicCallback(benchmark::State &state)
{
    testhost_audio_reset(0);
    music_driver_init();
    std::vector<u8> song = nine_voice_song();
    music_driver_load_song(song.data(), (u16)song.size());
    music_driver_set_playing(1);
    music_driver_control(MUSIC_FADE_IN, 0);
    std::vector<u8> buffer(MUSIC_BUFFER_FRAMES * 4);
    for (int i = 0; i < 20; ++i)  // every voice keyed on and sounding
        music_audio_callback(nullptr, buffer.data(), (i32)buffer.size());
    std::vector<double> us;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        music_audio_callback(nullptr, buffer.data(), (i32)buffer.size());
        auto t1 = std::chrono::steady_clock::now();
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        benchmark::DoNotOptimize(buffer.data());
    }
    std::sort(us.begin(), us.end());
    state.counters["p50_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[us.size() * 99 / 100];
    state.counters["voices"] = music_driver()->active_channels;
    music_driver_shutdown();
}
BENCHMARK(BM_MusicCallback)->Unit(benchmark::kMicrosecond)->Iterations(5000);

}  // namespace

BENCHMARK_MAIN();

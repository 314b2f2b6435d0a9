// Songs from the data files on arbitrary bytes: load, start, play a few thousand ticks with a
// fade and a stop between and a buffer through the audio callback; every read stays inside the
// driver's copy and the count of active channels stays in range.
#include "audio/music_driver.h"
#include "audio/music_driver_state.h"
#include "testhost/testhost.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    static bool started = [] {
        testhost_audio_reset(0);
        music_driver_init();
        return true;
    }();
    (void)started;
    if (size > 0xFFFF)
        return 0;
    // The driver keeps its own copy, so the input may go once it is loaded.
    std::vector<u8> song(data, data + size);
    i32 r = music_driver_load_song(song.data(), (u16)size);
    if (r != 0) {
        if (r != -4 || (size >= 25 && song[3] <= 2))
            std::abort();
        return 0;
    }
    song.assign(size, 0xEE);
    music_driver_set_playing(1);
    music_driver_control(MUSIC_FADE_IN, 0);
    // Ticks as the callback runs them, then a little synthesis of what they wrote.
    MusicDriver *d = music_driver();
    auto play = [d](int ticks) {
        for (int t = 0; t < ticks && !d->stopped && d->active_channels > 0; ++t)
            music_sequencer_tick();
    };
    play(3000);
    music_driver_control(MUSIC_FADE_OUT, (u16)(size % 300));
    play(300);
    music_driver_control(MUSIC_STOP, 0);
    music_driver_control(MUSIC_FADE_IN, 0);
    std::vector<u8> buffer(256 * 4);
    music_audio_callback(nullptr, buffer.data(), (i32)buffer.size());
    if (d->active_channels < 0 || d->active_channels > MUSIC_CHANNELS)
        std::abort();
    return 0;
}

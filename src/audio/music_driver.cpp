// The music driver's device, song copy, controls and audio callback. The game thread's calls
// hold the device lock; the callback runs the sequencer and the synthesiser on the audio thread.
#include "audio/music_driver.h"
#include "audio/music_driver_state.h"
#include "shell/host.h"
#include "shell/host_audio.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// One state shared by both threads. It starts paused, so the callback runs no ticks until
// music_driver_set_playing clears the flag.
MusicDriver driver = [] {
    MusicDriver m{};
    m.tempo_multiplier = 1;
    m.pit_divisor = 11930;  // about 100 ticks a second
    m.paused = 1;
    return m;
}();

constexpr double PIT_CLOCK = 1193182.0;
// The capture's data size stops here so that the RIFF size (data + 36) still fits 32 bits.
constexpr u64 WAV_DATA_MAX = 0xFFFFFFFFull - 36;
constexpr i16 FADE_STEP_MAX = 16127;

void lock() { host_audio_lock(driver.device); }
void unlock() { host_audio_unlock(driver.device); }

// Read with the lock held. The sign of fade_step carries the direction: negative fades in,
// positive fades out, zero is no fade.
i32 status()
{
    i32 s = 0;
    if (!driver.paused) s |= MUSIC_STATUS_PLAYING;
    if (driver.stopped) s |= MUSIC_STATUS_STOPPED;
    if (driver.fade_step < 0) s |= MUSIC_STATUS_FADING_IN;
    if (driver.fade_step > 0) s |= MUSIC_STATUS_FADING_OUT;
    return s;
}

void put_u16(u8 *p, u16 v) { p[0] = (u8)v; p[1] = (u8)(v >> 8); }
void put_u32(u8 *p, u32 v) { put_u16(p, (u16)v); put_u16(p + 2, (u16)(v >> 16)); }

// Overwrites the 44 bytes at the start, then seeks back to the end so that the next buffer is
// appended to the sound data.
void wav_write_header()
{
    u8 h[44];
    music_wav_header(h, driver.wav_bytes);
    std::fseek(driver.wav_file, 0, SEEK_SET);
    std::fwrite(h, 1, sizeof h, driver.wav_file);
    std::fseek(driver.wav_file, 0, SEEK_END);
    std::fflush(driver.wav_file);
}

// The fade step for a fade over duration hundredths of a second, or 0 when the fade cannot run
// (no duration, or a step too large or too small for the song's tick).
i16 fade_step_for(u16 duration)
{
    if (duration == 0)
        return 0;
    u32 p = (u32)driver.tempo_multiplier * driver.pit_divisor * 64u;
    u32 step;
    // 781844479 is 11930 * 65536 - 1, so the quotient stays within 16 bits; larger products use
    // the ceiling 0xFFFF00 instead. With the initial tempo, p is 763520, g is 64 * 256 = 16384,
    // and a duration of 100 gives step 163.
    if (p <= 781844479u) {
        u32 g = p / 11930u * 256u;
        step = g / duration;
        if (g < duration)
            return 0;
    } else {
        step = 0xFFFF00u / duration;
    }
    // The bound lets the step and its negation fit an i16. A duration of 1 at the initial tempo
    // gives 16384, which is over it, so the fade completes at once.
    return step <= (u32)FADE_STEP_MAX ? (i16)step : 0;
}

void fade(bool in, u16 duration)
{
    i16 step = fade_step_for(duration);
    if (step == 0) {
        // A fade that cannot run completes at once.
        driver.fade_step = 0;
        driver.fade_level = 0;
        if (in) {
            driver.stopped = 0;
            music_restore_volumes();
        } else {
            driver.stopped = 1;
            music_silence();
        }
        return;
    }
    // Must be read before fade_step is overwritten: a fade that reverses a running one continues
    // from the current level instead of jumping to an end.
    bool running = driver.fade_step != 0;
    if (in) {
        driver.fade_step = (i16)-step;
        if (!running)
            driver.fade_level = 0x3F00;
        // A fade in also restarts a stopped song; a fade out leaves the stopped flag as it is.
        if (driver.stopped) {
            driver.stopped = 0;
            music_restore_volumes();
        }
    } else {
        driver.fade_step = step;
        if (!running)
            driver.fade_level = 1;
    }
}

}  // namespace

MusicDriver *music_driver() { return &driver; }

// The shadow and the observer get the value before the chip does.
void music_write(u8 reg, u8 value)
{
    driver.register_shadow[reg] = value;
    if (driver.observer)
        driver.observer(reg, value);
    opl_write_register_buffered(&driver.chip, reg, value);
}

void music_wav_header(u8 h[44], u64 data_bytes)
{
    u32 data = (u32)std::min(data_bytes, WAV_DATA_MAX);
    std::memcpy(h, "RIFF", 4);
    put_u32(h + 4, data + 36);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    put_u32(h + 16, 16);
    put_u16(h + 20, 1);
    put_u16(h + 22, 2);
    put_u32(h + 24, MUSIC_RATE);
    put_u32(h + 28, MUSIC_RATE * 4);
    put_u16(h + 32, 4);
    put_u16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    put_u32(h + 40, data);
}

void music_driver_init()
{
    // Chip and registers are set up before the device opens, because the callback generates from
    // them. Without a device the driver state still exists, but no callback advances it.
    opl_reset(&driver.chip, MUSIC_RATE);
    driver.active_channels = 0;
    driver.stopped = 0;
    driver.paused = 1;
    music_reset_registers();
    if (host_env_int("QUENBO_NOSOUND") != 0)
        return;
    driver.device = host_audio_open(MUSIC_RATE, MUSIC_BUFFER_FRAMES, music_audio_callback, nullptr);
    if (driver.device == 0)
        return;
    const char *wav = std::getenv("QUENBO_WAVOUT");
    if (wav && *wav) {
        driver.wav_file = std::fopen(wav, "wb");
        driver.wav_bytes = 0;
        if (driver.wav_file)
            wav_write_header();
    }
    // Comes after the capture file is opened, since the callback writes to it. This starts the
    // device only; driver.paused still holds back the sequencer.
    host_audio_pause(driver.device, 0);
}

void music_driver_shutdown()
{
    // The callback must have run for the last time before the state goes.
    if (driver.device) {
        host_audio_close(driver.device);
        driver.device = 0;
    }
    if (driver.wav_file) {
        std::fclose(driver.wav_file);
        driver.wav_file = nullptr;
    }
    music_reset_registers();
    std::free(driver.song);
    driver.song = nullptr;
    driver.song_length = 0;
    driver.active_channels = 0;
}

i32 music_driver_load_song(const u8 *data, u16 length)
{
    // The length test comes first so that data[3] exists. A refused song leaves the current one
    // untouched.
    if (length < MUSIC_HEADER_BYTES || data[3] > 2)
        return -4;
    lock();
    i32 paused = driver.paused;
    driver.paused = 1;
    music_silence();
    std::free(driver.song);
    driver.song = (u8 *)std::malloc(length);
    driver.song_length = driver.song ? length : 0;
    if (driver.song) {
        std::memcpy(driver.song, data, length);
        music_rewind_song();
    } else {
        // With no copy to read, zero channels keep the callback from ticking.
        driver.active_channels = 0;
    }
    driver.paused = paused;
    driver.loop_count = 0;
    // The paused flag survives a load, but the new song waits for music_driver_control to clear
    // stopped.
    driver.stopped = 1;
    driver.samples_to_tick = 0;
    unlock();
    return 0;
}

// Only bit 0 of flag counts, so 2 pauses. The result is the status before the change, whereas
// music_driver_control returns the one after it.
i32 music_driver_set_playing(i32 flag)
{
    lock();
    i32 before = status();
    driver.paused = !(flag & 1);
    if (driver.paused)
        music_silence();
    else if (!driver.stopped)
        music_restore_volumes();
    unlock();
    return before;
}

// Fade bits win over MUSIC_STOP, and fade in wins over fade out. With none of these bits set, any
// fade is cancelled and the song runs at its restored volumes.
i32 music_driver_control(i32 flags, u16 duration)
{
    lock();
    if (flags & (MUSIC_FADE_IN | MUSIC_FADE_OUT)) {
        fade((flags & MUSIC_FADE_IN) != 0, duration);
    } else {
        driver.fade_step = 0;
        driver.fade_level = 0;
        if (flags & MUSIC_STOP) {
            driver.stopped = 1;
            music_silence();
        } else {
            driver.stopped = 0;
            music_restore_volumes();
        }
    }
    i32 after = status();
    unlock();
    return after;
}

void music_audio_callback(void *, u8 *buffer, i32 length)
{
    for (i32 i = 0; i + 4 <= length; i += 4) {
        if (driver.samples_to_tick <= 0) {
            if (driver.song && driver.active_channels > 0 && !driver.stopped && !driver.paused)
                music_sequencer_tick();
            // A zero multiplier counts as 1; otherwise nothing would be added and a tick would
            // fall due on every frame.
            u32 multiplier = driver.tempo_multiplier ? driver.tempo_multiplier : 1;
            // Adding to the remainder, not replacing it, carries the fraction of a sample into the
            // next tick, so the tempo does not drift.
            driver.samples_to_tick +=
                (double)driver.pit_divisor * MUSIC_RATE * multiplier / PIT_CLOCK;
        }
        driver.samples_to_tick -= 1;
        i16 out[2];
        opl_generate(&driver.chip, out);
        for (int c = 0; c < 2; ++c) {
            // Triples the chip's output and clamps it: 12000 becomes 36000, stored as 32767 rather
            // than wrapping negative.
            i32 s = std::clamp(3 * (i32)out[c], -32768, 32767);
            buffer[i + 2 * c] = (u8)s;
            buffer[i + 2 * c + 1] = (u8)(s >> 8);
        }
    }
    if (driver.wav_file) {
        std::fwrite(buffer, 1, (size_t)length, driver.wav_file);
        driver.wav_bytes += (u64)length;
        // Renewing the header after each buffer keeps its sizes in step with the data written so
        // far.
        wav_write_header();
    }
}

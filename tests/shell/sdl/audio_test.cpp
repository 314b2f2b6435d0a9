// The music driver on SDL's real audio device (the disk and dummy drivers, as on a machine
// without a sound card): the capture's header is valid after every callback, a one-note song
// sounds at its pitch, no device means no capture, and the game thread's calls are safe while the
// callback runs.
#include "audio/song_builder.h"

#include "audio/music_driver.h"
#include "audio/music_driver_state.h"
#include "shell/host_audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::vector<u8> read_file(const fs::path &p)
{
    std::ifstream in(p, std::ios::binary);
    return std::vector<u8>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

u32 u32_at(const std::vector<u8> &b, size_t at)
{
    return (u32)b[at] | (u32)b[at + 1] << 8 | (u32)b[at + 2] << 16 | (u32)b[at + 3] << 24;
}

// One steady sine note: a muted modulator added to a carrier at full level, F-number 577 in
// block 4, 437.7 Hz.
SongBuilder one_note_song()
{
    SongBuilder s;
    u16 ins = s.instrument({0x01, 0x00, 0x3F, 0x00, 0x00, 0x01, 0x01, 0x00, 0xF0, 0x00, 0x00});
    std::vector<u8> events = {0x01, (u8)ins, (u8)(ins >> 8), 0, 0x28, 114, 255};
    std::vector<u8> wait = song_wait_stream(2000);
    events.insert(events.end(), wait.begin(), wait.end());
    s.channel(0, events);
    return s;
}

class AudioDevice : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("quenbo_audio_" + std::to_string(getpid()));
    fs::path wav = dir / "capture.wav";

    void SetUp() override
    {
        fs::remove_all(dir);
        fs::create_directories(dir);
        unsetenv("QUENBO_NOSOUND");
        setenv("QUENBO_WAVOUT", wav.c_str(), 1);
    }
    void TearDown() override
    {
        music_driver_shutdown();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        unsetenv("QUENBO_WAVOUT");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        fs::remove_all(dir);
    }
    void start(const char *driver)
    {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        setenv("SDL_AUDIODRIVER", driver, 1);
        music_driver_init();
    }
    void play(const SongBuilder &s)
    {
        ASSERT_EQ(music_driver_load_song(s.bytes.data(), s.length()), 0);
        music_driver_set_playing(1);
        music_driver_control(MUSIC_FADE_IN, 0);
    }
    // Sample bytes the callback has captured so far, read between two callbacks.
    u64 captured()
    {
        host_audio_lock(music_driver()->device);
        u64 n = music_driver()->wav_bytes;
        host_audio_unlock(music_driver()->device);
        return n;
    }
    // Waits until the capture holds `bytes` sample bytes, checking its header against its size
    // each time it is read between two callbacks; false when the time runs out.
    bool capture_until(u64 bytes)
    {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (;;) {
            host_audio_lock(music_driver()->device);
            std::vector<u8> f = read_file(wav);
            host_audio_unlock(music_driver()->device);
            if (f.size() < 44) {
                ADD_FAILURE() << "capture without its header";
                return false;
            }
            EXPECT_EQ(u32_at(f, 4) + 8, f.size());
            EXPECT_EQ(u32_at(f, 40) + 44, f.size());
            if (f.size() - 44 >= bytes)
                return true;
            if (std::chrono::steady_clock::now() > until)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
};

TEST_F(AudioDevice, a_one_note_song_is_captured_at_its_pitch_on_each_driver)
{
    for (const char *driver : {"disk", "dummy"}) {
        SCOPED_TRACE(driver);
        fs::path raw = dir / "disk.raw";
        setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
        start(driver);
        ASSERT_NE(music_driver()->device, 0u) << SDL_GetError();
        play(one_note_song());
        ASSERT_TRUE(capture_until((u64)MUSIC_RATE * 4));
        music_driver_shutdown();
        std::vector<u8> f = read_file(wav);
        ASSERT_EQ(u32_at(f, 40) + 44, f.size());
        EXPECT_EQ(std::string(f.begin(), f.begin() + 4), "RIFF");
        // Rising zero crossings of the left channel from 0.1 s to 0.9 s.
        auto left = [&](size_t frame) { return (i16)(f[44 + 4 * frame] | f[45 + 4 * frame] << 8); };
        size_t from = MUSIC_RATE / 10, to = MUSIC_RATE * 9 / 10;
        int crossings = 0, peak = 0;
        for (size_t i = from; i < to; ++i) {
            crossings += left(i - 1) < 0 && left(i) >= 0;
            peak = std::max(peak, std::abs((int)left(i)));
        }
        double hz = crossings / 0.8;
        EXPECT_NEAR(hz, 437.7, 2.0);
        EXPECT_GT(peak, 10000);
        if (std::string(driver) == "disk") {
            EXPECT_GT(fs::file_size(raw), 0u);
        }
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

TEST_F(AudioDevice, without_a_device_there_is_no_capture)
{
    setenv("QUENBO_NOSOUND", "1", 1);
    start("dummy");
    EXPECT_EQ(music_driver()->device, 0u);
    play(one_note_song());
    music_driver_shutdown();
    unsetenv("QUENBO_NOSOUND");
    // An audio driver that does not exist: the subsystem does not start.
    start("no-such-driver");
    EXPECT_EQ(music_driver()->device, 0u);
    EXPECT_FALSE(fs::exists(wav));
    // QUENBO_NOSOUND=0 is sound on.
    setenv("QUENBO_NOSOUND", "0", 1);
    start("dummy");
    EXPECT_NE(music_driver()->device, 0u);
    EXPECT_TRUE(fs::exists(wav));
}

TEST_F(AudioDevice, a_capture_that_cannot_be_opened_leaves_the_sound_on)
{
    setenv("QUENBO_WAVOUT", (dir / "no_such_folder" / "x.wav").c_str(), 1);
    start("dummy");
    ASSERT_NE(music_driver()->device, 0u);
    EXPECT_EQ(music_driver()->wav_file, nullptr);
    play(one_note_song());
    // The callback goes on: the song's ticks advance.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    u16 tick = 0;
    while (tick < 20 && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        host_audio_lock(music_driver()->device);
        tick = music_driver()->tick;
        host_audio_unlock(music_driver()->device);
    }
    EXPECT_GE(tick, 20);
}

TEST_F(AudioDevice, game_thread_calls_while_the_callback_runs)
{
    start("dummy");
    ASSERT_NE(music_driver()->device, 0u);
    SongBuilder a = one_note_song();
    SongBuilder b;
    b.channel(3, {0x02, 0x05, 1, 0x28, 120, 2, 0x40, 0x00, 0x20, 1, 0x04, 1, 0x00});
    // Until the callback has run twenty times more, keep changing the song under it.
    u64 until = captured() + 20 * MUSIC_BUFFER_FRAMES * 4;
    int round = 0;
    while (captured() < until) {
        const SongBuilder &s = round % 2 ? a : b;
        ASSERT_EQ(music_driver_load_song(s.bytes.data(), s.length()), 0);
        music_driver_set_playing(round % 3 != 0);
        music_driver_control(round % 4 == 0 ? MUSIC_FADE_OUT : MUSIC_FADE_IN, (u16)(round % 5 * 20));
        music_driver_control(round % 7 == 0 ? MUSIC_STOP : 0, 0);
        round++;
        std::this_thread::yield();
    }
    EXPECT_GT(round, 0);
}

}  // namespace

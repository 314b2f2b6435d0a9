// Music in the running game on the dummy audio device: the WAV capture of a run through the
// building, the office and the silent planner holds the songs and then silence, its header
// agrees with its size, and the process ends cleanly on a quit while the callback runs.
#include "process/game_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr size_t FRAME_BYTES = 4, RATE = 49716;

uint32_t u32_at(const std::string &b, size_t at)
{
    return (uint32_t)(unsigned char)b[at] | (uint32_t)(unsigned char)b[at + 1] << 8 |
           (uint32_t)(unsigned char)b[at + 2] << 16 | (uint32_t)(unsigned char)b[at + 3] << 24;
}

// Loudest left or right sample of the frames [from, to).
int peak(const std::string &wav, size_t from, size_t to)
{
    int p = 0;
    for (size_t i = 44 + from * FRAME_BYTES; i + 1 < wav.size() && i < 44 + to * FRAME_BYTES; i += 2) {
        int s = (short)((unsigned char)wav[i] | (unsigned char)wav[i + 1] << 8);
        p = std::max(p, std::abs(s));
    }
    return p;
}

size_t size_or_0(const fs::path &p)
{
    std::error_code e;
    size_t n = fs::file_size(p, e);
    return e ? 0 : n;
}

TEST(Music, a_run_captures_the_songs_then_the_planners_silence_and_quits_cleanly)
{
    fs::path dir = game_stage("music");
    fs::path wav = dir / "run.wav";
    Game g = game_launch(dir, {"QUENBO_NOSOUND=0", "QUENBO_WAVOUT=" + wav.string(),
                               "QUENBO_SPEED=8", "QUENBO_CLOCK=8", "QUENBO_NEWGAME=1",
                               "QUENBO_ROOM=1@6000,31@9000"});
    std::string log = game_wait_for(g, {"QUENBO_ROOM: Raum 31 betreten"}, 90);
    ASSERT_NE(log.find("Raum 31 betreten"), std::string::npos) << log;
    // A second and a half of the planner, counted in captured frames.
    size_t at_planner = size_or_0(wav), want = at_planner + RATE * 3 / 2 * FRAME_BYTES;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (size_or_0(wav) < want && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    int status = game_stop(g);
    std::string text = read_all(g.log);
    EXPECT_EQ(status, 0) << text;
    EXPECT_EQ(text.find("ERROR: AddressSanitizer"), std::string::npos) << text;

    std::string b = read_all(wav);
    ASSERT_GE(b.size(), want) << text;
    EXPECT_EQ(b.substr(0, 4) + b.substr(8, 8) + b.substr(36, 4), "RIFFWAVEfmt data");
    EXPECT_EQ(u32_at(b, 4) + 8, b.size());
    EXPECT_EQ(u32_at(b, 40) + 44, b.size());
    EXPECT_EQ(u32_at(b, 24), RATE);
    size_t frames = (b.size() - 44) / FRAME_BYTES;
    size_t planner = (at_planner - 44) / FRAME_BYTES;
    // Songs before the planner; its last half second silent.
    EXPECT_GT(peak(b, 0, planner), 8000);
    EXPECT_LT(peak(b, frames - RATE / 2, frames), 1000);
    fs::remove_all(dir);
}

}  // namespace

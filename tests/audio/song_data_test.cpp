// The room songs of the stand-in data: every song of the room-music table is generated, loads in
// the driver, ends all its streams on one tick, and sounds on the FM synthesiser without
// clipping; the tune compiler writes the event format exactly and names faults by line.
#include "song.h"
#include "song_check.h"

#include "audio/opl.h"
#include "shell/host_decode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>

namespace {

// The unpacked bytes of a packed song, read with the game's decoder as the music layer does.
std::vector<u8> unpack_song(const std::vector<u8> &packed)
{
    if (packed.size() < PACKED_HEADER_BYTES)
        return {};
    u32 input = host_packed_length(packed.data()) + PACKED_HEADER_BYTES;
    if (input > packed.size())
        return {};
    i32 n = 0;
    u8 *out = host_decode_lzw(packed.data(), input, &n);
    if (!out)
        return {};
    std::vector<u8> song(out, out + n);
    std::free(out);
    return song;
}

double rms(const std::vector<i16> &v, size_t from, size_t to)
{
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += (double)v[i] * v[i];
    return to > from ? std::sqrt(sum / (double)(to - from)) : 0;
}

const std::vector<CompiledSong> &tunes()
{
    static const std::vector<CompiledSong> songs = song_tunes();
    return songs;
}

const CompiledSong *tune(int number)
{
    for (const CompiledSong &s : tunes())
        if (s.number == number)
            return &s;
    return nullptr;
}

TEST(SongData, every_room_song_is_in_file_1_and_passes_the_load_check)
{
    std::vector<Resource> out;
    song_resources(out);
    std::map<int, const Resource *> by_number;
    for (const Resource &r : out) {
        EXPECT_EQ(by_number.count(r.number), 0u) << "song " << r.number << " twice";
        by_number[r.number] = &r;
    }
    EXPECT_EQ(out.size(), (size_t)SONG_COUNT) << "a resource that is not a room song";
    for (int number : SONG_NUMBERS) {
        SCOPED_TRACE("song " + std::to_string(number));
        ASSERT_EQ(by_number.count(number), 1u);
        const Resource &r = *by_number[number];
        EXPECT_EQ(r.file, 1);
        std::vector<u8> song = unpack_song(r.bytes);
        ASSERT_GE(song.size(), 25u);
        EXPECT_EQ(song.size(), host_packed_unpacked(r.bytes.data()));
        EXPECT_EQ(song, tune(number)->bytes);
        std::string why;
        EXPECT_EQ(song_check(song.data(), (u32)song.size(), why), 0) << why;
        // Every stream ends on the song's last tick, so the song loops without a seam.
        int streams = 0;
        for (int ch = 0; ch < 9; ++ch) {
            i32 ticks = song_channel_ticks(song.data(), (u32)song.size(), ch);
            if (ticks < 0)
                continue;
            ++streams;
            EXPECT_EQ(ticks, (i32)tune(number)->loop_ticks) << "channel " << ch;
        }
        EXPECT_GE(streams, 2) << "a tune has at least a melody and a bass";
    }
}

TEST(SongData, songs_are_all_different)
{
    for (size_t i = 0; i < tunes().size(); ++i)
        for (size_t j = i + 1; j < tunes().size(); ++j)
            EXPECT_NE(tunes()[i].bytes, tunes()[j].bytes) << tunes()[i].number << " " << tunes()[j].number;
}

// Plays each song through one full pass and into the next, as the driver would: it sounds all
// the way (no silent half second), never clips at the device's scaling, and starts over exactly
// when its streams end.
TEST(SongData, every_song_sounds_and_loops_without_clipping)
{
    const u32 window = OPL_CHIP_RATE / 2;
    for (const CompiledSong &t : tunes()) {
        SCOPED_TRACE("song " + std::to_string(t.number) + " " + t.name);
        u32 divisor = (u32)t.bytes[5] | (u32)t.bytes[6] << 8;
        double samples_per_tick = divisor * (double)OPL_CHIP_RATE / SONG_PIT_CLOCK;
        u32 frames = (u32)(samples_per_tick * t.loop_ticks) + OPL_CHIP_RATE;
        SongSound sound = song_play(t.bytes.data(), (u32)t.bytes.size(), frames);
        EXPECT_EQ(sound.clipped, 0u);
        EXPECT_EQ(sound.rewinds, (sound.ticks - 1) / t.loop_ticks);
        EXPECT_GE(sound.rewinds, 1u);
        double whole = rms(sound.left, 0, frames);
        EXPECT_GT(whole, 500.0) << "too quiet to hear";
        EXPECT_LT(whole, 12000.0) << "too loud for background music";
        for (u32 from = 0; from + window <= frames; from += window)
            EXPECT_GT(rms(sound.right, from, from + window), 100.0) << "silent at " << from / OPL_CHIP_RATE << " s";
    }
}

// Compiles a source of one song: that song, or an empty one after a failed expectation.
CompiledSong compile_one(const std::string &src)
{
    std::vector<CompiledSong> out;
    std::string why;
    EXPECT_EQ(song_compile(src.c_str(), out, why), 0) << why;
    EXPECT_EQ(out.size(), 1u);
    return out.size() == 1 ? out[0] : CompiledSong{};
}

// A tiny tune and the exact song it compiles to.
TEST(SongCompiler, writes_header_instrument_row_and_events)
{
    CompiledSong song = compile_one(
        "voice v1 01 02 03 04 05 06 07 C8 09 0A 0B\n"
        "song 300 Fixture   ; comment\n"
        "tempo 125 4\n"            // 500 steps a minute: 12 ticks a step
        "bar 4\n"
        "ch 0 @v1 v10 | c4:2 r:2 |\n"
        "ch 1 @v1 q0 l1 [ d#5 ]2 e5:2 |\n");
    EXPECT_EQ(song.number, 300);
    EXPECT_EQ(song.name, "Fixture");
    EXPECT_EQ(song.loop_ticks, 48u);
    u32 divisor = song_divisor(125, 4, 12);
    EXPECT_EQ(divisor, 11932u);
    std::vector<u8> want = {0, 0, 0, 1, 1, (u8)divisor, (u8)(divisor >> 8),
                            37, 0, 48, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                            // instrument row 0
                            0, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0xC8, 0x09, 0x0A, 0x0B,
                            // channel 0: instrument, volume (key-scale bits kept), C4 keyed for
                            // 22 ticks, key off for the 2-tick gap, a 24-tick rest, end
                            0x2B, 25, 0, 0xCA, 96, 22, 0x04, 2, 0x80, 24, 0x00,
                            // channel 1, held notes: the next note keys off and on in one event
                            0x29, 25, 0, 126, 12, 0x2C, 126, 12, 0x2C, 128, 24, 0x00};
    EXPECT_EQ(song.bytes, want);
}

TEST(SongCompiler, long_notes_split_their_delay_and_ties_extend)
{
    CompiledSong song = compile_one(
        "voice v1 01 02 03 04 05 06 07 08 09 0A 0B\n"
        "song 301 Long\n"
        "tempo 70 4\n"             // 280 steps a minute: 21 ticks a step
        "bar 16\n"
        "ch 0 @v1 c2:8 ~:8 |\n"
        "ch 1 t80 r:16 |\n");
    const std::vector<u8> &b = song.bytes;
    ASSERT_EQ(b.size(), 25u + 12u + 10u + 7u);
    // 336 ticks: 255 with the note, 79 more, then the 2-tick gap.
    std::vector<u8> ch0(b.begin() + 37, b.begin() + 47), ch1(b.begin() + 47, b.end());
    EXPECT_EQ(ch0, (std::vector<u8>{0x29, 25, 0, 48, 255, 0x80, 79, 0x04, 2, 0x00}));
    // A tempo change rides on the rest: divisor 10,653 for 80 beats a minute.
    EXPECT_EQ(song_divisor(80, 4, 21), 10653u);
    EXPECT_EQ(ch1, (std::vector<u8>{0x40, 0x9D, 0x29, 255, 0x80, 81, 0x00}));
    std::string check;
    EXPECT_EQ(song_check(b.data(), (u32)b.size(), check), 0) << check;
    EXPECT_EQ(song_channel_ticks(b.data(), (u32)b.size(), 0), 336);
    EXPECT_EQ(song_channel_ticks(b.data(), (u32)b.size(), 1), 336);
}

TEST(SongCompiler, names_the_line_of_each_fault)
{
    const char *head = "voice v1 01 02 03 04 05 06 07 08 09 0A 0B\nsong 300 T\ntempo 120 4\nbar 4\n";
    struct Case {
        const char *body;
        const char *fault;
    } cases[] = {
        {"ch 0 @v1 c4:3 |\n", "line 5: channel 0: bar line after 3 steps"},
        {"ch 0 @v1 c4:4\nch 1 @v1 c4:8\n", "line 2: song 300 channel 0 lasts 4 steps, the song 8"},
        {"ch 0 @v2 c4:4\n", "line 5: no voice named v2"},
        {"ch 0 @v1 c8:4\n", "line 5: 'c8:4' is not a note"},
        {"ch 0-1 @v1 c4+e4+g4:4\n", "line 5: chord 'c4+e4+g4:4' has more notes"},
        {"ch 0 c4:4\n", "line 5: channel 0 plays before it has a voice"},
        {"ch 0 @v1 [ c4:1 c4:1\n", "line 5: '[' without ']'"},
        {"ch 0 @v1 q64 c4:4\n", "line 2: song 300 channel 0 has a note no longer than its gap"},
        {"ch 0 @v1 c4:4\nsong 300 Again\ntempo 120 4\nbar 4\nch 0 @v1 c4:4\n", "line 6: song 300 is defined twice"},
        {"ch 9 @v1 c4:4\n", "line 5: channel '9' is not 0..8"},
        {"ch 0 @v1 c4:2\n", "song 300 ends inside a bar"},
        {"ch 0 @v1 c4:4 v3\n", "song 300 channel 0 ends with a change no note follows"},
    };
    for (const Case &c : cases) {
        std::vector<CompiledSong> out;
        std::string why;
        EXPECT_EQ(song_compile((std::string(head) + c.body).c_str(), out, why), -1) << c.body;
        EXPECT_NE(why.find(c.fault), std::string::npos) << c.body << " gave: " << why;
    }
}

// Songs the driver would refuse or whose streams run off the end are caught by the check.
TEST(SongCheck, refuses_what_the_driver_refuses_and_streams_that_do_not_end)
{
    std::vector<u8> base(25, 0);
    base[3] = 2;
    base[7] = 25;  // channel 0 at 25
    auto with = [&](std::vector<u8> tail) {
        std::vector<u8> s = base;
        s.insert(s.end(), tail.begin(), tail.end());
        return s;
    };
    std::vector<u8> short_song(24, 0), version3 = with({0x80, 5, 0x00});
    version3[3] = 3;
    struct Case {
        std::vector<u8> song;
        const char *fault;  // nullptr: accepted
    } cases[] = {
        {with({0x28, 60, 5, 0x80, 7, 0x00}), nullptr},
        {with({0xFF}), nullptr},                                    // any byte above 0x80 ends
        {short_song, "a song of 24 bytes is refused"},
        {version3, "song version 3 is refused"},
        {with({0x28, 60, 5}), "channel 0 runs past the song's end"},
        {with({0x28, 60}), "delay byte lies past the song's end"},
        {with({0x01, 40, 0, 9, 0x00}), "names an instrument past the song's end"},
        {with({0x80, 0, 0x00}), "delay of 0"},
    };
    for (const Case &c : cases) {
        std::string why;
        int rc = song_check(c.song.data(), (u32)c.song.size(), why);
        if (!c.fault) {
            EXPECT_EQ(rc, 0) << why;
        } else {
            EXPECT_EQ(rc, -1);
            EXPECT_NE(why.find(c.fault), std::string::npos) << why;
        }
    }
    std::vector<u8> ok = with({0x28, 60, 5, 0x80, 7, 0x00});
    EXPECT_EQ(song_channel_ticks(ok.data(), (u32)ok.size(), 0), 12);
    EXPECT_EQ(song_channel_ticks(ok.data(), (u32)ok.size(), 1), -1);
}

}  // namespace

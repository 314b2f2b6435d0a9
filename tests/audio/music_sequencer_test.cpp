// The song sequencer against a register-write observer: loading, the event commands, the
// register reset, tick timing, song end and loop count, fades and the control requests.
#include "audio/song_builder.h"

#include "audio/music_driver.h"
#include "audio/music_driver_state.h"
#include "testhost/testhost.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Loads small hand-built songs into the driver and checks the register writes, positions and
// status that follow. Most tests have no audio device and step music_sequencer_tick by hand; the
// timing tests open one and let pulled audio run the ticks. The driver reports its writes to an
// observer, which appends them to one shared list, so a test clears that list just before the tick
// or call it wants to look at. start_driver() must come before play(), which loads, sets playing
// and brings the volume up in that order.
typedef std::vector<std::pair<int, int>> Writes;
Writes writes;
void record(u8 reg, u8 value) { writes.push_back({reg, value}); }

MusicDriver &drv() { return *music_driver(); }

// A driver with no device (unless asked), observed from the first write on.
class Sequencer : public ::testing::Test {
protected:
    void SetUp() override { start_driver(0); }
    void TearDown() override
    {
        // Detached before the shutdown, so that writes made while closing are not recorded.
        drv().observer = nullptr;
        music_driver_shutdown();
    }
    void start_driver(i32 device)
    {
        music_driver_shutdown();
        // Must stand between shutdown and init: init then meets the device setting that this test
        // asked for.
        testhost_audio_reset(device);
        music_driver_init();
        drv().observer = record;
        writes.clear();
    }
    // Loads the song and starts it at full volume, forgetting the writes that took.
    void play(const SongBuilder &s)
    {
        // A failed ASSERT leaves only play(), not the calling test, so later failures in that test
        // may stem from this one.
        ASSERT_EQ(music_driver_load_song(s.bytes.data(), s.length()), 0);
        music_driver_set_playing(1);
        music_driver_control(MUSIC_FADE_IN, 0);
        writes.clear();
    }
    // Ticks until the driver stops, at most `limit` times; the number of ticks run.
    u32 ticks_until_stopped(u32 limit)
    {
        // The tick that stops the driver is counted too. A result equal to the limit can also mean
        // that it is still running.
        u32 n = 0;
        while (!drv().stopped && n < limit) {
            music_sequencer_tick();
            n++;
        }
        return n;
    }
};

TEST_F(Sequencer, a_refused_song_keeps_the_old_one)
{
    SongBuilder old;
    old.channel(0, {0x80, 9, 0x00});
    ASSERT_EQ(music_driver_load_song(old.bytes.data(), old.length()), 0);
    SongBuilder v3(3);
    v3.channel(0, {0x80, 1, 0x00});
    // The first stream starts at byte 25, so 24 bytes end just short of it.
    std::vector<u8> short_song(old.bytes.begin(), old.bytes.begin() + 24);
    EXPECT_EQ(music_driver_load_song(short_song.data(), 24), -4);
    EXPECT_EQ(music_driver_load_song(v3.bytes.data(), v3.length()), -4);
    ASSERT_EQ(drv().song_length, old.length());
    EXPECT_EQ(std::vector<u8>(drv().song, drv().song + drv().song_length), old.bytes);
    // Still the start of the old stream: neither refusal moved the channel.
    EXPECT_EQ(drv().channel_position[0], 25);
}

TEST_F(Sequencer, a_song_naming_no_channel_loads_and_never_ticks)
{
    // A device is open here so that the pull below, a tenth of a second or about ten default
    // ticks, would move the tick if the song were running.
    start_driver(1);
    SongBuilder none;
    none.append({0x28, 100, 1, 0x00});  // a stream no header entry names
    play(none);
    EXPECT_EQ(drv().active_channels, 0);
    testhost_audio_pull(MUSIC_RATE / 10);
    EXPECT_EQ(drv().tick, 0);
    EXPECT_TRUE(writes.empty());
}

// Channel 0's writes tick by tick for a stream played from a known key state.
struct StreamCase {
    const char *name;
    std::vector<u8> events;  // channel 0's stream, the last bytes of the song
    // One entry for each tick, in the exact order of the writes; an empty entry demands a tick
    // that writes nothing.
    std::vector<Writes> per_tick;
};

// v = 114: semitone 57, F-number 577 (0x241), block 4: 0xA0 = 0x41, 0xB0 = 0x12 | key.
// v = 116: semitone 58, F-number 611 (0x263).
const StreamCase STREAM_CASES[] = {
    {"0x28 sets a note with key on", {0x28, 114, 1, 0x00},
     {{{0xA0, 0x41}, {0xB0, 0x32}}, {{0xB0, 0x12}}}},
    {"0x24 retriggers the note", {0x28, 114, 1, 0x24, 1, 0x00},
     {{{0xA0, 0x41}, {0xB0, 0x32}}, {{0xB0, 0x12}, {0xA0, 0x41}, {0xB0, 0x32}}, {{0xB0, 0x12}}}},
    {"0x2C sets a new note and retriggers", {0x28, 114, 1, 0x2C, 116, 1, 0x00},
     {{{0xA0, 0x41}, {0xB0, 0x32}}, {{0xB0, 0x12}, {0xA0, 0x63}, {0xB0, 0x32}}, {{0xB0, 0x12}}}},
    {"a note without 0x20 keeps the key state", {0x28, 114, 1, 0x08, 116, 1, 0x04, 1, 0x08, 114, 1, 0x00},
     {{{0xA0, 0x41}, {0xB0, 0x32}}, {{0xA0, 0x63}, {0xB0, 0x32}}, {{0xB0, 0x12}},
      {{0xA0, 0x41}, {0xB0, 0x12}}, {}}},
    {"raw frequency, with and without key", {0x10, 0x98, 0x11, 1, 0x30, 0x77, 0x0D, 1, 0x00},
     {{{0xA0, 0x98}, {0xB0, 0x11}}, {{0xA0, 0x77}, {0xB0, 0x2D}}, {{0xB0, 0x0D}}}},
    {"a delay counts from the event's due tick", {0x28, 114, 0, 0x28, 116, 0, 0x04, 3, 0x00},
     {{{0xA0, 0x41}, {0xB0, 0x32}}, {{0xA0, 0x63}, {0xB0, 0x32}}, {{0xB0, 0x12}}, {}, {}}},
    {"a stream running into the end ends at its next due tick", {0x28, 114, 1},
     {{{0xA0, 0x41}, {0xB0, 0x32}}, {{0xB0, 0x12}}}},
    {"a note past the end reads 0x57 and 0x01", {0x80, 1, 0x28},
     {{}, {{0xA0, 0x57}, {0xB0, 0x21}}}},
    {"a raw frequency past the end reads 0", {0x80, 1, 0x30, 0x44},
     {{}, {{0xA0, 0x44}, {0xB0, 0x20}}}},
};

TEST_F(Sequencer, event_streams_write_the_channel_registers)
{
    for (const StreamCase &c : STREAM_CASES) {
        SCOPED_TRACE(c.name);
        start_driver(0);
        SongBuilder s;
        s.channel(1, song_wait_stream(100));  // keeps the song from ending with channel 0
        // Added after channel 1, so that these events are the last bytes of the song. The cases
        // that read past the end depend on this order.
        s.channel(0, c.events);
        play(s);
        for (size_t t = 0; t < c.per_tick.size(); ++t) {
            SCOPED_TRACE("tick " + std::to_string(t));
            // Cleared for each tick, so a write that comes a tick early or late fails its own
            // entry.
            writes.clear();
            music_sequencer_tick();
            EXPECT_EQ(writes, c.per_tick[t]);
        }
    }
}

TEST_F(Sequencer, a_channel_behind_plays_one_event_per_tick_and_keeps_its_rhythm)
{
    SongBuilder s;
    // The events have delays 0, 0 and 5. Counted from tick 2, on which the third one plays, its
    // delay would end at 7; counted from its due tick 0 it ends at 5.
    s.channel(0, {0x28, 114, 0, 0x28, 116, 0, 0x04, 5, 0x80, 1, 0x00});
    play(s);
    for (int t = 0; t < 3; ++t)
        music_sequencer_tick();
    // Three events on ticks 0, 1, 2, all due at 0; the third's delay counts from 0.
    EXPECT_EQ(drv().channel_due[0], 5);
    EXPECT_EQ(drv().tick, 3);
}

TEST_F(Sequencer, an_instrument_sets_both_operators_and_the_channel_volume)
{
    SongBuilder s;
    // The first byte goes to 0xC4, the next five to the modulator and the last five to the
    // carrier. The instrument is placed first because the stream needs its offset, low byte first.
    u16 ins = s.instrument({0x0B, 0x21, 0x12, 0xF3, 0x44, 0x01, 0x31, 0x85, 0xE6, 0x27, 0x02});
    s.channel(4, {0x01, (u8)ins, (u8)(ins >> 8), 1, 0x00});
    play(s);
    music_sequencer_tick();
    // Channel 4: modulator offset 9, carrier offset 12.
    Writes expect = {{0x29, 0x21}, {0x49, 0x12}, {0x69, 0xF3}, {0x89, 0x44}, {0xE9, 0x01},
                     {0xC4, 0x0B}, {0x2C, 0x31}, {0x4C, 0x85}, {0x6C, 0xE6}, {0x8C, 0x27},
                     {0xEC, 0x02}};
    EXPECT_EQ(writes, expect);
    // The channel's volume is the carrier's level byte, 0x85, with its key-scale bits.
    EXPECT_EQ(drv().channel_volume[4], 0x85);
}

TEST_F(Sequencer, a_volume_sets_the_modulator_too_on_an_additive_channel)
{
    SongBuilder s;
    // The first byte, 0x01, makes the channel additive, and 0x92 is the modulator's level:
    // key-scale bits 0x80 and attenuation 0x12.
    u16 ins = s.instrument({0x01, 0, 0x92, 0, 0, 0, 0, 0x10, 0, 0, 0});
    s.channel(2, {0x01, (u8)ins, (u8)(ins >> 8), 1, 0x02, 0x47, 1, 0x00});
    play(s);
    music_sequencer_tick();
    // The first tick loads the instrument; its writes are dropped so that the volume event stands
    // alone. Volume 0x47 goes to the carrier whole, while the modulator gets 0x80 | 0x07 = 0x87.
    writes.clear();
    music_sequencer_tick();
    // Channel 2: carrier 0x45, modulator 0x42 keeps its key-scale bits (0x80).
    EXPECT_EQ(writes, (Writes{{0x45, 0x47}, {0x42, 0x87}}));
    EXPECT_EQ(drv().channel_volume[2], 0x47);
}

TEST_F(Sequencer, tempo_parameters_and_header_divisors_below_100_are_ignored)
{
    struct Case {
        u16 header;
        std::vector<u8> events;
        u16 divisor;
    } cases[] = {
        {11930, {0x40, 99, 0, 1, 0x00}, 11930},
        {11930, {0x40, 100, 0, 1, 0x00}, 100},
        {11930, {0x40, 0x34, 0x12, 1, 0x00}, 0x1234},
        {99, {0x80, 1, 0x00}, 5000},
        {100, {0x80, 1, 0x00}, 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.header);
        // A value none of the songs asks for, so a refused header divisor shows as 5000 left in
        // place.
        drv().pit_divisor = 5000;
        SongBuilder s(0, 1, c.header);
        s.channel(0, c.events);
        play(s);
        // The other two cases test the header alone, which takes effect on loading. These need a
        // tick to run their 0x40 event, whose divisor comes low byte first: 0x34, 0x12 is 0x1234.
        if (c.header == 11930)
            music_sequencer_tick();
        EXPECT_EQ(drv().pit_divisor, c.divisor);
    }
}

TEST_F(Sequencer, the_register_reset_writes_every_register_once_from_the_top)
{
    struct Range {
        int from, to, value;
        bool operators;
    } ranges[] = {
        {0xE0, 0xF5, 0x00, true}, {0xC0, 0xC8, 0x00, false}, {0xBD, 0xBD, 0x00, false},
        {0xB8, 0xB8, 0x0E, false}, {0xB7, 0xB7, 0x09, false}, {0xB0, 0xB6, 0x1F, false},
        {0xA8, 0xA8, 0x02, false}, {0xA7, 0xA7, 0x57, false}, {0x80, 0x95, 0xEE, true},
        {0x60, 0x75, 0xEE, true}, {0x40, 0x55, 0x3F, true}, {0x20, 0x35, 0x00, true},
        {0x08, 0x08, 0x40, false}, {0x02, 0x04, 0x00, false}, {0x01, 0x01, 0x20, false},
    };
    // Register 0x01 is expected twice, ahead of the rest and again at the end. On an OPL2 its bit
    // 0x20 is what lets the registers from 0xE0 up select a waveform.
    Writes expect = {{0x01, 0x20}};
    for (const Range &r : ranges)
        for (int reg = r.to; reg >= r.from; --reg)
            if (!r.operators || ((reg & 7) < 6 && (reg & 0x1F) < 0x16))
                expect.push_back({reg, r.value});
    // Drops what start_driver() and earlier calls may have left, since the whole list is compared.
    // The operator ranges have gaps: offsets 6, 7, 14 and 15 belong to no operator, which leaves
    // 18 writes in each.
    writes.clear();
    music_reset_registers();
    EXPECT_EQ(writes, expect);
    EXPECT_EQ(drv().register_shadow[0xB8], 0x0E);
}

TEST_F(Sequencer, the_default_tick_runs_101_times_in_a_second_of_frames)
{
    start_driver(1);
    SongBuilder s;
    s.channel(0, song_wait_stream(1000));
    play(s);
    testhost_audio_pull(MUSIC_RATE);
    // The PC timer runs at 1193182 Hz, so divisor 11930 gives about 100.01 ticks a second. With
    // one tick at the very start, the 101st falls just inside the second; at double length it is
    // the 51st.
    EXPECT_EQ(drv().tick, 101);
    // A multiplier of 2 doubles the tick length.
    SongBuilder slow(0, 2, 11930);
    slow.channel(0, song_wait_stream(1000));
    play(slow);
    testhost_audio_pull(MUSIC_RATE);
    EXPECT_EQ(drv().tick, 51);
    // A multiplier of 0 counts as 1.
    SongBuilder zero(0, 0, 11930);
    zero.channel(0, song_wait_stream(1000));
    play(zero);
    testhost_audio_pull(MUSIC_RATE);
    EXPECT_EQ(drv().tick, 101);
}

TEST_F(Sequencer, the_song_restarts_after_65536_ticks)
{
    SongBuilder s;
    u16 at = s.channel(0, song_wait_stream(70000));
    play(s);
    for (u32 t = 0; t < 65535; ++t)
        music_sequencer_tick();
    ASSERT_EQ(drv().tick, 65535);
    // This tick wraps the 16-bit count, restarts the song and plays its first event at once. That
    // leaves the tick at 1 and the channel two bytes into its stream, past one wait event.
    music_sequencer_tick();
    EXPECT_EQ(drv().tick, 1);
    EXPECT_EQ(drv().channel_position[0], at + 2);
    // One restart takes the count from 0 down to 65535, which is why a song can play 65536 times
    // before it stops.
    EXPECT_EQ(drv().loop_count, 65535);
    EXPECT_FALSE(drv().stopped);
}

TEST_F(Sequencer, a_short_song_plays_65536_times_then_stops)
{
    SongBuilder s;
    s.channel(0, {0x28, 114, 1, 0x00});
    play(s);
    u32 notes = 0;
    // Replaces the recorder after play() and keeps just the key-on writes of channel 0, so that
    // the list length is the number of times the note was played.
    drv().observer = [](u8 reg, u8 value) {
        if (reg == 0xB0 && (value & 0x20))
            writes.push_back({reg, value});
    };
    u32 ticks = ticks_until_stopped(70000);
    notes = (u32)writes.size();
    EXPECT_EQ(notes, 65536u);
    // The end and the next start share a tick, so each playing costs one tick; the last tick finds
    // the end and stops.
    EXPECT_EQ(ticks, 65537u);
    EXPECT_TRUE(drv().stopped);
}

struct FadeSetUp {
    u8 multiplier;
    u16 divisor, duration;
    i16 step;  // 0: refused, completes at once
};
// With multiplier 1 and divisor 11930 the step is 16384 / duration rounded down: 100 gives 163,
// and 16385 gives 0. Duration 1 would give 16384, which is too large and is refused as well. The
// limit lies at 0x3F00: 16127 is one below it.
const FadeSetUp FADE_SET_UPS[] = {
    {1, 11930, 100, 163}, {1, 11930, 2, 8192}, {1, 11930, 1, 0}, {1, 11930, 0, 0},
    {1, 11930, 16384, 1}, {1, 11930, 16385, 0}, {0, 11930, 100, 0},
    {255, 65535, 2000, 8388}, {255, 65535, 1000, 0},
    {255, 11789, 256, 16127},  // the largest step still taken
};

TEST_F(Sequencer, fade_set_ups_take_their_step_or_complete_at_once)
{
    for (const FadeSetUp &f : FADE_SET_UPS) {
        for (int out = 0; out < 2; ++out) {
            SCOPED_TRACE(std::to_string(f.multiplier) + "/" + std::to_string(f.divisor) + "/" +
                         std::to_string(f.duration) + (out ? " out" : " in"));
            SongBuilder s(0, f.multiplier, f.divisor);
            s.channel(0, {0x02, 0x10, 1, 0x00});
            play(s);
            music_sequencer_tick();
            i32 st = music_driver_control(out ? MUSIC_FADE_OUT : MUSIC_FADE_IN, f.duration);
            // The level is an attenuation, so fading out counts it up with a positive step and
            // fading in counts it down from 0x3F00.
            EXPECT_EQ(drv().fade_step, out ? f.step : -f.step);
            if (f.step == 0) {
                EXPECT_EQ(drv().fade_level, 0);
                // A refused fade still has its final effect: out stops the song, in leaves it
                // playing at full volume.
                EXPECT_EQ(drv().stopped, out);
                EXPECT_EQ(st & MUSIC_STATUS_STOPPED, out ? MUSIC_STATUS_STOPPED : 0);
            } else {
                EXPECT_EQ(drv().fade_level, out ? 1 : 0x3F00);
                EXPECT_EQ(st, MUSIC_STATUS_PLAYING | (out ? MUSIC_STATUS_FADING_OUT : MUSIC_STATUS_FADING_IN));
            }
        }
    }
}

TEST_F(Sequencer, a_one_second_fade_out_stops_on_its_100th_tick)
{
    SongBuilder s;
    s.channel(0, {0x02, 0x10, 1, 0x80, 250, 0x00});
    play(s);
    music_sequencer_tick();
    music_driver_control(MUSIC_FADE_OUT, 100);
    // The level starts at 1 and gains 163 a tick, so after 99 ticks it is 16138, the first value
    // above 0x3F00 (16128). The next tick sees that and stops.
    EXPECT_EQ(ticks_until_stopped(1000), 100u);
    EXPECT_EQ(drv().fade_step, 0);
}

TEST_F(Sequencer, a_fade_over_a_running_one_keeps_its_level_and_a_timed_fade_in_restarts)
{
    SongBuilder s;
    s.channel(0, {0x02, 0x12, 1, 0x80, 250, 0x00});
    play(s);
    music_sequencer_tick();
    music_driver_control(MUSIC_FADE_IN, 100);
    for (int t = 0; t < 10; ++t)
        music_sequencer_tick();
    u16 level = drv().fade_level;
    ASSERT_LT(level, 0x3F00);
    // Ten ticks have brought the level down from 16128 to 14498. The fade-out must go on from
    // there; starting again at 1 would make the sound jump to nearly full volume.
    music_driver_control(MUSIC_FADE_OUT, 100);
    EXPECT_EQ(drv().fade_level, level);
    EXPECT_EQ(drv().fade_step, 163);

    // A level of exactly 0x3F00 still plays; only one above it stops.
    drv().fade_level = 0x3F00 - 163;
    // The first tick brings the level to exactly 16128, the second finds it not above the limit
    // and carries it past, and the third stops the song.
    music_sequencer_tick();
    EXPECT_EQ(drv().fade_level, 0x3F00);
    music_sequencer_tick();
    EXPECT_FALSE(drv().stopped);
    music_sequencer_tick();
    EXPECT_TRUE(drv().stopped);

    // A timed fade-in on the stopped song un-stops it with its volumes back.
    EXPECT_EQ(drv().register_shadow[0x43], 0x3F);
    music_driver_control(MUSIC_FADE_IN, 100);
    EXPECT_FALSE(drv().stopped);
    // The song's own volume is back in the register at once, before a tick has applied the fade
    // level.
    EXPECT_EQ(drv().register_shadow[0x43], 0x12);
    EXPECT_EQ(drv().fade_level, 0x3F00);
}

TEST_F(Sequencer, a_fade_writes_levels_only_and_keeps_key_scale_bits)
{
    SongBuilder s;
    s.channel(0, {0x02, 0x85, 200, 0x00});  // key-scale 2, attenuation 5
    s.channel(1, {0x02, 0x3F, 200, 0x00});  // silent
    s.channel(2, {0x02, 0xFA, 200, 0x00});  // key-scale 3, attenuation 58
    play(s);
    music_sequencer_tick();
    music_driver_control(MUSIC_FADE_OUT, 100);
    for (int t = 0; t < 40; ++t)
        music_sequencer_tick();
    writes.clear();
    // Read before the tick because the tick writes with the level it finds and steps it
    // afterwards. After 40 ticks the level is 1 + 40 * 163 = 6521, so this is 25, and channel 0
    // gets 0x80 | 30.
    u8 a = (u8)(drv().fade_level >> 8);
    music_sequencer_tick();
    // Channel 0's carrier is 0x43, channel 1's 0x44, channel 2's 0x45.
    EXPECT_EQ(writes, (Writes{{0x43, 0x80 | (5 + a)}, {0x45, 0xC0 | 63}}));
    // The stored volumes stay unfaded; a later fade-in needs them to bring the channels back.
    EXPECT_EQ(drv().channel_volume[0], 0x85);
    EXPECT_EQ(drv().channel_volume[1], 0x3F);
    EXPECT_EQ(drv().channel_volume[2], 0xFA);
}

TEST_F(Sequencer, fade_in_at_once_on_a_stopped_song_restores_volumes_and_goes_on)
{
    SongBuilder s;
    s.channel(0, {0x02, 0x12, 1, 0x28, 114, 1, 0x80, 1, 0x28, 116, 9, 0x00});
    play(s);
    music_sequencer_tick();
    music_sequencer_tick();
    music_driver_control(MUSIC_STOP, 0);
    EXPECT_EQ(drv().register_shadow[0x43], 0x3F);
    EXPECT_EQ(drv().register_shadow[0xB0] & 0x20, 0);
    writes.clear();
    i32 st = music_driver_control(MUSIC_FADE_IN, 0);
    EXPECT_EQ(st, MUSIC_STATUS_PLAYING);
    EXPECT_EQ(drv().register_shadow[0x43], 0x12);
    // Stopping and resuming leave the position alone. Two more ticks play the wait and then note
    // 116, whose low byte is 0x63; a restart would have reached note 114 and 0x41 instead.
    EXPECT_EQ(drv().tick, 2);
    music_sequencer_tick();
    music_sequencer_tick();
    EXPECT_EQ(drv().register_shadow[0xA0], 0x63);  // the fourth event, not the first
}

TEST_F(Sequencer, pause_and_play_report_the_state_before_and_mute_and_restore)
{
    SongBuilder s;
    s.channel(0, {0x02, 0x21, 1, 0x80, 200, 0x00});
    play(s);
    music_sequencer_tick();
    // The result describes the state before the call, so pausing returns the playing flag and the
    // following resume returns 0.
    EXPECT_EQ(music_driver_set_playing(0), MUSIC_STATUS_PLAYING);
    EXPECT_EQ(drv().register_shadow[0x43], 0x3F);
    EXPECT_EQ(music_driver_set_playing(1), 0);
    EXPECT_EQ(drv().register_shadow[0x43], 0x21);
    music_driver_control(MUSIC_STOP, 0);
    // Playing and stopped are separate flags: a stopped song still counts as playing until it is
    // paused.
    EXPECT_EQ(music_driver_set_playing(0), MUSIC_STATUS_PLAYING | MUSIC_STATUS_STOPPED);
    music_driver_set_playing(1);
    EXPECT_EQ(drv().register_shadow[0x43], 0x3F);  // still stopped
}

TEST_F(Sequencer, calls_hold_the_device_lock_only_while_a_device_is_open)
{
    SongBuilder s;
    s.channel(0, {0x80, 1, 0x00});
    for (i32 device : {0, 1}) {
        SCOPED_TRACE(device);
        start_driver(device);
        // Taken after start_driver(), so that locks held during start-up do not count. The three
        // calls below take one lock each.
        i32 before = testhost_audio_locks();
        music_driver_load_song(s.bytes.data(), s.length());
        music_driver_set_playing(1);
        music_driver_control(MUSIC_FADE_IN, 0);
        EXPECT_EQ(testhost_audio_locks() - before, device ? 3 : 0);
        EXPECT_EQ(testhost_audio_lock_depth(), 0);
    }
}

TEST(MusicWav, header_sizes_are_counted_in_64_bits_and_capped)
{
    // The data size is capped at 0xFFFFFFFF - 36 so that the RIFF size, 36 more, still fits 32
    // bits. The last row's low 32 bits are 4096, so a 32-bit count would wrongly give the sizes of
    // the second row.
    struct Case {
        u64 bytes;
        u32 riff, data;
    } cases[] = {
        {0, 36, 0},
        {4096, 4132, 4096},
        {0xFFFFFFFFull - 36, 0xFFFFFFFFu, 0xFFFFFFFFu - 36},
        {0xFFFFFFFFull, 0xFFFFFFFFu, 0xFFFFFFFFu - 36},
        {0x100001000ull, 0xFFFFFFFFu, 0xFFFFFFFFu - 36},
    };
    for (const Case &c : cases) {
        u8 h[44];
        music_wav_header(h, c.bytes);
        auto u32_at = [&](int at) { return (u32)h[at] | (u32)h[at + 1] << 8 | (u32)h[at + 2] << 16 | (u32)h[at + 3] << 24; };
        EXPECT_EQ(u32_at(4), c.riff) << c.bytes;
        EXPECT_EQ(u32_at(40), c.data) << c.bytes;
        EXPECT_EQ(u32_at(24), 49716u);
        // Bytes per second: 49716 frames of two 16-bit samples, or 4 bytes each.
        EXPECT_EQ(u32_at(28), 198864u);
        EXPECT_EQ(std::string((const char *)h, 4) + std::string((const char *)h + 8, 8) +
                      std::string((const char *)h + 36, 4),
                  "RIFFWAVEfmt data");
    }
}

}  // namespace

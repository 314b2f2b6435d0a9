// The room songs: a small compiler from our tune notation (songs_tunes.inc) to the song format
// the music driver plays, and the LZW-packed song resources of data file 1.
//
// Song layout written: 25-byte header (3 unread bytes, version, tempo multiplier 1, u16 tick
// divisor, u16 x 9 channel stream offsets), the instrument table of 12-byte rows (byte 0 the
// row number, bytes 1..11 registers C0, modulator 20/40/60/80/E0, carrier 20/40/60/80/E0), then
// the channel streams. Every channel of a song lasts the same number of ticks, so all of them end
// on the same tick and the song loops without a seam.
#pragma once
#include "rscgen.h"
#include <string>
#include <vector>

constexpr int SONG_HEADER_BYTES = 25;
constexpr int SONG_INSTRUMENT_BYTES = 12;
constexpr int SONG_CHANNELS = 9;
constexpr u8 SONG_VERSION = 1;
constexpr u32 SONG_PIT_CLOCK = 1193182;
// Ticks per step are chosen so that a tick lasts about this many seconds: 1/100.
constexpr u32 SONG_TICKS_PER_SECOND = 100;

// Event command bits of the song format.
enum : u8 {
    SONG_EVENT_END = 0x00,
    SONG_EVENT_INSTRUMENT = 0x01,
    SONG_EVENT_VOLUME = 0x02,
    SONG_EVENT_KEY_OFF = 0x04,
    SONG_EVENT_NOTE = 0x08,
    SONG_EVENT_RAW_FREQ = 0x10,
    SONG_EVENT_KEY_ON = 0x20,
    SONG_EVENT_TEMPO = 0x40,
    SONG_EVENT_DELAY_ONLY = 0x80,
};

// Every song number the rooms play, in the order of the room-music table.
constexpr int SONG_NUMBERS[] = {255, 97, 87, 96, 82, 78, 93, 79, 147, 94, 88, 81, 92,
                                80, 254, 89, 90, 85, 84, 148, 83, 91, 86, 149};
constexpr int SONG_COUNT = (int)(sizeof SONG_NUMBERS / sizeof SONG_NUMBERS[0]);

// One compiled song, unpacked.
struct CompiledSong {
    int number;          // resource number
    std::string name;    // the tune's title in the source
    std::vector<u8> bytes;
    u32 loop_ticks;      // ticks of one pass; every channel ends on this tick
};

// Compiles tune notation into songs, in source order. Returns 0, or -1 with `why` naming the
// source line and the fault.
int song_compile(const char *source, std::vector<CompiledSong> &out, std::string &why);
// Tick divisor of the interval timer for `bpm` beats of `steps` steps of `ticks` ticks each;
// 0 when it falls outside 100..65,535.
u32 song_divisor(u32 bpm, u32 steps, u32 ticks);
// Ticks per step for `bpm` and `steps` per beat: about SONG_TICKS_PER_SECOND ticks a second,
// at least 2.
u32 song_ticks_per_step(u32 bpm, u32 steps);
// The songs of songs_tunes.inc, compiled; a fault in the source stops the generator.
std::vector<CompiledSong> song_tunes();

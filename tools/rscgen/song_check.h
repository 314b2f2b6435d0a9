// Reads songs the way the music driver does: the load check, a walk of every channel's event
// stream, and a play-through on the FM synthesiser with the driver's tick timing, so the data
// check and the tests can tell that a song loads, ends its streams and actually sounds.
#pragma once
#include "shell/types.h"
#include <string>
#include <vector>

// 0 when the driver loads the song (at least 25 bytes, version 0..2) and every channel's stream
// ends inside the song with no event, instrument or delay byte past its end and no delay of 0;
// -1 with `why` naming the first fault.
int song_check(const u8 *song, u32 length, std::string &why);
// Ticks from the song's start to the end of channel `channel`'s stream; -1 when the channel has
// no stream or its stream runs past the song's end.
i32 song_channel_ticks(const u8 *song, u32 length, int channel);

// What a play-through produced: the device's samples (synthesiser output times 3, clamped).
struct SongSound {
    std::vector<i16> left, right;
    u32 clipped = 0;      // samples whose scaled value had to be clamped
    u32 ticks = 0;        // sequencer ticks run
    u32 rewinds = 0;      // times every channel had ended and the song started over
};

// Plays `frames` output frames of a loaded song started at full volume, with the driver's
// sequencer, tick arithmetic and output scaling.
SongSound song_play(const u8 *song, u32 length, u32 frames);

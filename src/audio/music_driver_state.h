// The music driver's state and the sequencer's operations, shared by the driver's files and
// read by its tests. Host-only: nothing here is part of the data-segment image or a save.
#pragma once
#include "audio/opl.h"
#include "shell/types.h"

#include <cstdio>

enum : i32 { MUSIC_CHANNELS = 9, MUSIC_HEADER_BYTES = 25 };

struct MusicDriver {
    u8 register_shadow[256];         // what the driver last wrote to each register
    u8 channel_volume[MUSIC_CHANNELS];  // as last set by an instrument or volume command
    u16 channel_due[MUSIC_CHANNELS];    // tick at which the channel's next event is due
    u16 channel_position[MUSIC_CHANNELS];  // offset of its next event; 0 = inactive
    i32 active_channels;
    u16 tick;                        // ticks since the song's start
    u8 *song;                        // the driver's own copy, or none
    u16 song_length;
    u8 tempo_multiplier;             // 0 counts as 1
    u16 pit_divisor;                 // tick length in 1/1,193,182 s
    double samples_to_tick;          // output frames until the next tick
    i32 stopped;                     // no ticks and silent until un-stopped
    i32 paused;
    u16 fade_level;                  // high byte added to every channel's attenuation
    i16 fade_step;                   // per tick: < 0 fading in, > 0 fading out
    u16 loop_count;
    u32 device;                      // audio device, 0 = none
    FILE *wav_file;                  // capture, or none
    u64 wav_bytes;                   // sample bytes in the capture
    void (*observer)(u8 reg, u8 value);  // sees every register write (tests)
    OplChip chip;
};

// The one driver.
MusicDriver *music_driver();

// Writes a register: shadow, observer, then the synthesiser's write queue.
void music_write(u8 reg, u8 value);
// The power-on register values, written from 0xFF down.
void music_reset_registers();
// The carrier's level, and the modulator's too for an additive channel.
void music_set_channel_volume(int channel, u8 volume);
// Keys every channel off and mutes it; the stored volumes stay so they can be restored.
void music_silence();
// Writes each channel's stored volume back.
void music_restore_volumes();
// Back to the song's start with the header's tempo; all channels muted.
void music_rewind_song();
// One sequencer tick: due events, song end and loop, fade step.
void music_sequencer_tick();
// The 44-byte capture header for `data_bytes` bytes of samples.
void music_wav_header(u8 out[44], u64 data_bytes);

// The sound output: one audio device that pulls 16-bit stereo frames from a callback on the
// platform's audio thread. The music driver owns the only device and takes the device lock
// around every change it makes from the game thread.
#pragma once
#include "shell/types.h"

// Fills `length` bytes of interleaved signed 16-bit little-endian left/right samples.
typedef void (*HostAudioCallback)(void *user, u8 *buffer, i32 length);

// Starts the audio subsystem and opens the default output device at `rate` frames a second,
// 16-bit little-endian stereo, `frames` per buffer, with no changes allowed (the platform
// converts when the hardware differs). The device starts paused. Its id, or 0 when there is no
// audio (the subsystem or the device cannot be had).
u32 host_audio_open(i32 rate, i32 frames, HostAudioCallback callback, void *user);
// 0 lets the callback run, 1 holds it.
void host_audio_pause(u32 device, i32 pause);
// While locked the callback does not run; the lock nests.
void host_audio_lock(u32 device);
void host_audio_unlock(u32 device);
// Closes the device; returns once the callback has run for the last time.
void host_audio_close(u32 device);

// Music driver: plays one song at a time on the FM synthesiser's nine channels. The audio
// device's callback runs the song sequencer, the fades and the synthesis on the platform's audio
// thread and can append all it plays to a WAV capture; every operation from the game thread
// holds the device lock for its whole length.
#pragma once
#include "shell/types.h"

// Status bits returned by the control operations.
enum : i32 {
    MUSIC_STATUS_PLAYING = 1,    // not paused
    MUSIC_STATUS_STOPPED = 2,
    MUSIC_STATUS_FADING_IN = 4,
    MUSIC_STATUS_FADING_OUT = 8,
};

// Control requests.
enum : i32 { MUSIC_STOP = 2, MUSIC_FADE_IN = 4, MUSIC_FADE_OUT = 8 };

// Output frames a second and frames per device buffer.
enum : i32 { MUSIC_RATE = 49716, MUSIC_BUFFER_FRAMES = 1024 };

// Resets the synthesiser and its registers, then opens the audio device unless QUENBO_NOSOUND
// is a non-zero integer or no audio can be had, opens the QUENBO_WAVOUT capture when a device
// is open, and starts the callback. The driver starts paused with no song.
void music_driver_init();
// Closes the device, resets the registers and frees the song; the capture file is closed.
void music_driver_shutdown();
// Copies a song and rewinds it; it stays stopped until music_driver_control starts it. 0, or
// -4 for a song shorter than 25 bytes or of a version above 2 (the old song stays loaded).
i32 music_driver_load_song(const u8 *data, u16 length);
// Bit 0 of flag set plays, clear pauses. The status bits before the call.
i32 music_driver_set_playing(i32 flag);
// MUSIC_FADE_IN / MUSIC_FADE_OUT over duration hundredths of a second (0: at once); other flags
// stop (MUSIC_STOP set) or un-stop at full volume. The status bits after the call.
i32 music_driver_control(i32 flags, u16 duration);
// The device's callback: fills length bytes of 16-bit stereo frames.
void music_audio_callback(void *user, u8 *buffer, i32 length);

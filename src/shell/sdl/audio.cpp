// The sound output on SDL's audio device.
#include "shell/host_audio.h"

#include <SDL.h>

// Plays 16-bit stereo sound through a callback that SDL runs on its own thread. Opening returns 0
// on failure, and the other calls ignore a device of 0. A new device starts paused, so it must be
// unpaused before the callback runs.
u32 host_audio_open(i32 rate, i32 frames, HostAudioCallback callback, void *user)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return 0;
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_S16LSB;
    want.channels = 2;
    want.samples = (Uint16)frames;
    want.callback = callback;
    want.userdata = user;
    SDL_AudioSpec have{};
    // With no changes allowed, SDL converts if needed and the callback gets the format asked for.
    SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    return dev;
}

void host_audio_pause(u32 device, i32 pause)
{
    if (device)
        SDL_PauseAudioDevice(device, pause);
}

void host_audio_lock(u32 device)
{
    if (device)
        SDL_LockAudioDevice(device);
}

void host_audio_unlock(u32 device)
{
    if (device)
        SDL_UnlockAudioDevice(device);
}

void host_audio_close(u32 device)
{
    if (device)
        SDL_CloseAudioDevice(device);
}

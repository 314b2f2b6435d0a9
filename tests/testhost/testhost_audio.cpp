// A sound output the test drives: the device opens unless the test says there is no audio, and
// the callback runs only when the test pulls frames, on the test's own thread.
#include "shell/host_audio.h"
#include "testhost/testhost.h"

#include <vector>

namespace {

// Models one sound output as a single shared record that the host_audio functions change and the
// testhost_audio functions read back. The callback given at open is stored and runs only inside
// testhost_audio_pull, while the device is open, unpaused and unlocked. A test therefore needs an
// open and then an unpause before a pull can yield samples.
struct TestAudio {
    i32 available = 1;
    u32 device = 0;
    HostAudioCallback callback = nullptr;
    void *user = nullptr;
    i32 paused = 1;
    i32 lock_depth = 0;
    i32 locks = 0;
    i32 opens = 0;
};
TestAudio audio;

}  // namespace

u32 host_audio_open(i32, i32, HostAudioCallback callback, void *user)
{
    if (!audio.available)
        return 0;
    audio.device = 1;
    audio.callback = callback;
    audio.user = user;
    // Each successful open starts paused, so pulls return zeros until host_audio_pause passes 0.
    audio.paused = 1;
    audio.opens++;
    return audio.device;
}

void host_audio_pause(u32 device, i32 pause)
{
    if (device == audio.device)
        audio.paused = pause;
}

void host_audio_lock(u32 device)
{
    // A closed output has device 0 too, so without the first check a lock on 0 would be counted.
    if (device == 0 || device != audio.device)
        return;
    audio.lock_depth++;
    audio.locks++;
}

void host_audio_unlock(u32 device)
{
    if (device != 0 && device == audio.device)
        audio.lock_depth--;
}

void host_audio_close(u32 device)
{
    if (device != audio.device)
        return;
    audio.device = 0;
    audio.callback = nullptr;
}

void testhost_audio_reset(i32 available)
{
    audio = TestAudio();
    audio.available = available;
}

i32 testhost_audio_open() { return audio.device != 0; }
i32 testhost_audio_opens() { return audio.opens; }
i32 testhost_audio_locks() { return audio.locks; }
i32 testhost_audio_lock_depth() { return audio.lock_depth; }

std::vector<i16> testhost_audio_pull(i32 frames)
{
    std::vector<i16> out(2 * (size_t)frames, 0);
    // A stereo frame is two 16-bit samples, or 4 bytes: 100 frames make 200 samples and 400 bytes.
    if (audio.device && audio.callback && !audio.paused && audio.lock_depth == 0)
        audio.callback(audio.user, (u8 *)out.data(), frames * 4);
    return out;
}

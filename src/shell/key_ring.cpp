// The typed-key ring and the fixed scales between the logical area and the 320x200 screen.
#include "shell/host_events.h"

// head is the oldest waiting key and count how many wait, 0 to 16. The next free slot is (head +
// count) % 16, so head 14 with count 3 writes entry 1.
KeyRing host_key_ring = {0, 0, {}};

i32 host_key_ring_push(KeyStroke key)
{
    // A full ring refuses the new key and keeps the older ones.
    if (host_key_ring.count >= 16)
        return 0;
    host_key_ring.entries[(host_key_ring.head + host_key_ring.count) % 16] = key;
    host_key_ring.count += 1;
    return 1;
}

i32 host_key_ring_pop()
{
    if (host_key_ring.count == 0)
        return -1;
    KeyStroke k = host_key_ring.entries[host_key_ring.head];
    host_key_ring.head = (host_key_ring.head + 1) % 16;
    host_key_ring.count -= 1;
    return k;
}

void host_window_to_screen(i32 x, i32 y, float *sx, float *sy)
{
    *sx = (float)x * 320.0f / 1280.0f;
    *sy = (float)y * 200.0f / 960.0f;
}

void host_relative_mouse_scale(float *fx, float *fy)
{
    *fx = 320.0f / 1280.0f;
    *fy = 200.0f / 960.0f;
}

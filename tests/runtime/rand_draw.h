// Steering the game's chance in tests: rand_range draws from the timer's tick, so a test that
// needs a given draw sets the test host's timer to a tick that gives it.
#pragma once
#include "runtime/rand.h"
#include "runtime/timer.h"

// Sets the timer so that the next rand_range(n, salt) returns want; false when no tick does.
inline bool rand_draw_next(i16 n, u16 salt, i16 want)
{
    for (u32 t = 0; t <= 0xFFFF; ++t) {
        timer_set((u16)t);
        rand_forget_state();
        if (rand_range(n, salt) == want) {
            timer_set((u16)t);
            rand_forget_state();
            return true;
        }
    }
    return false;
}

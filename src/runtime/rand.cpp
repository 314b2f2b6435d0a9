// The generator and its per-call reseeding.
#include "runtime/rand.h"

#include "runtime/seg.h"
#include "runtime/seg_init_data.h"
#include "runtime/timer.h"
#include "shell/host_log.h"

namespace {

constexpr int ZERO_RANGE_LOG_MAX = 32;

struct RandState {
    u16 repeat_count = 0;
    u16 last_salt = 0;
    i16 last_tick = 0;
    u16 zero_range_salts[ZERO_RANGE_LOG_MAX] = {};  // call sites already reported for n = 0
    int zero_range_count = 0;
};
RandState rnd;

// Each call site that asks for a number out of nothing is named once on the log.
void report_zero_range(u16 salt)
{
    for (int i = 0; i < rnd.zero_range_count; ++i)
        if (rnd.zero_range_salts[i] == salt)
            return;
    if (rnd.zero_range_count < ZERO_RANGE_LOG_MAX)
        rnd.zero_range_salts[rnd.zero_range_count++] = salt;
    host_log("rand_range: range 0 asked with salt %u; 1 returned", (unsigned)salt);
}

}  // namespace

void rand_seed(u16 s) { seg_set_u32(RAND_STATE, s); }

i16 rand_next()
{
    u32 state = seg_u32(RAND_STATE) * 22695477u + 1u;
    seg_set_u32(RAND_STATE, state);
    return (i16)((state >> 16) & 0x7FFF);
}

i16 rand_range(i16 n, u16 salt)
{
    i16 t = (i16)timer_read();
    u16 repeat = (t == rnd.last_tick && salt == rnd.last_salt) ? (u16)(rnd.repeat_count + 1) : 0;
    rnd.last_salt = salt;
    rnd.repeat_count = repeat;
    rnd.last_tick = t;
    rand_seed((u16)(salt + seg_u16(RAND_GAME_SEED) + (u16)t + repeat));
    i16 r = rand_next();
    // The game divides by n unchecked; a range of 0 only comes from altered floor data.
    if (n == 0) {
        report_zero_range(salt);
        return 1;
    }
    return (i16)(r % n + 1);
}

void rand_forget_state() { rnd = RandState{}; }

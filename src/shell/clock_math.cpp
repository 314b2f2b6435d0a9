// Pure arithmetic of the clocks: counter conversion, the retrace grid and the refresh period.
#include "shell/host_clock.h"

u64 host_counter_to_us(u64 counter, u64 frequency)
{
    // counter * 1,000,000 overflows 64 bits once a nanosecond counter passes about 5 hours;
    // whole seconds and the remainder are converted apart.
    return counter / frequency * 1000000u + counter % frequency * 1000000u / frequency;
}

u64 host_retrace_target(u64 now_us) { return (now_us / RETRACE_PERIOD_US + 1) * RETRACE_PERIOD_US; }

u64 host_refresh_period_us(i32 rate) { return 1000000u / (u64)rate; }

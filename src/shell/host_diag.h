// Developer diagnostics switched on by environment variables: the main thread's handle for the
// stack sampler, and the data-segment word that the write watchpoint guards.
#pragma once
#include "shell/types.h"

#include <pthread.h>

struct HostWatch {
    u16 *address;  // the watched word of seg_image, or null
    i16 limit;     // hits reported before the watch disarms
};

extern pthread_t host_main_thread;
extern HostWatch host_watch;

// Registers the 64 KB data-segment image that the watch switch points into (the runtime does at
// start-up, before the diagnostics start).
void host_diag_set_image(u8 *base);
// Parses QUENBO_WATCH: a hexadecimal offset, optionally ":" and a limit (any base; 32767 when
// absent). The address is the image word at the offset with its lowest bit cleared (null while no
// image is registered).
HostWatch host_parse_watch(const char *text);
// Starts the sampler thread with the QUENBO_STACKDUMP text; it runs on by itself.
void host_start_stack_sampler(const char *text);
// Arms the hardware write watchpoint on host_watch from a helper thread and waits for it.
void host_arm_watch();

// Developer diagnostics switched on by environment variables: timed stack samples of the main
// thread (QUENBO_STACKDUMP) and a write watch on one word of the data-segment image
// (QUENBO_WATCH).
#pragma once
#include "shell/types.h"

#include <pthread.h>

struct HostWatch {
    u16 *address;  // the watched word of seg_image, or null
    i16 limit;     // the largest value that is not reported; negative values always are
};

// How a watch was armed.
enum HostWatchBackend {
    HOST_WATCH_NONE,       // not armed
    HOST_WATCH_BREAKPOINT, // a hardware write breakpoint through perf_event_open
    HOST_WATCH_PAGE_GUARD, // the word's page read-only, each write to it single-stepped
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
// Reads the next time of a QUENBO_STACKDUMP list at *cursor and moves past it: decimal
// milliseconds (clamped to 32 bits), entries separated by one or more commas. False at the end
// of the list, which is also the first character that is neither a digit nor a comma.
bool host_next_stack_time(const char **cursor, u32 *ms);

// Starts the sampler thread with the QUENBO_STACKDUMP text; it runs on by itself. Samples are
// taken of host_main_thread.
void host_start_stack_sampler(const char *text);

// Arms a write watch on `word` for the calling thread: writes that leave it outside 0..limit
// print a WATCH report. Tries the hardware breakpoint unless `page_guard_only`, then the page
// guard; returns the back-end armed and names it in one stderr line.
HostWatchBackend host_watch_arm(u16 *word, i16 limit, bool page_guard_only);
// Takes the watch down again and restores the signal actions it replaced.
void host_watch_disarm();
// Arms host_watch on the calling (main) thread.
void host_arm_watch();

// Diagnostic lines on the standard error stream and the debug variables the game's start-up reads.
#pragma once
#include "shell/types.h"

// One printf-style line and a newline to stderr in a single write, flushed.
void host_log(const char *format, ...) __attribute__((format(printf, 1, 2)));
// Entry n (from 0) of QUENBO_ROOM when due, else -1.
i32 host_debug_room(i32 n);
// QUENBO_PROG converted with base 0; -1 when unset.
i32 host_debug_prog();

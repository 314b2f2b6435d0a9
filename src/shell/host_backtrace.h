// Call chains for the crash report, the stack samples and the watch reports: the registers of
// an interrupted thread from its signal context, the walk along the saved frame pointers, and
// lines built without allocation, locks or stdio, so all of it may run inside a signal handler.
#pragma once
#include "shell/types.h"

#include <cstdint>

constexpr int HOST_FRAME_LINES = 24;

// Where a thread was stopped: instruction and frame pointer, and the return addresses up the chain.
struct HostStack {
    uintptr_t ip;
    uintptr_t fp;
    int count;
    uintptr_t frames[HOST_FRAME_LINES];
};

// Finds the executable's load address and the safe way to probe memory. Call once at start-up,
// outside any handler; later calls do nothing.
void host_backtrace_init();
// The executable's load address (0 before host_backtrace_init).
uintptr_t host_exe_base();
// Copies `bytes` from `addr` into `out` without faulting; false when they are not readable.
bool host_read_memory(uintptr_t addr, void *out, size_t bytes);
// Return addresses of the chain that starts at frame pointer `fp`, at most `max`. The walk ends
// at a null frame, at one whose 16 bytes cannot be read, and at one that is not above the last.
int host_walk_frames(uintptr_t fp, uintptr_t *frames, int max);
// Instruction pointer, frame pointer and chain of the thread a signal interrupted (`ucontext`
// is the third argument of an SA_SIGINFO handler).
void host_capture_stack(const void *ucontext, HostStack *out);

// One report line under construction; longer text is cut at the buffer's end.
struct HostLine {
    char text[192];
    int len;
};

void host_line_str(HostLine *line, const char *s);
// %p as this platform's printf writes it: 0x and lower-case hex digits, "(nil)" for 0.
void host_line_ptr(HostLine *line, uintptr_t value);
// Lower-case hex with at least `digits` digits, no prefix (%0*lx).
void host_line_hex(HostLine *line, u64 value, int digits);
void host_line_dec(HostLine *line, i64 value);
// Writes the line to stderr with write(2) and empties it.
void host_line_flush(HostLine *line);
// "  frame %p" for each return address of the stack.
void host_write_frames(const HostStack *stack);
// Restores the default action of `sig` and raises it again, for a handler that gives up: the
// signal is blocked while the handler runs, so the process dies by it once the handler returns.
void host_raise_default(int sig);

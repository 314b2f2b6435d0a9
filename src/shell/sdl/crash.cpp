// Crash reports: a fatal signal writes where it happened and the call chain to stderr, then the
// signal's default action ends the process, so its parent sees the death by that signal.
// The handler runs on a stack of its own, so a stack overflow still reports.
#include "shell/host_backtrace.h"
#include "shell/host_platform.h"

#include <csignal>
#include <cstring>

namespace {

// Room for the handler even when the thread's own stack is used up.
alignas(16) char crash_stack[64 * 1024];
const int crash_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};

// The code is the signal's number, the address the instruction it interrupted.
void host_crash_filter(int sig, siginfo_t *, void *ucontext)
{
    HostStack stack = {};
    host_capture_stack(ucontext, &stack);
    HostLine line = {};
    host_line_str(&line, "CRASH code=");
    host_line_hex(&line, (u64)sig, 8);
    host_line_str(&line, " at ");
    host_line_ptr(&line, stack.ip);
    host_line_str(&line, "\n  base ");
    host_line_ptr(&line, host_exe_base());
    host_line_str(&line, "\n");
    host_line_flush(&line);
    host_write_frames(&stack);
    host_raise_default(sig);
}

}  // namespace

void host_install_crash_filter()
{
    host_backtrace_init();
    stack_t alt = {};
    alt.ss_sp = crash_stack;
    alt.ss_size = sizeof crash_stack;
    sigaltstack(&alt, nullptr);
    struct sigaction sa = {};
    sa.sa_sigaction = host_crash_filter;
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    for (int sig : crash_signals)
        sigaction(sig, &sa, nullptr);
}

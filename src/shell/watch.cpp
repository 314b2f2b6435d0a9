// Write watch on one word of the data-segment image: a hardware breakpoint where the kernel
// grants one, else a page guard. Either way every write to the word stops the writing thread
// briefly, and only a value outside 0..limit is reported.
#include "shell/host_backtrace.h"
#include "shell/host_diag.h"
#include "shell/host_log.h"
#include "shell/host_watch_backends.h"

#include <cstring>

namespace {

// Keeps at most one watch armed, with its word, limit and granting backend in the shared `watch`
// record. Arming releases the previous watch, stores the new word and limit, then tries the
// backends in turn. Reporting rereads the word through that record, so a word must have been set
// first. Disarming uses the recorded backend to undo the matching mechanism.
struct WatchState {
    const volatile u16 *word = nullptr;
    i16 limit = 0;
    HostWatchBackend backend = HOST_WATCH_NONE;
};
WatchState watch;

}  // namespace

const volatile u16 *host_watch_word() { return watch.word; }

void host_watch_report(const void *ucontext)
{
    // Read as signed, so 0xFFFF becomes -1 and is reported; with a limit of 10, values 0 and 10
    // pass silently and 11 is reported.
    i16 value = (i16)*watch.word;
    if (value <= watch.limit && value >= 0)
        return;
    HostStack stack = {};
    host_capture_stack(ucontext, &stack);
    HostLine line = {};
    host_line_str(&line, "WATCH Wert ");
    host_line_dec(&line, value);
    host_line_str(&line, ": eip ");
    host_line_ptr(&line, stack.ip);
    host_line_str(&line, " base ");
    host_line_ptr(&line, host_exe_base());
    host_line_str(&line, "\n");
    host_line_flush(&line);
    host_write_frames(&stack);
}

HostWatchBackend host_watch_arm(u16 *word, i16 limit, bool page_guard_only)
{
    host_backtrace_init();
    // Leaves the backend at HOST_WATCH_NONE, which the failure return below relies on.
    host_watch_disarm();
    // Word and limit are set before arming because a write may trap as soon as a backend is
    // active.
    watch.word = word;
    watch.limit = limit;
    uintptr_t at = reinterpret_cast<uintptr_t>(word);
    // Zero means either armed or not tried, hence the second test of page_guard_only; otherwise it
    // is an error number for strerror.
    int refused = page_guard_only ? 0 : host_breakpoint_arm(at);
    if (!page_guard_only && refused == 0) {
        watch.backend = HOST_WATCH_BREAKPOINT;
        host_log("WATCH armed at %p, limit %d: hardware write breakpoint", (void *)word, limit);
        return watch.backend;
    }
    int failed = host_page_guard_arm(at);
    if (failed == 0) {
        watch.backend = HOST_WATCH_PAGE_GUARD;
        if (page_guard_only)
            host_log("WATCH armed at %p, limit %d: page guard", (void *)word, limit);
        else
            host_log("WATCH armed at %p, limit %d: page guard (hardware breakpoint refused: %s)",
                     (void *)word, limit, std::strerror(refused));
        return watch.backend;
    }
    if (page_guard_only)
        host_log("WATCH not armed: page guard failed (%s)", std::strerror(failed));
    else
        host_log("WATCH not armed: hardware breakpoint refused (%s), page guard failed (%s)",
                 std::strerror(refused), std::strerror(failed));
    return HOST_WATCH_NONE;
}

void host_watch_disarm()
{
    if (watch.backend == HOST_WATCH_BREAKPOINT)
        host_breakpoint_disarm();
    else if (watch.backend == HOST_WATCH_PAGE_GUARD)
        host_page_guard_disarm();
    // A repeated disarm then does nothing; the word and limit keep their last values.
    watch.backend = HOST_WATCH_NONE;
}

void host_arm_watch()
{
    if (host_watch.address)
        host_watch_arm(host_watch.address, host_watch.limit, false);
}

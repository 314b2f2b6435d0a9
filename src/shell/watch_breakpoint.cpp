// The watch as a hardware write breakpoint: a perf breakpoint event of 2 bytes on the word, for
// user space and the arming thread only, overflowing at every write; each overflow sends a
// real-time signal to that thread, whose handler reports.
#include "shell/host_watch_backends.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <linux/hw_breakpoint.h>
#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

struct BreakpointState {
    int fd = -1;
    int signal = 0;
    struct sigaction replaced = {};
};
BreakpointState bp;

void breakpoint_handler(int, siginfo_t *info, void *ucontext)
{
    if (info->si_fd != bp.fd)
        return;
    int saved = errno;
    host_watch_report(ucontext);
    errno = saved;
}

}  // namespace

int host_breakpoint_arm(uintptr_t word)
{
    perf_event_attr attr = {};
    attr.type = PERF_TYPE_BREAKPOINT;
    attr.size = sizeof attr;
    attr.bp_type = HW_BREAKPOINT_W;
    attr.bp_addr = word;
    attr.bp_len = HW_BREAKPOINT_LEN_2;
    attr.sample_period = 1;
    attr.wakeup_events = 1;
    attr.exclude_kernel = 1;
    attr.exclude_hv = 1;
    attr.disabled = 1;
    int fd = (int)syscall(SYS_perf_event_open, &attr, 0, -1, -1, PERF_FLAG_FD_CLOEXEC);
    if (fd < 0)
        return errno;

    bp.fd = fd;
    bp.signal = SIGRTMIN + 5;
    struct sigaction sa = {};
    sa.sa_sigaction = breakpoint_handler;
    sa.sa_flags = SA_SIGINFO | SA_RESTART | SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    sigaction(bp.signal, &sa, &bp.replaced);

    f_owner_ex owner = {F_OWNER_TID, (pid_t)syscall(SYS_gettid)};
    int err = 0;
    if (fcntl(fd, F_SETOWN_EX, &owner) != 0 || fcntl(fd, F_SETSIG, bp.signal) != 0 ||
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_ASYNC) != 0 ||
        ioctl(fd, PERF_EVENT_IOC_ENABLE, 0) != 0)
        err = errno;
    if (err != 0)
        host_breakpoint_disarm();
    return err;
}

void host_breakpoint_disarm()
{
    if (bp.fd < 0)
        return;
    close(bp.fd);
    bp.fd = -1;
    sigaction(bp.signal, &bp.replaced, nullptr);
}

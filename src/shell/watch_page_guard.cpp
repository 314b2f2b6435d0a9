// The watch where no hardware breakpoint is granted: the word's page is made read-only. A write
// into the page faults; the fault handler opens the page and lets the writing instruction run
// one step with the trap flag; the trap handler closes the page again and reports when the
// write reached the word. Faults anywhere else go on to the handler that was there before (the
// crash report). A system call writing into the closed page would fail with EFAULT instead;
// nothing of the game reads files straight into the image.
#include "shell/host_backtrace.h"
#include "shell/host_watch_backends.h"

#include <cerrno>
#include <csignal>
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

namespace {

struct PageGuardState {
    bool armed = false;
    uintptr_t page = 0;
    size_t page_size = 0;
    struct sigaction replaced_segv = {};
    struct sigaction replaced_trap = {};
};
PageGuardState guard;

// The write being stepped on this thread.
struct PageGuardStep {
    bool active;
    uintptr_t address;
    u16 before;
};
__attribute__((tls_model("initial-exec"))) thread_local PageGuardStep step = {false, 0, 0};

// Sets or clears the x86 trap flag of the interrupted thread: one instruction, then SIGTRAP.
void set_single_step(void *ucontext, bool on)
{
#if defined(__x86_64__)
    greg_t &flags = static_cast<ucontext_t *>(ucontext)->uc_mcontext.gregs[REG_EFL];
    flags = on ? flags | 0x100 : flags & ~(greg_t)0x100;
#else
    (void)ucontext;
    (void)on;
#endif
}

bool in_page(uintptr_t a) { return a >= guard.page && a - guard.page < guard.page_size; }

void pass_on(int sig, const struct sigaction &before, siginfo_t *info, void *ucontext)
{
    if (before.sa_flags & SA_SIGINFO) {
        before.sa_sigaction(sig, info, ucontext);
        return;
    }
    if (before.sa_handler == SIG_IGN)
        return;
    if (before.sa_handler != SIG_DFL) {
        before.sa_handler(sig);
        return;
    }
    host_raise_default(sig);
}

void fault_handler(int sig, siginfo_t *info, void *ucontext)
{
    uintptr_t at = reinterpret_cast<uintptr_t>(info->si_addr);
    if (!guard.armed || info->si_code != SEGV_ACCERR || !in_page(at) || step.active) {
        pass_on(sig, guard.replaced_segv, info, ucontext);
        return;
    }
    int saved = errno;
    step.active = true;
    step.address = at;
    step.before = *host_watch_word();
    mprotect(reinterpret_cast<void *>(guard.page), guard.page_size, PROT_READ | PROT_WRITE);
    set_single_step(ucontext, true);
    errno = saved;
}

void trap_handler(int sig, siginfo_t *info, void *ucontext)
{
    if (!step.active) {
        pass_on(sig, guard.replaced_trap, info, ucontext);
        return;
    }
    int saved = errno;
    set_single_step(ucontext, false);
    step.active = false;
    if (guard.armed)
        mprotect(reinterpret_cast<void *>(guard.page), guard.page_size, PROT_READ);
    // A write that began at the word, or a wider one that changed it.
    uintptr_t word = reinterpret_cast<uintptr_t>(host_watch_word());
    if ((step.address >= word && step.address < word + 2) || *host_watch_word() != step.before)
        host_watch_report(ucontext);
    errno = saved;
}

}  // namespace

int host_page_guard_arm(uintptr_t word)
{
#if defined(__x86_64__)
    long size = sysconf(_SC_PAGESIZE);
    if (size <= 0)
        return EINVAL;
    guard.page_size = (size_t)size;
    guard.page = word & ~(uintptr_t)(size - 1);
    struct sigaction sa = {};
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    sa.sa_sigaction = fault_handler;
    sigaction(SIGSEGV, &sa, &guard.replaced_segv);
    sa.sa_sigaction = trap_handler;
    sigaction(SIGTRAP, &sa, &guard.replaced_trap);
    guard.armed = true;
    if (mprotect(reinterpret_cast<void *>(guard.page), guard.page_size, PROT_READ) != 0) {
        int err = errno;
        host_page_guard_disarm();
        return err;
    }
    return 0;
#else
    (void)word;
    return ENOTSUP;  // the single step needs the x86 trap flag
#endif
}

void host_page_guard_disarm()
{
    if (!guard.armed)
        return;
    guard.armed = false;
    mprotect(reinterpret_cast<void *>(guard.page), guard.page_size, PROT_READ | PROT_WRITE);
    sigaction(SIGSEGV, &guard.replaced_segv, nullptr);
    sigaction(SIGTRAP, &guard.replaced_trap, nullptr);
}

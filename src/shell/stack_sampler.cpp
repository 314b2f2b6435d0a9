// Timed stack samples of the main thread. The sampler thread sends the main thread a real-time
// signal whose handler only captures its registers and chain and posts a semaphore; the lines are
// printed by the sampler after the main thread has run on, so a stream lock the main thread held
// when it was stopped can never block the printing.
#include "shell/host_backtrace.h"
#include "shell/host_diag.h"
#include "shell/host_log.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <semaphore.h>

namespace {

struct SamplerState {
    const char *list = nullptr;
    HostStack captured = {};
    sem_t captured_sem;
    int signal = 0;
};
SamplerState sampler;

u64 monotonic_ms()
{
    timespec t = {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (u64)t.tv_sec * 1000u + (u64)t.tv_nsec / 1000000u;
}

void sleep_ms(long ms)
{
    timespec t = {ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

void capture_handler(int, siginfo_t *, void *ucontext)
{
    int saved = errno;
    host_capture_stack(ucontext, &sampler.captured);
    sem_post(&sampler.captured_sem);
    errno = saved;
}

// True when the main thread answered within a second (it may have blocked the signal).
bool take_sample()
{
    while (sem_trywait(&sampler.captured_sem) == 0) {
        // a late answer to an earlier sample
    }
    if (pthread_kill(host_main_thread, sampler.signal) != 0)
        return false;
    timespec until = {};
    clock_gettime(CLOCK_REALTIME, &until);
    until.tv_sec += 1;
    for (;;) {
        if (sem_timedwait(&sampler.captured_sem, &until) == 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}

void print_sample(u32 ms, const HostStack *stack)
{
    HostLine line = {};
    host_line_str(&line, "STACK at ");
    host_line_dec(&line, ms);
    host_line_str(&line, " ms: eip ");
    host_line_ptr(&line, stack->ip);
    host_line_str(&line, " base ");
    host_line_ptr(&line, host_exe_base());
    host_line_str(&line, "\n");
    host_line_flush(&line);
    host_write_frames(stack);
}

void *sampler_thread(void *)
{
    u64 start = monotonic_ms();
    const char *p = sampler.list;
    u32 due = 0;
    while (host_next_stack_time(&p, &due)) {
        while (monotonic_ms() - start < due)
            sleep_ms(20);
        if (take_sample())
            print_sample(due, &sampler.captured);
        else
            host_log("STACK at %lu ms: the main thread did not answer", (unsigned long)due);
    }
    return nullptr;
}

}  // namespace

void host_start_stack_sampler(const char *text)
{
    host_backtrace_init();
    sampler.list = text;
    sampler.signal = SIGRTMIN + 4;
    sem_init(&sampler.captured_sem, 0, 0);
    struct sigaction sa = {};
    sa.sa_sigaction = capture_handler;
    sa.sa_flags = SA_SIGINFO | SA_RESTART | SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    sigaction(sampler.signal, &sa, nullptr);
    pthread_t thread;
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    if (pthread_create(&thread, &attr, sampler_thread, nullptr) != 0)
        host_log("STACK sampler not started");
    pthread_attr_destroy(&attr);
}

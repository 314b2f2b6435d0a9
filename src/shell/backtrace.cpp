// Frame-chain walks and signal-safe report lines.
#include "shell/host_backtrace.h"

#include <cerrno>
#include <csignal>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/uio.h>
#include <ucontext.h>
#include <unistd.h>

namespace {

struct BacktraceState {
    bool ready = false;
    uintptr_t exe_base = 0;
    // process_vm_readv on the own process copies without faulting; where a sandbox refuses it, a
    // write of the bytes into a pipe tells the same (EFAULT) and the bytes are read after it.
    bool use_vm_readv = true;
    // Both ends stay -1 while no pipe exists, and read_by_pipe refuses at once on that value.
    int pipe_fd[2] = {-1, -1};
};
BacktraceState bt;

bool read_by_vm_readv(uintptr_t addr, void *out, size_t bytes)
{
    iovec local = {out, bytes};
    iovec remote = {reinterpret_cast<void *>(addr), bytes};
    // A range that runs into an unreadable page can be copied in part, so anything short of the
    // full count is a failure.
    return process_vm_readv(getpid(), &local, 1, &remote, 1, 0) == (ssize_t)bytes;
}

bool read_by_pipe(uintptr_t addr, void *out, size_t bytes)
{
    if (bt.pipe_fd[1] < 0)
        return false;
    char drain[64];
    // Bytes left by earlier probes are emptied first, otherwise the pipe would fill up and writes
    // of readable memory would start to fail. The read end is non-blocking, so the loop ends when
    // the pipe is empty instead of hanging.
    while (read(bt.pipe_fd[0], drain, sizeof drain) > 0) {
    }
    if (write(bt.pipe_fd[1], reinterpret_cast<const void *>(addr), bytes) != (ssize_t)bytes)
        return false;
    // The kernel has just read the whole range for the write, so it can now be read directly;
    // going byte by byte needs no alignment of addr.
    const u8 *src = reinterpret_cast<const u8 *>(addr);
    u8 *dst = static_cast<u8 *>(out);
    for (size_t i = 0; i < bytes; ++i)
        dst[i] = src[i];
    return true;
}

}  // namespace

void host_backtrace_init()
{
    if (bt.ready)
        return;
    bt.ready = true;
    Dl_info info = {};
    if (dladdr(reinterpret_cast<void *>(&host_backtrace_init), &info) && info.dli_fbase)
        bt.exe_base = reinterpret_cast<uintptr_t>(info.dli_fbase);
    u64 probe = 0x5157, copy = 0;
    // A trial copy of a known local value decides the method: the call must succeed and the value
    // must arrive intact, or every later read goes through the pipe.
    bt.use_vm_readv = read_by_vm_readv(reinterpret_cast<uintptr_t>(&probe), &copy, sizeof copy) &&
                      copy == probe;
    if (!bt.use_vm_readv && pipe2(bt.pipe_fd, O_NONBLOCK | O_CLOEXEC) != 0)
        bt.pipe_fd[0] = bt.pipe_fd[1] = -1;
}

uintptr_t host_exe_base() { return bt.exe_base; }

bool host_read_memory(uintptr_t addr, void *out, size_t bytes)
{
    // A signal handler may interrupt code that is about to look at errno, so the probe's own
    // failures must not show there.
    int saved = errno;
    bool ok = bt.use_vm_readv ? read_by_vm_readv(addr, out, bytes) : read_by_pipe(addr, out, bytes);
    errno = saved;
    return ok;
}

int host_walk_frames(uintptr_t fp, uintptr_t *frames, int max)
{
    int count = 0;
    uintptr_t last = 0;
    while (fp != 0 && count < max) {
        // The stack grows downwards, so each caller's frame lies higher than the last. Stopping
        // otherwise keeps a damaged or circular chain from repeating; the first frame has nothing
        // to be compared with.
        if (count > 0 && fp <= last)
            break;
        uintptr_t pair[2];  // the saved frame pointer and the return address after it
        if (!host_read_memory(fp, pair, sizeof pair))
            break;
        frames[count++] = pair[1];
        last = fp;
        // With {0x1040, A} stored at 0x1000 and {0, B} at 0x1040, a walk from 0x1000 yields A, B
        // and returns 2.
        fp = pair[0];
    }
    return count;
}

void host_capture_stack(const void *ucontext, HostStack *out)
{
    const ucontext_t *uc = static_cast<const ucontext_t *>(ucontext);
#if defined(__x86_64__)
    out->ip = (uintptr_t)uc->uc_mcontext.gregs[REG_RIP];
    out->fp = (uintptr_t)uc->uc_mcontext.gregs[REG_RBP];
#elif defined(__aarch64__)
    out->ip = (uintptr_t)uc->uc_mcontext.pc;
    out->fp = (uintptr_t)uc->uc_mcontext.regs[29];
#else
    (void)uc;
    // A zero frame pointer makes the walk below return 0 frames.
    out->ip = 0;
    out->fp = 0;
#endif
    out->count = host_walk_frames(out->fp, out->frames, HOST_FRAME_LINES);
}

void host_line_str(HostLine *line, const char *s)
{
    while (*s && line->len < (int)sizeof line->text)
        line->text[line->len++] = *s++;
}

void host_line_hex(HostLine *line, u64 value, int digits)
{
    char buf[16];
    int n = 0;
    // Digits come out lowest first and are copied in reverse at the end; the do loop gives zero
    // its one digit. 0x2f with digits 4 fills buf with f, 2, 0, 0 and prints 002f.
    do {
        buf[n++] = "0123456789abcdef"[value & 15];
        value >>= 4;
    } while (value != 0);
    while (n < digits && n < (int)sizeof buf)
        buf[n++] = '0';
    while (n > 0 && line->len < (int)sizeof line->text)
        line->text[line->len++] = buf[--n];
}

void host_line_ptr(HostLine *line, uintptr_t value)
{
    if (value == 0) {
        host_line_str(line, "(nil)");
        return;
    }
    host_line_str(line, "0x");
    host_line_hex(line, value, 1);
}

void host_line_dec(HostLine *line, i64 value)
{
    // Negating as unsigned also works for the smallest i64, whose magnitude 2^63 does not fit in
    // an i64.
    u64 magnitude = value < 0 ? 0 - (u64)value : (u64)value;
    char buf[20];
    int n = 0;
    do {
        buf[n++] = (char)('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        host_line_str(line, "-");
    while (n > 0 && line->len < (int)sizeof line->text)
        line->text[line->len++] = buf[--n];
}

void host_line_flush(HostLine *line)
{
    int saved = errno;
    int done = 0;
    // A short write continues from where it stopped and an interrupted one is retried; on any
    // other failure the rest of the line is dropped.
    while (done < line->len) {
        ssize_t n = write(2, line->text + done, (size_t)(line->len - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += (int)n;
    }
    line->len = 0;
    errno = saved;
}

void host_write_frames(const HostStack *stack)
{
    for (int i = 0; i < stack->count; ++i) {
        HostLine line = {};
        host_line_str(&line, "  frame ");
        host_line_ptr(&line, stack->frames[i]);
        host_line_str(&line, "\n");
        host_line_flush(&line);
    }
}

void host_raise_default(int sig)
{
    struct sigaction dfl = {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(sig, &dfl, nullptr);
    raise(sig);
}

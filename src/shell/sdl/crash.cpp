// Crash reports: a fatal signal writes one line naming it to stderr, then the default action
// ends the process.
#include "shell/host_platform.h"

#include <csignal>
#include <cstring>
#include <initializer_list>
#include <unistd.h>

namespace {

void host_crash_filter(int sig)
{
    char line[64] = "Absturz: Signal ";
    size_t n = std::strlen(line);
    if (sig >= 10)
        line[n++] = (char)('0' + sig / 10);
    line[n++] = (char)('0' + sig % 10);
    line[n++] = '\n';
    ssize_t ignored = write(2, line, n);
    (void)ignored;
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

}  // namespace

void host_install_crash_filter()
{
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL})
        std::signal(sig, host_crash_filter);
}

// Start-up services of the test host: a fatal error aborts the test program loudly.
#include "shell/host.h"

#include <cstdio>
#include <cstdlib>

i32 host_init(i32) { return 0; }

void host_fatal(const char *message)
{
    std::fprintf(stderr, "fatal: %s\n", message);
    std::fflush(stderr);
    std::abort();
}

void host_exit_handler() {}

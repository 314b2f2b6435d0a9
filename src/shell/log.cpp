// Diagnostic lines and the debug variables read by the game's start-up.
#include "shell/host_clock.h"
#include "shell/host_log.h"
#include "shell/host_script.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

void host_log(const char *format, ...)
{
    // Formatted into one buffer and written with one call, so lines from several threads or
    // processes never interleave. Longer lines are cut at the buffer's end.
    char line[1024];
    va_list ap;
    va_start(ap, format);
    int n = std::vsnprintf(line, sizeof line - 1, format, ap);
    va_end(ap);
    if (n < 0)
        n = 0;
    if (n > (int)sizeof line - 2)
        n = (int)sizeof line - 2;
    line[n++] = '\n';
    std::fflush(stderr);
    ssize_t ignored = write(2, line, (size_t)n);
    (void)ignored;
}

i32 host_debug_room(i32 n)
{
    const char *list = std::getenv("QUENBO_ROOM");
    if (!list || !*list)
        return -1;
    return host_parse_room(list, n, host_ticks_ms());
}

i32 host_debug_prog()
{
    const char *v = std::getenv("QUENBO_PROG");
    if (!v)
        return -1;
    return host_parse_int(v, nullptr, 0);
}

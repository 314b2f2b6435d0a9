/*
 * Switches on two debugging aids, a stack sampler and a memory watch, when their environment
 * variables are set. Start-up records the calling thread first, then hands one text to the sampler
 * and parses the other before arming the watch. The data image must be registered before that, or
 * the watch address stays null.
 */
#include "shell/host_diag.h"
#include "shell/host_platform.h"

#include <cstdint>
#include <cstdlib>

pthread_t host_main_thread;
HostWatch host_watch = {nullptr, 0};

namespace {
u8 *diag_image = nullptr;  // the data-segment image, registered by the runtime
}

void host_diag_set_image(u8 *base) { diag_image = base; }

HostWatch host_parse_watch(const char *text)
{
    char *end = nullptr;
    unsigned long offset = std::strtoul(text, &end, 16);
    long limit = 32767;
    if (end && *end == ':')
        limit = std::strtol(end + 1, nullptr, 0);
    HostWatch w;
    // Only the low 16 bits of the offset count and the lowest is dropped: "1235:10" watches offset
    // 0x1234 with limit 10.
    w.address = diag_image ? reinterpret_cast<u16 *>(diag_image + (offset & 0xFFFE)) : nullptr;
    w.limit = (i16)limit;
    return w;
}

bool host_next_stack_time(const char **cursor, u32 *ms)
{
    const char *p = *cursor;
    while (*p == ',')
        ++p;
    *cursor = p;
    if (*p < '0' || *p > '9')
        return false;
    u64 v = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        v = v * 10 + (u64)(*p - '0');
        // Clamping after each digit keeps the next multiplication within 64 bits, however long the
        // number.
        if (v > UINT32_MAX)
            v = UINT32_MAX;
    }
    *cursor = p;
    *ms = (u32)v;
    return true;
}

void host_start_diagnostics()
{
    const char *dump = std::getenv("QUENBO_STACKDUMP");
    const char *watch = std::getenv("QUENBO_WATCH");
    if (!dump && !watch)
        return;
    host_main_thread = pthread_self();
    if (dump)
        host_start_stack_sampler(dump);
    if (watch) {
        host_watch = host_parse_watch(watch);
        host_arm_watch();
    }
}

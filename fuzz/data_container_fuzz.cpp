// The embedded-data container on arbitrary bytes: a "QNBZ" header with any raw length and any
// deflate stream is either unpacked to exactly that length or refused, never read or written past.
#include "shell/host.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    const HostResource table[] = {{"SOURCE1.RSC", data, (u32)size}};
    host_set_resources(table, 1);
    i32 n = 0;
    const u8 *p = host_load_data_resource("SOURCE1.RSC", &n);
    if (!p && n != 0)
        std::abort();
    volatile u8 sink = 0;
    for (i32 i = 0; p && i < n; i += 4096)
        sink = (u8)(sink ^ p[i]);
    if (p && n > 0)
        sink = (u8)(sink ^ p[n - 1]);
    host_clear_data_cache();
    host_set_resources(nullptr, 0);
    return 0;
}

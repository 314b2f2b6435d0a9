// The two diagnostics switches on arbitrary text: QUENBO_WATCH always lands on an even word
// inside the image, and a QUENBO_STACKDUMP list is read in one forward pass that stops at its end.
#include "runtime/seg.h"
#include "shell/host_diag.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    seg_register_with_host();
    std::string text(reinterpret_cast<const char *>(data), size);
    HostWatch w = host_parse_watch(text.c_str());
    const u8 *at = reinterpret_cast<const u8 *>(w.address);
    if (at < seg_image || at + 2 > seg_image + SEG_IMAGE_SIZE || (at - seg_image) % 2 != 0)
        std::abort();

    const char *p = text.c_str();
    const char *end = p + text.size();
    u32 ms = 0;
    size_t entries = 0;
    while (host_next_stack_time(&p, &ms)) {
        if (p > end || ++entries > size)
            std::abort();
    }
    if (p > end || (*p != 0 && (*p == ',' || (*p >= '0' && *p <= '9'))))
        std::abort();
    return 0;
}

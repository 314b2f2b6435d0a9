// settings.ini reader and rewriter on arbitrary text: the rewrite always ends with the key's line
// and reads back the value written.
#include "shell/host_settings.h"

#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    const char *text = reinterpret_cast<const char *>(data);
    host_settings_find(text, (u32)size, "fullscreen", -1);
    std::vector<char> out(4096 + 64);
    i32 n = host_settings_rewrite(text, (u32)size, "language", 12345, out.data(), (u32)out.size());
    if (n < 0 || host_settings_find(out.data(), (u32)n, "language", -1) != 12345)
        std::abort();
    const char tail[] = "language=12345\n";
    if ((size_t)n < sizeof tail - 1 || std::memcmp(out.data() + n - (sizeof tail - 1), tail,
                                                   sizeof tail - 1) != 0)
        std::abort();
    return 0;
}

// Image-set decoder on arbitrary bytes: every entry of a decoded set lies inside its pixels.
#include "shell/host_decode.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    ImageSet set;
    if (host_decode_image_set(data, (u32)size, &set) != 0) {
        if (set.count != 0 || set.entries || set.pixels)
            std::abort();
        return 0;
    }
    u32 sum = 0;
    for (i32 i = 0; i < set.count; ++i) {
        const ImageSetEntry &e = set.entries[i];
        if (e.pixels != set.pixels + sum)
            std::abort();
        sum += (u32)(e.width * e.height);
    }
    if (sum > 0)
        set.pixels[sum - 1] ^= 1;
    host_free_image_set(&set);
    return 0;
}

// RLE decoder on arbitrary bytes: the first byte sizes the pixel buffer, the rest are frames
// decoded one after another as the animation player does.
#include "shell/host_decode.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    if (size < 1)
        return 0;
    std::vector<u8> pixels((size_t)data[0] * 4);
    const u8 *cur = data + 1;
    const u8 *end = data + size;
    while (cur < end && host_decode_rle(&cur, end, pixels.data(), (u32)pixels.size()) == 0) {
    }
    return 0;
}

// LZW decoder on arbitrary bytes: the whole input is the resource and its bound.
#include "shell/host_decode.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    i32 len = 0;
    u8 *out = host_decode_lzw(data, (u32)size, &len);
    if (out && len > 0)
        out[len - 1] ^= 1;  // the reported length is really there
    std::free(out);
    return 0;
}

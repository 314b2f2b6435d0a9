// Byte run-length frames of the animations: literals, runs, skips and an end byte.
#include "shell/host_decode.h"

#include <cstring>

namespace {

constexpr u8 RLE_END = 0x62;   // 'b'
constexpr u8 RLE_RUN = 0x63;   // 'c'
constexpr u8 RLE_SKIP = 0x64;  // 'd'

}  // namespace

i32 host_decode_rle(const u8 **cursor, const u8 *end, u8 *pixels, u32 pixel_count)
{
    const u8 *p = *cursor;
    u32 i = 0;
    while (p < end) {
        u8 b = *p++;
        if (b == RLE_END) {
            *cursor = p;
            return 0;
        }
        if (b == RLE_SKIP) {
            // A skip past the buffer is as much a fault as a write past it.
            if (i >= pixel_count)
                return -1;
            i += 1;
            continue;
        }
        if (b != RLE_RUN) {
            if (i >= pixel_count)
                return -1;
            pixels[i++] = b;
            continue;
        }
        u64 count = 0;
        for (;;) {
            if (p >= end)
                return -1;
            u8 c = *p++;
            count += c;
            if (c < 255)
                break;
        }
        if (p >= end)
            return -1;
        u8 fill = *p++;
        if ((u64)i + count > pixel_count)
            return -1;
        if (fill != RLE_SKIP && count > 0)
            std::memset(pixels + i, fill, (size_t)count);
        i += (u32)count;
    }
    return -1;
}

// The '#' formatter on any format and arguments: the result is one 1,000-byte block whose last
// byte stays NUL. Input: a byte n (arguments 0..7), n 4-byte values, then the format; slots
// whose value is odd carry the format itself as their text.
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "runtime/txt_format.h"

#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    static bool image_ready = false;
    if (!image_ready) {
        seg_reset();
        image_ready = true;
    }
    if (size < 1)
        return 0;
    u32 n = data[0] % 8, at = 1;
    std::vector<TxtArg> args;
    u32 format_block = 0;
    std::vector<i32> values;
    for (u32 k = 0; k < n && at + 4 <= size; ++k, at += 4) {
        i32 v;
        std::memcpy(&v, data + at, 4);
        values.push_back(v);
    }
    // The format in a block of exactly its bytes, unterminated within them, as a text the game
    // read from a resource could be.
    u32 length = (u32)(size - at);
    format_block = mem_calloc_large((i32)length, 1);
    char *format = mem_at<char>(format_block);
    if (length)
        std::memcpy(format, data + at, length);
    for (i32 v : values)
        args.push_back((v & 1) ? TxtArg(format) : TxtArg(v));
    char *out = txt_format_args(format, args.data(), (i32)args.size());
    if (mem_block_size(mem_handle(out)) != TXT_FORMAT_SIZE || out[TXT_FORMAT_SIZE - 1] != 0)
        std::abort();
    mem_free(mem_handle(out));
    mem_free(format_block);
    return 0;
}

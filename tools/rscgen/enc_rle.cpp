#include "enc_rle.h"
#include "enc_lzw.h"

namespace {

constexpr u8 RLE_END = 0x62;
constexpr u8 RLE_RUN = 0x63;
constexpr u8 RLE_SKIP = 0x64;
// A run costs at least three bytes, so shorter stretches go out pixel by pixel.
constexpr u32 RLE_MIN_RUN = 4;

bool is_code(u8 v) { return v >= RLE_END && v <= RLE_SKIP; }

// Count bytes: 255 adds 255 and goes on, the first byte below 255 ends the count.
void put_run(std::vector<u8> &out, u32 count, u8 fill)
{
    out.push_back(RLE_RUN);
    for (; count >= 255; count -= 255)
        out.push_back(255);
    out.push_back((u8)count);
    out.push_back(fill);
}

}  // namespace

int enc_rle_frame(const u8 *before, const u8 *after, u32 pixel_count, std::vector<u8> &out)
{
    auto changed = [&](u32 i) { return before == nullptr || before[i] != after[i]; };
    u32 end = pixel_count;  // the frame stops after the last changed pixel
    while (end > 0 && !changed(end - 1))
        --end;
    std::vector<u8> f;
    for (u32 i = 0; i < end;) {
        if (!changed(i)) {
            u32 k = i;
            while (k < end && !changed(k))
                ++k;
            if (k - i >= RLE_MIN_RUN)
                put_run(f, k - i, RLE_SKIP);
            else
                f.insert(f.end(), k - i, RLE_SKIP);
            i = k;
            continue;
        }
        u8 v = after[i];
        if (v == RLE_SKIP)
            return -1;
        // Pixels that already hold v may join the run: painting them again changes nothing.
        u32 k = i;
        while (k < end && after[k] == v)
            ++k;
        if (k - i >= RLE_MIN_RUN || is_code(v)) {
            put_run(f, k - i, v);
            i = k;
        } else {
            f.push_back(v);
            ++i;
        }
    }
    f.push_back(RLE_END);
    out.insert(out.end(), f.begin(), f.end());
    return 0;
}

std::vector<u8> enc_animation_stream(const std::vector<u8> &start, const std::vector<std::vector<u8>> &frames)
{
    if (frames.empty() || frames.size() > 255 || start.size() != ENC_ANIM_PIXELS)
        return {};
    std::vector<u8> out{(u8)frames.size()};
    const std::vector<u8> *prev = &start;
    for (const std::vector<u8> &f : frames) {
        if (f.size() != ENC_ANIM_PIXELS || enc_rle_frame(prev->data(), f.data(), ENC_ANIM_PIXELS, out) != 0)
            return {};
        prev = &f;
    }
    return out;
}

std::vector<u8> enc_animation(const std::vector<u8> &start, const std::vector<std::vector<u8>> &frames)
{
    std::vector<u8> stream = enc_animation_stream(start, frames);
    return stream.empty() ? stream : enc_lzw(stream);
}

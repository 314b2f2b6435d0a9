// The software renderer's vertical linear filter, reproduced bit for bit (the video tests hold
// it against the renderer itself), so that the presenter can skip the renderer's general filter.
#include "shell/host_stretch.h"

#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

void host_stretch_rows(i32 src_rows, i32 dst_rows, HostStretchRow *rows)
{
    i64 step = ((i64)src_rows << 16) / dst_rows;
    i64 pos = (step + 1) / 2 - 32768;  // the first output row's centre, in source rows
    for (i32 y = 0; y < dst_rows; ++y, pos += step) {
        i32 top = (i32)(pos >> 16);
        bool last = top >= src_rows - 1;
        rows[y].top = last ? src_rows - 1 : top;
        rows[y].weight = last ? 0 : (i32)((pos >> 9) & 127);
    }
}

void host_blend_row(const u32 *a, const u32 *b, i32 weight, u32 *out, i32 n)
{
    const u8 *pa = (const u8 *)a, *pb = (const u8 *)b;
    u8 *po = (u8 *)out;
    i32 bytes = n * 4, i = 0;
#ifdef __SSE2__
    // Sixteen bytes at a time, each widened to a 16-bit lane for the products.
    const __m128i zero = _mm_setzero_si128(), v0 = _mm_set1_epi16((short)(128 - weight)),
                  v1 = _mm_set1_epi16((short)weight);
    for (; i + 16 <= bytes; i += 16) {
        __m128i x = _mm_loadu_si128((const __m128i *)(pa + i));
        __m128i y = _mm_loadu_si128((const __m128i *)(pb + i));
        __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(x, zero), v0),
                                   _mm_mullo_epi16(_mm_unpacklo_epi8(y, zero), v1));
        __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(x, zero), v0),
                                   _mm_mullo_epi16(_mm_unpackhi_epi8(y, zero), v1));
        _mm_storeu_si128((__m128i *)(po + i),
                         _mm_packus_epi16(_mm_srli_epi16(lo, 7), _mm_srli_epi16(hi, 7)));
    }
#endif
    for (; i < bytes; ++i)
        po[i] = (u8)((pa[i] * (128 - weight) + pb[i] * weight) >> 7);
}

namespace {

// A constant width lets the compiler write the copies of a pixel as one block.
template <i32 K> void widen(const u32 *src, i32 n, u32 *out)
{
    for (i32 i = 0; i < n; ++i, out += K)
        for (i32 j = 0; j < K; ++j)
            out[j] = src[i];
}

}  // namespace

void host_widen_row(const u32 *src, i32 n, i32 k, u32 *out)
{
#ifdef __SSE2__
    // Four pixels at a time for the common widths: each shuffled into its k copies.
    if (k >= 2 && k <= 4) {
        i32 i = 0;
        for (; i + 4 <= n; i += 4, out += 4 * k) {
            __m128i v = _mm_loadu_si128((const __m128i *)(src + i));
            __m128i *o = (__m128i *)out;
            if (k == 2) {
                _mm_storeu_si128(o, _mm_unpacklo_epi32(v, v));
                _mm_storeu_si128(o + 1, _mm_unpackhi_epi32(v, v));
            } else if (k == 3) {
                _mm_storeu_si128(o, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 0, 0)));
                _mm_storeu_si128(o + 1, _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 2, 1, 1)));
                _mm_storeu_si128(o + 2, _mm_shuffle_epi32(v, _MM_SHUFFLE(3, 3, 3, 2)));
            } else {
                _mm_storeu_si128(o, _mm_shuffle_epi32(v, _MM_SHUFFLE(0, 0, 0, 0)));
                _mm_storeu_si128(o + 1, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 1, 1, 1)));
                _mm_storeu_si128(o + 2, _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 2, 2, 2)));
                _mm_storeu_si128(o + 3, _mm_shuffle_epi32(v, _MM_SHUFFLE(3, 3, 3, 3)));
            }
        }
        for (; i < n; ++i)
            for (i32 j = 0; j < k; ++j)
                *out++ = src[i];
        return;
    }
#endif
    switch (k) {
    case 1: widen<1>(src, n, out); return;
    case 2: widen<2>(src, n, out); return;
    case 3: widen<3>(src, n, out); return;
    case 4: widen<4>(src, n, out); return;
    case 5: widen<5>(src, n, out); return;
    case 6: widen<6>(src, n, out); return;
    default:
        for (i32 i = 0; i < n; ++i)
            for (i32 j = 0; j < k; ++j)
                *out++ = src[i];
    }
}

void host_stream_row(const u32 *src, u32 *out, i32 n)
{
    i32 i = 0;
#ifdef __SSE2__
    // Straight to memory: the output is not read again, so it need not be fetched into the
    // cache first nor push the picture's own rows out of it.
    if (((uintptr_t)out & 15) == 0) {
        for (; i + 4 <= n; i += 4)
            _mm_stream_si128((__m128i *)(out + i), _mm_loadu_si128((const __m128i *)(src + i)));
    }
#endif
    std::memcpy(out + i, src + i, (size_t)(n - i) * 4);
}

void host_stream_end()
{
#ifdef __SSE2__
    _mm_sfence();
#endif
}

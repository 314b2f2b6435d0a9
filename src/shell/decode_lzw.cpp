// LZW unpacking of packed resources: codes most significant bit first, 9 to 16 bits wide, with a
// reset code 256 and a widen code 257; dictionary entries from 258 on.
#include "shell/host_decode.h"

#include <cstdlib>

namespace {

constexpr u32 LZW_RESET = 256;
constexpr u32 LZW_WIDEN = 257;
constexpr u32 LZW_FIRST_ENTRY = 258;
constexpr u32 LZW_LAST_ENTRY = 65535;
constexpr u32 LZW_MAX_WIDTH = 16;
constexpr u32 LZW_MAX_STRING = 65536;
// No header can state more than 65,535 unpacked bytes; refusing longer output keeps a corrupt
// stream of repeated long strings from growing the output to hundreds of megabytes.
constexpr u32 LZW_MAX_OUTPUT = 65535;

struct LzwReader {
    const u8 *data;
    u32 input_size;
    u32 pos = PACKED_HEADER_BYTES;
    u32 bit = 0;        // bits already taken from the byte at pos
    i32 remaining = 0;  // packed bytes not yet used up
    u32 width = 9;
};

// Every code's string is its prefix's string plus its last byte; its length is kept so that a
// string is written backwards in one walk. The tables hold as many entries as the packed bytes
// can define (at most 65,536): every code takes at least 9 bits.
struct LzwDict {
    u32 entries;
    u16 *prefix;
    u8 *first;
    u8 *last;
    u32 *length;
};

constexpr size_t LZW_ENTRY_BYTES = sizeof(u16) + 2 * sizeof(u8) + sizeof(u32);

LzwDict *lzw_dict_new(u32 packed)
{
    u32 entries = LZW_FIRST_ENTRY + packed * 8u / 9u + 2;
    if (entries > LZW_LAST_ENTRY + 1)
        entries = LZW_LAST_ENTRY + 1;
    LzwDict *d = static_cast<LzwDict *>(std::malloc(sizeof(LzwDict) + entries * LZW_ENTRY_BYTES));
    if (!d)
        return nullptr;
    u8 *p = reinterpret_cast<u8 *>(d + 1);
    d->entries = entries;
    d->length = reinterpret_cast<u32 *>(p);
    d->prefix = reinterpret_cast<u16 *>(p + entries * sizeof(u32));
    d->first = p + entries * (sizeof(u32) + sizeof(u16));
    d->last = d->first + entries;
    return d;
}

struct LzwOutput {
    u8 *data = nullptr;
    u32 length = 0;
    u32 capacity = 0;
};

u32 host_lzw_read_code(LzwReader *r)
{
    u32 v = 0;
    for (u32 k = 0; k < r->width; ++k) {
        u8 byte = r->pos < r->input_size ? r->data[r->pos] : 0;
        v = v << 1 | ((byte >> (7 - r->bit)) & 1u);
        if (++r->bit == 8) {
            r->bit = 0;
            r->pos += 1;
            r->remaining -= 1;
        }
    }
    return v;
}

// Appends the string of `code`; -1 when the dictionary is inconsistent or memory runs out.
i32 host_lzw_append(LzwOutput *out, const LzwDict *dict, u32 code)
{
    u32 n = code < 256 ? 1 : dict->length[code];
    if (n > LZW_MAX_OUTPUT - out->length)
        return -1;
    if (out->capacity - out->length < n) {
        u64 grown = 2ull * out->capacity + n;
        u8 *p = static_cast<u8 *>(std::realloc(out->data, (size_t)grown));
        if (!p)
            return -1;
        out->data = p;
        out->capacity = (u32)grown;
    }
    u8 *dst = out->data + out->length;
    u32 k = code;
    for (u32 j = n; j-- > 0;) {
        if (k < 256) {
            if (j != 0)
                return -1;
            dst[0] = (u8)k;
            break;
        }
        dst[j] = dict->last[k];
        k = dict->prefix[k];
    }
    out->length += n;
    return 0;
}

u8 *lzw_fail(LzwOutput *out, LzwDict *dict)
{
    std::free(out->data);
    std::free(dict);
    return nullptr;
}

}  // namespace

u8 *host_decode_lzw(const void *resource, u32 input_size, i32 *out_len)
{
    *out_len = 0;
    if (input_size <= 7)
        return nullptr;
    const u8 *bytes = static_cast<const u8 *>(resource);
    LzwReader r{bytes, input_size};
    r.remaining = host_packed_length(bytes);
    LzwOutput out;
    out.capacity = (u32)host_packed_unpacked(bytes) + 16;
    out.data = static_cast<u8 *>(std::malloc(out.capacity));
    LzwDict *dict = lzw_dict_new(host_packed_length(bytes));
    if (!out.data || !dict)
        return lzw_fail(&out, dict);

    for (;;) {
        // Start, and again after every reset: the first code must be a literal.
        r.width = 9;
        u32 prev = host_lzw_read_code(&r);
        if (prev > 255 || host_lzw_append(&out, dict, prev) != 0)
            return lzw_fail(&out, dict);
        u32 next = LZW_FIRST_ENTRY;
        for (;;) {
            u32 c = host_lzw_read_code(&r);
            if (r.remaining <= 0) {
                // The code that used up the last packed byte is not part of the data.
                std::free(dict);
                *out_len = (i32)out.length;
                return out.data;
            }
            if (c == LZW_RESET)
                break;
            if (c == LZW_WIDEN) {
                if (++r.width > LZW_MAX_WIDTH)
                    return lzw_fail(&out, dict);
                continue;
            }
            if (c > next || next > LZW_LAST_ENTRY || next >= dict->entries)
                return lzw_fail(&out, dict);
            u32 prev_first = prev < 256 ? prev : dict->first[prev];
            u32 prev_length = prev < 256 ? 1 : dict->length[prev];
            if (prev_length + 1 > LZW_MAX_STRING)
                return lzw_fail(&out, dict);
            u32 c_first = c == next ? prev_first : c < 256 ? c : dict->first[c];
            dict->prefix[next] = (u16)prev;
            dict->first[next] = (u8)prev_first;
            dict->last[next] = (u8)c_first;
            dict->length[next] = prev_length + 1;
            if (host_lzw_append(&out, dict, c) != 0)
                return lzw_fail(&out, dict);
            prev = c;
            next += 1;
        }
    }
}

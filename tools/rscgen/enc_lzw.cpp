#include "enc_lzw.h"
#include "enc_bytes.h"

#include <unordered_map>

namespace {

constexpr u32 LZW_RESET = 256;
constexpr u32 LZW_WIDEN = 257;
constexpr u32 LZW_FIRST_FREE = 258;

// Codes go out most significant bit first, across byte boundaries.
struct MsbWriter {
    std::vector<u8> bytes;
    u32 bits = 0;
};

void put_code(MsbWriter &w, u32 code, u32 width)
{
    for (u32 i = width; i-- > 0;) {
        if (w.bits % 8 == 0)
            w.bytes.push_back(0);
        if (code >> i & 1)
            w.bytes.back() |= (u8)(0x80 >> (w.bits % 8));
        ++w.bits;
    }
}

struct LzwCoder {
    MsbWriter out;
    u32 width = 9;
};

// Widens until `code` fits, then writes it.
void emit(LzwCoder &c, u32 code)
{
    while (code >= (1u << c.width)) {
        put_code(c.out, LZW_WIDEN, c.width);
        ++c.width;
    }
    put_code(c.out, code, c.width);
}

std::vector<u8> lzw_pack(const std::vector<u8> &raw, u32 limit, bool match)
{
    if (raw.empty() || raw.size() > 65535 || limit <= LZW_FIRST_FREE || limit > 65536)
        return {};
    LzwCoder c;
    std::unordered_map<u32, u32> dict;  // (prefix code << 8 | byte) -> code
    u32 next = LZW_FIRST_FREE;
    u32 w = raw[0];
    for (size_t i = 1; i < raw.size(); ++i) {
        u32 key = w << 8 | raw[i];
        if (match) {
            auto it = dict.find(key);
            if (it != dict.end()) {
                w = it->second;
                continue;
            }
        }
        emit(c, w);
        // The reader adds one entry per code after the first; clear before it would pass the limit.
        if (next < limit) {
            if (match)
                dict.emplace(key, next);
            ++next;
        } else {
            emit(c, LZW_RESET);
            c.width = 9;
            dict.clear();
            next = LZW_FIRST_FREE;
        }
        w = raw[i];
    }
    emit(c, w);

    // The reader stops at the first code read once the packed-byte count has run out and drops
    // that code: count one byte more than the meaningful bits fill, padded with zero bits.
    u32 packed = c.out.bits / 8 + 1;
    c.out.bytes.resize(packed, 0);
    if (packed + 8 > 65534)
        return {};
    std::vector<u8> res(8);
    enc_put_u16(res, 0, (u32)raw.size());
    enc_put_u16(res, 2, packed);
    res[4] = 0x00, res[5] = 0x08, res[6] = 0x09, res[7] = 0x00;
    res.insert(res.end(), c.out.bytes.begin(), c.out.bytes.end());
    return res;
}

}  // namespace

std::vector<u8> enc_lzw(const std::vector<u8> &raw) { return lzw_pack(raw, ENC_LZW_LIMIT, true); }

std::vector<u8> enc_lzw_limited(const std::vector<u8> &raw, u32 limit) { return lzw_pack(raw, limit, true); }

std::vector<u8> enc_lzw_literal(const std::vector<u8> &raw) { return lzw_pack(raw, ENC_LZW_LIMIT, false); }

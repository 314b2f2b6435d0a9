// LZW packing of whole resources (songs, intro and closing animations) into a PackedResource:
// u16 unpacked, u16 packed (code bytes), the bytes 00 08 09 00, then the codes, most significant
// bit first. Codes start 9 bits wide, 257 widens by one bit, 256 clears the dictionary.
#pragma once
#include "shell/types.h"
#include <vector>

// Dictionary size used by enc_lzw: codes stay below 4,096, so no code is wider than 12 bits.
constexpr u32 ENC_LZW_LIMIT = 4096;

// Greedy LZW of `raw`. Empty when `raw` is empty (the reader always takes one literal), longer
// than 65,535 bytes, or packs to more than 65,534 bytes.
std::vector<u8> enc_lzw(const std::vector<u8> &raw);
// The same with the dictionary cleared whenever it would reach `limit` codes (259..65,536).
std::vector<u8> enc_lzw_limited(const std::vector<u8> &raw, u32 limit);
// Literal-only form: every byte one 9-bit code, with a clear before the dictionary fills.
std::vector<u8> enc_lzw_literal(const std::vector<u8> &raw);

// Byte-level helpers of the encoders: little- and big-endian stores into resource bodies and
// fixed-size record blobs. A store outside the blob is a generator fault and stops the program.
#pragma once
#include "shell/types.h"
#include <string>
#include <vector>

// Stores at byte `at` of `v`, little-endian unless named _be.
void enc_put_u8(std::vector<u8> &v, size_t at, u32 x);
void enc_put_u16(std::vector<u8> &v, size_t at, u32 x);
void enc_put_u32(std::vector<u8> &v, size_t at, u32 x);
void enc_put_u16_be(std::vector<u8> &v, size_t at, u32 x);
void enc_put_u32_be(std::vector<u8> &v, size_t at, u32 x);
// Appends at the end of `v`.
void enc_append_u8(std::vector<u8> &v, u32 x);
void enc_append_u16(std::vector<u8> &v, u32 x);
void enc_append_u32(std::vector<u8> &v, u32 x);
void enc_append_bytes(std::vector<u8> &v, const std::string &s);
// Reads back, little-endian; 0 past the end.
u32 enc_get_u16(const std::vector<u8> &v, size_t at);
u32 enc_get_u32(const std::vector<u8> &v, size_t at);

// A table of `count` records of `size` bytes each, zeroed: record r starts at r * size.
struct RecordBlob {
    std::vector<u8> bytes;
    size_t size;  // bytes per record
};
RecordBlob enc_records(size_t count, size_t size);
// Stores into field `field` of record `r` (1-byte, 2-byte or 4-byte little-endian).
void enc_record_u8(RecordBlob &b, size_t r, size_t field, u32 x);
void enc_record_u16(RecordBlob &b, size_t r, size_t field, u32 x);
void enc_record_u32(RecordBlob &b, size_t r, size_t field, u32 x);

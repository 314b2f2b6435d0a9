/*
 * Writes and reads integers in byte vectors. The put functions overwrite bytes that must already
 * exist, the append functions grow the vector, and the record functions turn a record and field
 * into an offset for the put functions. A store that does not fit ends the program with status 1,
 * while a read that does not fit yields 0.
 */
#include "enc_bytes.h"

#include <cstdio>
#include <cstdlib>

static void need(const std::vector<u8> &v, size_t at, size_t n)
{
    if (at + n > v.size()) {
        std::fprintf(stderr, "rscgen: store of %zu bytes at %zu outside a body of %zu bytes\n", n, at,
                     v.size());
        std::exit(1);
    }
}

void enc_put_u8(std::vector<u8> &v, size_t at, u32 x)
{
    need(v, at, 1);
    v[at] = (u8)x;
}

void enc_put_u16(std::vector<u8> &v, size_t at, u32 x)
{
    need(v, at, 2);
    // Bits above the low 16 are dropped without an error: 0x12345 is stored as 45 23.
    v[at] = (u8)x;
    v[at + 1] = (u8)(x >> 8);
}

void enc_put_u32(std::vector<u8> &v, size_t at, u32 x)
{
    need(v, at, 4);
    for (int i = 0; i < 4; ++i)
        v[at + i] = (u8)(x >> (8 * i));
}

void enc_put_u16_be(std::vector<u8> &v, size_t at, u32 x)
{
    need(v, at, 2);
    v[at] = (u8)(x >> 8);
    v[at + 1] = (u8)x;
}

void enc_put_u32_be(std::vector<u8> &v, size_t at, u32 x)
{
    need(v, at, 4);
    for (int i = 0; i < 4; ++i)
        v[at + i] = (u8)(x >> (24 - 8 * i));
}

void enc_append_u8(std::vector<u8> &v, u32 x) { v.push_back((u8)x); }

void enc_append_u16(std::vector<u8> &v, u32 x)
{
    v.push_back((u8)x);
    v.push_back((u8)(x >> 8));
}

void enc_append_u32(std::vector<u8> &v, u32 x)
{
    for (int i = 0; i < 4; ++i)
        v.push_back((u8)(x >> (8 * i)));
}

void enc_append_bytes(std::vector<u8> &v, const std::string &s) { v.insert(v.end(), s.begin(), s.end()); }

u32 enc_get_u16(const std::vector<u8> &v, size_t at)
{
    return at + 2 <= v.size() ? (u32)v[at] | (u32)v[at + 1] << 8 : 0;
}

u32 enc_get_u32(const std::vector<u8> &v, size_t at)
{
    // This check covers both halves, so a value cut off by the end reads as 0, not as its low
    // half.
    return at + 4 <= v.size() ? enc_get_u16(v, at) | enc_get_u16(v, at + 2) << 16 : 0;
}

RecordBlob enc_records(size_t count, size_t size) { return RecordBlob{std::vector<u8>(count * size, 0), size}; }

static size_t record_at(const RecordBlob &b, size_t r, size_t field, size_t n)
{
    // A field running into the next record could still lie inside the blob, where need() would
    // accept it. A record number past the end is left to need().
    if (field + n > b.size) {
        std::fprintf(stderr, "rscgen: field %zu of %zu bytes outside a %zu-byte record\n", field, n, b.size);
        std::exit(1);
    }
    // With 8-byte records, field 3 of record 2 starts at byte 19.
    return r * b.size + field;
}

void enc_record_u8(RecordBlob &b, size_t r, size_t field, u32 x) { enc_put_u8(b.bytes, record_at(b, r, field, 1), x); }
void enc_record_u16(RecordBlob &b, size_t r, size_t field, u32 x) { enc_put_u16(b.bytes, record_at(b, r, field, 2), x); }
void enc_record_u32(RecordBlob &b, size_t r, size_t field, u32 x) { enc_put_u32(b.bytes, record_at(b, r, field, 4), x); }

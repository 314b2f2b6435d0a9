// Decoders of the data files' packed formats: order-1 Huffman image sets, LZW-packed resources
// and byte run-length frames. All three are pure: bytes in, bytes out, never a read or write
// outside the buffers and bounds they are given.
#pragma once
#include "shell/types.h"

// One decoded image: width x height palette bytes, row by row, inside the set's pixel block.
struct ImageSetEntry {
    i32 width;
    i32 height;
    u8 *pixels;
};

// A decoded image set: count entries whose pixels lie back to back in one block. The set owns
// the entries array and the block.
struct ImageSet {
    i32 count;
    ImageSetEntry *entries;
    u8 *pixels;
};

// An LZW-packed resource: little-endian header, then `packed` code bytes. Read it with
// host_packed_unpacked / host_packed_length from bytes; never cast a byte pointer to it.
struct PackedResource {
    u16 unpacked;     // bytes after unpacking
    u16 packed;       // code bytes after the 8-byte header
    u8 reserved[4];   // not read
} PACKED;
static_assert(sizeof(PackedResource) == 8, "PackedResource header is 8 bytes");
constexpr u32 PACKED_HEADER_BYTES = 8;

// The header fields of a packed resource, read as bytes (any alignment).
inline u16 host_packed_unpacked(const void *p)
{
    const u8 *b = static_cast<const u8 *>(p);
    return (u16)(b[0] | b[1] << 8);
}
inline u16 host_packed_length(const void *p)
{
    const u8 *b = static_cast<const u8 *>(p);
    return (u16)(b[2] | b[3] << 8);
}

// 1 when the image-set header is sound: count >= 1, len >= 2 x count + 7, and the sum of
// width x height is not 0 and equals the header's total; else 0.
i32 host_image_set_check(const u8 *data, u32 len);
// Decodes an image set whose bit stream ends at data + len. 0 on success; -1 on failure, with
// *out = {0, null, null} and nothing left allocated.
i32 host_decode_image_set(const u8 *data, u32 len, ImageSet *out);
// Frees the entries and the pixels and zeroes the record.
void host_free_image_set(ImageSet *set);

// Unpacks an LZW-packed resource, reading at most input_size bytes of it (header included).
// Returns a new malloc'd block (the caller frees it) with its length in *out_len, or null; output
// past 65,535 bytes, more than any header can state, is refused.
u8 *host_decode_lzw(const void *resource, u32 input_size, i32 *out_len);

// Decodes one RLE frame from *cursor (input ends at `end`) over pixel_count pixels. 0 with the
// cursor just past the frame's end byte; -1 with the cursor unchanged.
i32 host_decode_rle(const u8 **cursor, const u8 *end, u8 *pixels, u32 pixel_count);

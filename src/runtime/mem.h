// The game heap: one arena whose blocks are named by 32-bit handles, so that the image's and the
// records' 4-byte address fields keep their width on a 64-bit host. Handle 0 means none; handles
// start at MEM_HANDLE_BASE, a range that money, prices and counts never reach, so the language
// switch can find text handles by value. Every block is followed by 16 zero spare bytes.
#pragma once
#include "shell/types.h"

#include <cstring>

constexpr u32 MEM_HANDLE_BASE = 0xA0000000u;
constexpr u32 MEM_ARENA_SIZE = 64u << 20;
constexpr u32 MEM_SPARE = 16;

// Zero-filled block of count x size bytes (product taken as 32-bit) plus the spare bytes.
u32 mem_calloc(u16 count, u16 size);
u32 mem_calloc_large(i32 count, i32 size);
// Block of n bytes plus spare bytes; only the spare bytes are cleared (image blocks).
u32 mem_alloc_uncleared(u32 n);
// Give a block back; 0 is allowed. mem_release is the same.
void mem_free(u32 block);
void mem_release(u32 block);
// Give back the block whose handle the 4-byte field at `field` holds, and set the field to 0.
void mem_free_ptr(void *field);

// Host pointer of a handle (null for 0 or a handle outside the arena), and back.
void *mem_ptr(u32 handle);
u32 mem_handle(const void *p);
template <class T> inline T *mem_at(u32 handle) { return static_cast<T *>(mem_ptr(handle)); }
// The requested size of the block that starts at `handle`, or 0 when no block starts there.
u32 mem_block_size(u32 handle);
// Bytes from `p` to the end of the requested size of the arena block that holds it; 0 when `p`
// lies in no block (or in its spare bytes). Decoders bound their reads and writes with it.
u32 mem_room_after(const void *p);

// Reading and writing a 4-byte handle field anywhere (image, arena, records).
inline u32 mem_field(const void *field) { u32 v; std::memcpy(&v, field, 4); return v; }
inline void mem_set_field(void *field, u32 handle) { std::memcpy(field, &handle, 4); }

// Arena book-keeping, for tests that check a room change or a load leaves it as it was.
u32 mem_used_blocks();
u32 mem_used_bytes();
// Frees every block (tests only).
void mem_reset_arena();

// Byte helpers the game uses everywhere.
void mem_clear(void *dst, u16 n);
// Copies n bytes one at a time upward, so a move toward lower addresses within one array works.
void mem_copy(void *dst, const void *src, u16 n);

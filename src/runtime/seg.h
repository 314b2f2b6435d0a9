// The 64 KB data-segment image: every game variable lives at a fixed byte offset (DS:offset),
// little-endian and packed. Saved games, the new-game state and resource 208 store regions of it,
// so offsets and widths are binding. 4-byte address fields hold arena handles (see mem.h).
#pragma once
#include "shell/types.h"

#include <cstring>

constexpr u32 SEG_IMAGE_SIZE = 65536;
extern u8 seg_image[SEG_IMAGE_SIZE];

// A named run of the image: its first unit (byte, or game_vars word) and how many it covers.
struct SegSpan {
    u32 first, count;
};

// True when every span ends by `limit` and no two share a unit: the compile-time check that
// named fields do not overlap.
template <size_t N> constexpr bool seg_spans_disjoint(const SegSpan (&spans)[N], u32 limit)
{
    for (size_t i = 0; i < N; ++i) {
        const SegSpan &a = spans[i];
        if (a.first + a.count > limit)
            return false;
        for (size_t j = i + 1; j < N; ++j) {
            const SegSpan &b = spans[j];
            if (a.first < b.first + b.count && b.first < a.first + a.count)
                return false;
        }
    }
    return true;
}

// Hands the image to the shell's developer diagnostics (before they start).
void seg_register_with_host();
// Clears the whole image and copies its initial blocks and strings in.
void seg_reset();
// Copies the 57 initial blocks, then the 123 initial strings, into the image.
void seg_load_initial_data();

// Accessors by offset; reads and writes are unaligned and little-endian.
inline u8 *seg_ptr(u32 off) { return seg_image + (off & 0xFFFF); }
inline u8 seg_u8(u32 off) { return seg_image[off & 0xFFFF]; }
inline i8 seg_i8(u32 off) { return (i8)seg_image[off & 0xFFFF]; }
inline u16 seg_u16(u32 off) { u16 v; std::memcpy(&v, seg_ptr(off), 2); return v; }
inline i16 seg_i16(u32 off) { i16 v; std::memcpy(&v, seg_ptr(off), 2); return v; }
inline u32 seg_u32(u32 off) { u32 v; std::memcpy(&v, seg_ptr(off), 4); return v; }
inline i32 seg_i32(u32 off) { i32 v; std::memcpy(&v, seg_ptr(off), 4); return v; }
inline void seg_set_u8(u32 off, u8 v) { seg_image[off & 0xFFFF] = v; }
inline void seg_set_i8(u32 off, i8 v) { seg_image[off & 0xFFFF] = (u8)v; }
inline void seg_set_u16(u32 off, u16 v) { std::memcpy(seg_ptr(off), &v, 2); }
inline void seg_set_i16(u32 off, i16 v) { std::memcpy(seg_ptr(off), &v, 2); }
inline void seg_set_u32(u32 off, u32 v) { std::memcpy(seg_ptr(off), &v, 4); }
inline void seg_set_i32(u32 off, i32 v) { std::memcpy(seg_ptr(off), &v, 4); }
inline const char *seg_str(u32 off) { return (const char *)seg_ptr(off); }

// A packed record at a fixed offset. T must be a packed struct of byte alignment.
template <class T> inline T *seg_at(u32 off)
{
    static_assert(alignof(T) == 1, "image records must be packed");
    return reinterpret_cast<T *>(seg_ptr(off));
}

// game_vars: 120 signed 16-bit words of shared game and user-interface state.
constexpr u32 GAME_VARS = 0x79A6;
constexpr int GAME_VAR_COUNT = 120;
inline i16 game_var(int n) { return seg_i16(GAME_VARS + 2 * n); }
inline void game_var_set(int n, i16 v) { seg_set_i16(GAME_VARS + 2 * n, v); }

// Whole-resource loads with the game clock held, the wait for a missing resource, the sheet
// cache of the fixed sprite sheets, and the unpacking of LZW-packed resources.
#include "runtime/clock.h"
#include "runtime/hooks.h"
#include "runtime/input.h"
#include "runtime/mem.h"
#include "runtime/res.h"
#include "runtime/seg.h"
#include "shell/host_decode.h"

#include <cstdlib>
#include <cstring>

namespace {

// Builds on res_read and res_size to load whole resources into arena blocks, hold the clock during
// reads and wait at the disk prompt for absent ones. res_preload combines the load with a
// header-based size and records both in a sheet-cache row. Unpacking bounds its input and output
// by the real room in the arena or the image before it decodes.
constexpr i16 TEXT_INSERT_GAME_DISK = 287;
constexpr i16 TEXT_INSERT_INTRO_DISK = 429;
constexpr u32 SHEET_MAX = 65535;

struct LoadState {
    i32 last_missing_reported = -1;
};
LoadState load_state;

// Decoded SpriteSheet size from the sprite-set header, summed in 32 bits.
u16 sheet_size_from_header(i32 n)
{
    u8 count = 0;
    if (res_read(n, &count, 0, 1) != 1)
        return 2;
    // The count is one byte, so 255 width and height pairs are the most a header can name.
    u8 sizes[2 * 255];
    if (res_read(n, sizes, 1, 2 * count) != 2 * count)
        return 2;
    // Two sprites of 9x10 and 16x5 give 2 + 16 + 2*10*8 + 2*5*8 = 258 bytes.
    u32 total = 2 + 8u * count;
    for (u32 i = 0; i < count; ++i)
        total += (sizes[2 * i] + 7u) / 8u * sizes[2 * i + 1] * 8u;
    return total > SHEET_MAX ? 0 : (u16)total;
}

// A headless run that waits here says once which resource it waits for.
void report_missing(i32 n)
{
    // Only the latest number is remembered, so a resource is reported again after a different one
    // was missing.
    if (load_state.last_missing_reported == n)
        return;
    load_state.last_missing_reported = n;
    std::fprintf(stderr, "resource %d is missing: waiting for it at the disk prompt\n", (int)n);
    std::fflush(stderr);
}

u32 image_room(const void *p, u32 bound)
{
    const u8 *b = static_cast<const u8 *>(p);
    if (b < seg_image || b >= seg_image + SEG_IMAGE_SIZE)
        return bound;
    u32 room = (u32)(seg_image + SEG_IMAGE_SIZE - b);
    return room < bound ? room : bound;
}

}  // namespace

i32 res_sprite_sheet_sizes(i32 n, i32 *raw, u16 *decoded)
{
    i32 size = res_size(n);
    if (raw)
        *raw = size;
    if (decoded)
        *decoded = sheet_size_from_header(n);
    return size;
}

i32 res_wait_sizes(i32 n, u16 *decoded)
{
    for (;;) {
        i32 raw = res_sprite_sheet_sizes(n, nullptr, decoded);
        // Only "absent" waits: a resource of exactly 65,535 bytes is there.
        if (raw != -1)
            return raw;
        report_missing(n);
        i16 text = n <= 300 ? TEXT_INSERT_GAME_DISK : TEXT_INSERT_INTRO_DISK;
        hook_disk_prompt(0, text);
        // At least one frame is pumped before the event word is tested. An event only ends this
        // prompt; the outer loop then checks for the resource again and prompts anew if it is
        // still absent.
        do
            hook_frame_pump();
        while (seg_i16(INPUT_FRAME_EVENT) == 0);
        hook_disk_prompt(1, text);
    }
}

u32 res_load(i32 n)
{
    clock_suspend();
    i32 raw = res_wait_sizes(n, nullptr);
    // A 300-byte resource gets a 316-byte block, and the 16 bytes after it stay zero.
    u32 room = (u32)raw + 16;
    u32 block = mem_calloc_large((i32)room, 1);
    clock_suspend();
    // res_read_all, kept within the block should the file have grown since it was sized.
    res_read(n, mem_ptr(block), 0, room < 65535 ? (i32)room : 65535);
    // Two resumes match the two suspends above; dropping one would unbalance the clock calls.
    clock_resume();
    clock_resume();
    return block;
}

i32 res_read_untimed(i32 n, void *dst, u32 room)
{
    clock_suspend();
    i32 got = res_read(n, dst, 0, room < 65535 ? (i32)room : 65535);
    clock_resume();
    return got;
}

SheetCacheEntry *res_sheet_cache(int slot)
{
    if (slot < 0 || slot >= RES_SHEET_CACHE_SLOTS)
        slot = 0;
    return seg_at<SheetCacheEntry>(RES_SHEET_CACHE + 6 * (u32)slot);
}

void res_preload(i32 n, int slot)
{
    // Refused here because res_sheet_cache turns a bad slot into row 0, which would then be
    // overwritten.
    if (slot < 0 || slot >= RES_SHEET_CACHE_SLOTS)
        return;
    u32 raw = res_load(n);
    u16 decoded = 0;
    // res_load does not ask for the decoded size, so it is worked out separately.
    res_wait_sizes(n, &decoded);
    SheetCacheEntry *e = res_sheet_cache(slot);
    mem_set_field(&e->raw, raw);
    e->decoded = decoded;
}

u32 res_block_room(const void *p, u32 bound)
{
    // Handle 0 means p is outside the arena, leaving the image as the only other region with a
    // known end.
    if (mem_handle(p) == 0)
        return image_room(p, bound);
    u32 room = mem_room_after(p);
    return room < bound ? room : bound;
}

i32 res_unpack(const void *packed, void *dst)
{
    // The whole header must be within reach before its length fields are read.
    if (res_block_room(packed, PACKED_HEADER_BYTES) < PACKED_HEADER_BYTES)
        return -1;
    u32 input = res_block_room(packed, (u32)host_packed_length(packed) + PACKED_HEADER_BYTES);
    u32 unpacked = host_packed_unpacked(packed);
    if (res_block_room(dst, unpacked) < unpacked)
        return -1;
    i32 len = 0;
    // Decoding goes to a separate block, so bad codes or a wrong length leave dst untouched.
    u8 *out = host_decode_lzw(packed, input, &len);
    if (!out)
        return -1;
    i32 result = -1;
    if ((u32)len == unpacked) {
        std::memcpy(dst, out, unpacked);
        result = 0;
    }
    std::free(out);
    return result;
}

i32 res_media_kind() { return res_size(RES_MEDIA_MARKER) != -1 ? 1 : 2; }

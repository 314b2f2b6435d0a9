/*
 * Carves blocks out of one host allocation that is reserved on first need and stays at the same
 * address. Two ordered maps keyed by offset describe it: allocation takes the lowest free range
 * that fits, and freeing returns the range and joins it to its free neighbours. A handle is the
 * base constant plus the offset, so conversion to and from host pointers is plain arithmetic with
 * range checks.
 */
#include "runtime/mem.h"

#include "shell/host.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

constexpr u32 ALIGN = 16;

// Used blocks and free ranges never overlap. The used map holds requested sizes, so a block's real
// extent must be worked out as round_up(size + MEM_SPARE), the same way in arena_alloc and
// mem_free.
struct Arena {
    u8 *base = nullptr;
    std::map<u32, u32> used;  // offset -> requested size
    std::map<u32, u32> free;  // offset -> length of a free range, coalesced
    u32 used_bytes = 0;
};
Arena arena;

void arena_init()
{
    if (arena.base)
        return;
    arena.base = static_cast<u8 *>(std::calloc(MEM_ARENA_SIZE, 1));
    if (!arena.base)
        host_fatal("Out of memory: the game heap cannot be reserved.");
    arena.free[ALIGN] = MEM_ARENA_SIZE - ALIGN;  // offset 0 is never a block
}

u32 round_up(u64 n) { return (u32)((n + ALIGN - 1) / ALIGN * ALIGN); }

u32 arena_alloc(u64 n, bool clear)
{
    arena_init();
    u64 need64 = (u64)round_up(n + MEM_SPARE);
    // The first test is needed because round_up narrows to 32 bits: a request of 0xFFFFFFFF bytes
    // would come out as 16 and pass the second.
    if (n > MEM_ARENA_SIZE || need64 > MEM_ARENA_SIZE) {
        char msg[96];
        std::snprintf(msg, sizeof msg, "Out of memory: a block of %llu bytes was asked for.",
                      (unsigned long long)n);
        host_fatal(msg);
    }
    // A request for 100 bytes needs 128: 116 with the spare bytes, rounded up to 16.
    u32 need = (u32)need64;
    for (auto it = arena.free.begin(); it != arena.free.end(); ++it) {
        if (it->second < need)
            continue;
        // Offset and length are copied out first, since erasing the entry ends the iterator's
        // validity.
        u32 off = it->first, len = it->second;
        arena.free.erase(it);
        if (len > need)
            arena.free[off + need] = len - need;
        arena.used[off] = (u32)n;
        arena.used_bytes += (u32)n;
        u8 *p = arena.base + off;
        // A reused range still holds its former contents, so clearing cannot be skipped. The
        // uncleared kind zeroes just the tail, 28 bytes for a request of 100.
        if (clear)
            std::memset(p, 0, need);
        else
            std::memset(p + n, 0, need - n);
        return MEM_HANDLE_BASE + off;
    }
    char msg[96];
    std::snprintf(msg, sizeof msg, "Out of memory: the game heap has no room for %llu bytes.",
                  (unsigned long long)n);
    host_fatal(msg);
    return 0;
}

}  // namespace

u32 mem_calloc_large(i32 count, i32 size)
{
    // Only the low 32 bits of the product count. A count of -1 with size 1 becomes 0xFFFFFFFF,
    // which arena_alloc refuses.
    return arena_alloc((u64)(u32)count * (u64)(u32)size & 0xFFFFFFFFu, true);
}

u32 mem_calloc(u16 count, u16 size) { return mem_calloc_large(count, size); }

u32 mem_alloc_uncleared(u32 n) { return arena_alloc(n, false); }

void mem_free(u32 block)
{
    if (block == 0 || !arena.base)
        return;
    u32 off = block - MEM_HANDLE_BASE;
    auto it = arena.used.find(off);
    // A handle into the middle of a block, or one already given back, is reported and otherwise
    // ignored.
    if (block < MEM_HANDLE_BASE || it == arena.used.end()) {
        std::fprintf(stderr, "mem_free: 0x%08x is not a block\n", block);
        std::fflush(stderr);
        return;
    }
    u32 len = round_up((u64)it->second + MEM_SPARE);
    arena.used_bytes -= it->second;
    arena.used.erase(it);
    // The free range above is absorbed first, and erase returns the entry after it, so the entry
    // before that is still the range below. Freeing 32..63 between free ranges 16..31 and 64..95
    // leaves one range, 16..95.
    auto next = arena.free.lower_bound(off);
    if (next != arena.free.end() && next->first == off + len) {
        len += next->second;
        next = arena.free.erase(next);
    }
    if (next != arena.free.begin()) {
        auto prev = std::prev(next);
        if (prev->first + prev->second == off) {
            prev->second += len;
            return;
        }
    }
    arena.free[off] = len;
}

void mem_release(u32 block) { mem_free(block); }

void mem_free_ptr(void *field)
{
    mem_free(mem_field(field));
    mem_set_field(field, 0);
}

void *mem_ptr(u32 handle)
{
    // Only the range is checked, so a handle plus an offset into its block converts too.
    if (handle < MEM_HANDLE_BASE + ALIGN || handle - MEM_HANDLE_BASE >= MEM_ARENA_SIZE)
        return nullptr;
    arena_init();
    return arena.base + (handle - MEM_HANDLE_BASE);
}

u32 mem_handle(const void *p)
{
    if (!p || !arena.base)
        return 0;
    const u8 *b = static_cast<const u8 *>(p);
    if (b < arena.base || b >= arena.base + MEM_ARENA_SIZE)
        return 0;
    return MEM_HANDLE_BASE + (u32)(b - arena.base);
}

u32 mem_block_size(u32 handle)
{
    auto it = arena.used.find(handle - MEM_HANDLE_BASE);
    return handle >= MEM_HANDLE_BASE && it != arena.used.end() ? it->second : 0;
}

u32 mem_room_after(const void *p)
{
    u32 h = mem_handle(p);
    if (h == 0)
        return 0;
    u32 off = h - MEM_HANDLE_BASE;
    // upper_bound finds the first block starting beyond p, so the one before it is the only
    // candidate. For a block at offset 16 of 100 bytes, offset 76 gives 40 and offset 116, the
    // first spare byte, gives 0.
    auto it = arena.used.upper_bound(off);
    if (it == arena.used.begin())
        return 0;
    --it;
    u32 end = it->first + it->second;
    return off < end ? end - off : 0;
}

u32 mem_used_blocks() { return (u32)arena.used.size(); }
u32 mem_used_bytes() { return arena.used_bytes; }

void mem_reset_arena()
{
    // The reservation and its bytes remain; only the book-keeping starts again.
    arena.used.clear();
    arena.free.clear();
    arena.used_bytes = 0;
    if (arena.base)
        arena.free[ALIGN] = MEM_ARENA_SIZE - ALIGN;
}

void mem_clear(void *dst, u16 n) { std::memset(dst, 0, n); }

void mem_copy(void *dst, const void *src, u16 n)
{
    u8 *d = static_cast<u8 *>(dst);
    const u8 *s = static_cast<const u8 *>(src);
    // Where dst lies above src and the ranges overlap, bytes already written are read again: dst =
    // src + 1 fills the run with the first byte.
    for (u16 i = 0; i < n; ++i)
        d[i] = s[i];
}

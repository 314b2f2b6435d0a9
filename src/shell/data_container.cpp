// The executable's embedded data files: named resources, each a "QNBZ" container holding a raw
// DEFLATE stream. Unpacked copies are cached for the whole run.
#include "shell/host.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <zlib.h>

namespace {

struct DataCacheSlot {
    char name[16];
    u8 *data;
    u32 size;
};

constexpr u32 CONTAINER_MAGIC = 0x5A424E51u;  // "QNBZ" read as a little-endian u32
// No data file is larger than its directory and 600 resources of the largest size; a container
// claiming more is refused before anything is allocated for it.
constexpr u32 DATA_FILE_MAX = 3600u + 600u * 65535u;

struct ContainerState {
    const HostResource *table = nullptr;
    i32 count = 0;
    DataCacheSlot cache[4] = {};
    // Blocks that found no free cache slot: never freed while the program runs, but kept
    // reachable here so they are not lost.
    std::vector<u8 *> uncached;
};
ContainerState state;

const HostResource *find_resource(const char *name)
{
    for (i32 i = 0; i < state.count; ++i)
        if (std::strcmp(state.table[i].name, name) == 0)
            return &state.table[i];
    return nullptr;
}

u32 read_u32(const u8 *p) { return (u32)p[0] | (u32)p[1] << 8 | (u32)p[2] << 16 | (u32)p[3] << 24; }

}  // namespace

void host_set_resources(const HostResource *table, i32 count)
{
    state.table = table;
    state.count = count;
}

i32 host_inflate(u8 *dst, u32 *dst_len, const u8 *src, u32 src_len)
{
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK)
        return -1;
    z.next_in = const_cast<u8 *>(src);
    z.avail_in = src_len;
    z.next_out = dst;
    z.avail_out = *dst_len;
    int rc = inflate(&z, Z_FINISH);
    *dst_len = (u32)z.total_out;
    inflateEnd(&z);
    return rc == Z_STREAM_END ? 0 : -1;
}

const u8 *host_load_data_resource(const char *name, i32 *size)
{
    *size = 0;
    for (DataCacheSlot &s : state.cache)
        if (s.data && std::strcmp(s.name, name) == 0) {
            *size = (i32)s.size;
            return s.data;
        }
    const HostResource *r = find_resource(name);
    if (!r || !r->data)
        return nullptr;
    u32 n = r->size;
    if (n < 8 || read_u32(r->data) != CONTAINER_MAGIC) {
        *size = (i32)n;
        return r->data;
    }
    u32 raw_length = read_u32(r->data + 4);
    if (raw_length > DATA_FILE_MAX)
        return nullptr;
    u8 *block = static_cast<u8 *>(std::malloc(raw_length ? raw_length : 1));
    if (!block)
        return nullptr;
    u32 produced = raw_length;
    if (host_inflate(block, &produced, r->data + 8, n - 8) != 0 || produced != raw_length) {
        std::free(block);
        return nullptr;
    }
    bool cached = false;
    for (DataCacheSlot &s : state.cache)
        if (!s.data) {
            std::snprintf(s.name, sizeof s.name, "%s", name);
            s.data = block;
            s.size = raw_length;
            cached = true;
            break;
        }
    if (!cached)
        state.uncached.push_back(block);
    *size = (i32)raw_length;
    return block;
}

void host_clear_data_cache()
{
    for (DataCacheSlot &s : state.cache) {
        std::free(s.data);
        s = DataCacheSlot{};
    }
    for (u8 *block : state.uncached)
        std::free(block);
    state.uncached.clear();
}

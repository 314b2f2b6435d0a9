#include "rsc_container.h"
#include "rscgen.h"

#include <cstdio>
#include <cstdlib>
#include <zlib.h>

static void put_u32(std::vector<u8> &v, size_t at, u32 x)
{
    for (int i = 0; i < 4; ++i)
        v[at + i] = (u8)(x >> (8 * i));
}

std::vector<u8> rsc_container(const std::vector<u8> &raw)
{
    std::vector<u8> out(8);
    out[0] = 'Q', out[1] = 'N', out[2] = 'B', out[3] = 'Z';
    put_u32(out, 4, (u32)raw.size());
    z_stream z{};
    if (deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        std::abort();
    out.resize(8 + deflateBound(&z, raw.size()));
    z.next_in = const_cast<u8 *>(raw.data());
    z.avail_in = (uInt)raw.size();
    z.next_out = out.data() + 8;
    z.avail_out = (uInt)(out.size() - 8);
    if (deflate(&z, Z_FINISH) != Z_STREAM_END)
        std::abort();
    out.resize(8 + z.total_out);
    deflateEnd(&z);
    return out;
}

std::vector<u8> rsc_build_file(const std::vector<Resource> &all, int file)
{
    std::vector<u8> data(3600, 0);
    for (const Resource &r : all) {
        if (r.file != file)
            continue;
        if (r.number < 0 || r.number >= 600 || r.bytes.empty() || r.bytes.size() > 65534) {
            std::fprintf(stderr, "rscgen: resource %d has an invalid number or size %zu\n",
                         r.number, r.bytes.size());
            std::exit(1);
        }
        u32 off = (u32)data.size();
        put_u32(data, 6 * r.number, off);
        data[6 * r.number + 4] = (u8)r.bytes.size();
        data[6 * r.number + 5] = (u8)(r.bytes.size() >> 8);
        data.insert(data.end(), r.bytes.begin(), r.bytes.end());
    }
    return data;
}

// Shared by the fuzz targets of the game-data readers: the generated data files, built once, and
// installed with one resource replaced by the fuzz input.
#pragma once
#include "rscgen.h"
#include "runtime/mem.h"
#include "runtime/res.h"
#include "runtime/seg.h"

#include <cstddef>
#include <cstring>
#include <vector>

inline const std::vector<Resource> &fuzz_generated_resources()
{
    static std::vector<Resource> all = [] {
        std::vector<Resource> r;
        texts_resources(r);
        world_resources(r);
        news_resources(r);
        programme_text_resources(r);
        art_resources(r);
        return r;
    }();
    return all;
}

// A data file: the 600-entry directory {u32 offset, u16 length}, then the bodies; resource
// `replaced` (when in this file) holds the given bytes instead of its own, up to 65,535 of them.
inline std::vector<u8> fuzz_data_file(int file, int replaced, const u8 *data, size_t size)
{
    std::vector<u8> f(RES_DIR_BYTES, 0);
    for (const Resource &r : fuzz_generated_resources()) {
        if (r.file != file)
            continue;
        const u8 *body = r.bytes.data();
        size_t len = r.bytes.size();
        if (r.number == replaced) {
            body = data;
            len = size < 65535 ? size : 65535;
        }
        u32 off = (u32)f.size();
        f.insert(f.end(), body, body + len);
        for (int k = 0; k < 4; ++k)
            f[6 * r.number + k] = (u8)(off >> 8 * k);
        f[6 * r.number + 4] = (u8)len;
        f[6 * r.number + 5] = (u8)(len >> 8);
    }
    return f;
}

// Fresh image and arena with both generated files installed, resource n replaced by the input.
// The files stay alive until the next call.
inline void fuzz_install_with(int n, const u8 *data, size_t size)
{
    static std::vector<u8> file1, file2;
    seg_reset();
    mem_reset_arena();
    file1 = fuzz_data_file(1, n, data, size);
    file2 = fuzz_data_file(2, n, data, size);
    res_install_data_files(file1.data(), (u32)file1.size(), file2.data(), (u32)file2.size());
}

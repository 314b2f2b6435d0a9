// Small file helpers for tests: a data file built from resources, whole-file reads and writes.
#pragma once
#include "runtime/res.h"
#include "shell/types.h"
#include "testhost/test_temp.h"

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

// A data file: the 600-entry directory {u32 offset, u16 length}, then the resources.
inline std::vector<u8> data_file(const std::map<int, std::vector<u8>> &resources)
{
    std::vector<u8> f(RES_DIR_BYTES, 0);
    for (auto &[n, bytes] : resources) {
        u32 off = (u32)f.size(), len = (u32)bytes.size();
        f.insert(f.end(), bytes.begin(), bytes.end());
        for (int k = 0; k < 4; ++k)
            f[6 * n + k] = (u8)(off >> 8 * k);
        f[6 * n + 4] = (u8)len;
        f[6 * n + 5] = (u8)(len >> 8);
    }
    return f;
}

// The whole file, or nothing when it cannot be read.
inline std::vector<u8> slurp(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<u8>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Writes the bytes as the whole file.
inline void spit(const std::string &path, const std::vector<u8> &bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write((const char *)bytes.data(), (std::streamsize)bytes.size());
}

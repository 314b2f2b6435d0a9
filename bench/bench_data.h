// The generated data files of the build, read by the benchmarks that run on the game's data.
#pragma once
#include "shell/types.h"

#include <climits>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

// SOURCEn.RSC from the build's data folder, beside the folder of the benchmark program; empty
// when it cannot be read.
inline std::vector<u8> bench_data_file(int n)
{
    char exe[PATH_MAX] = {0};
    ssize_t len = readlink("/proc/self/exe", exe, sizeof exe - 1);
    std::string dir = len > 0 ? std::string(exe, (size_t)len) : std::string(".");
    dir = dir.substr(0, dir.rfind('/'));
    dir = dir.substr(0, dir.rfind('/'));
    std::ifstream in(dir + "/data/SOURCE" + std::to_string(n) + ".RSC", std::ios::binary);
    return std::vector<u8>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

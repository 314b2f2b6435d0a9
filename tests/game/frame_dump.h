// Frames as the test host presents them, kept for checks and, with QUENBO_SCENE_DUMP=DIR, written
// as BMP files in the palette of the moment to look at.
#pragma once
#include "shell/host_video.h"
#include "shell/types.h"
#include "testhost/testhost.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace frame_dump {

inline std::vector<std::vector<u8>> &frames()
{
    static std::vector<std::vector<u8>> kept;
    return kept;
}

inline void keep_frame() { frames().emplace_back(host_screen, host_screen + sizeof host_screen); }

// Every present from now on is kept (the earlier ones are dropped).
inline void start()
{
    frames().clear();
    testhost_set_present_hook(keep_frame);
}
inline void stop() { testhost_set_present_hook(nullptr); }

// The frame as a 24-bit BMP under QUENBO_SCENE_DUMP, when that is set.
inline void write(const std::string &name, const std::vector<u8> &f)
{
    const char *dir = std::getenv("QUENBO_SCENE_DUMP");
    if (!dir)
        return;
    FILE *out = std::fopen((std::string(dir) + "/" + name + ".bmp").c_str(), "wb");
    if (!out)
        return;
    u8 h[54] = {'B', 'M'};
    auto put32 = [&](int at, u32 v) {
        for (int i = 0; i < 4; ++i)
            h[at + i] = (u8)(v >> (8 * i));
    };
    put32(2, 54 + 320 * 3 * 200);
    put32(10, 54);
    put32(14, 40);
    put32(18, 320);
    put32(22, 200);
    h[26] = 1;
    h[28] = 24;
    std::fwrite(h, 1, sizeof h, out);
    for (int y = 199; y >= 0; --y)
        for (int x = 0; x < 320; ++x) {
            u32 c = host_palette[f[(size_t)(y * 320 + x)]];
            u8 bgr[3] = {(u8)c, (u8)(c >> 8), (u8)(c >> 16)};
            std::fwrite(bgr, 1, 3, out);
        }
    std::fclose(out);
}

// The indices of the kept frames that differ from the one before.
inline std::vector<size_t> distinct()
{
    std::vector<size_t> shown;
    for (size_t k = 0; k < frames().size(); ++k)
        if (k == 0 || frames()[k] != frames()[k - 1])
            shown.push_back(k);
    return shown;
}

}  // namespace frame_dump

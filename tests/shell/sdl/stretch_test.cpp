// The presenter's own row stretch against the software renderer's linear filter it stands in
// for: same rows, same weights, same rounding, byte for byte.
#include "shell/host_stretch.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <random>
#include <vector>

// Fills a random source surface for each pair of heights, shrinks it once with
// SDL_SoftStretchLinear and once through host_stretch_rows and host_blend_row, and compares the
// two pixel by pixel. host_stretch_rows has to run first, because it gives each output row the
// source row and weight that the blend then takes. Both surfaces have the same width, so only the
// vertical filtering is under test.
TEST(Stretch, rows_and_blends_equal_the_renderers_linear_filter)
{
    // Pre-scaled heights down to output heights: the common window sizes, an unscaled copy, and
    // a spread of odd ones.
    const struct { int src, dst; } sizes[] = {
        {800, 720}, {1200, 1080}, {1000, 960}, {800, 768}, {600, 480}, {400, 360}, {200, 200},
        {1600, 1440}, {2200, 2160}, {1400, 1200}, {1000, 729}, {801, 377}, {3, 2}, {2, 1},
    };
    const int width = 64;
    // The fixed seed gives the same pixels on every run, so a mismatch can be reproduced.
    std::mt19937 rng(7);
    for (const auto &sz : sizes) {
        SCOPED_TRACE(std::to_string(sz.src) + " -> " + std::to_string(sz.dst));
        SDL_Surface *src = SDL_CreateRGBSurfaceWithFormat(0, width, sz.src, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface *dst = SDL_CreateRGBSurfaceWithFormat(0, width, sz.dst, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(src && dst) << SDL_GetError();
        for (int y = 0; y < sz.src; ++y)
            for (int x = 0; x < width; ++x)
                ((u32 *)((u8 *)src->pixels + y * src->pitch))[x] = rng();
        ASSERT_EQ(SDL_SoftStretchLinear(src, nullptr, dst, nullptr), 0) << SDL_GetError();

        std::vector<HostStretchRow> rows((size_t)sz.dst);
        host_stretch_rows(sz.src, sz.dst, rows.data());
        std::vector<u32> out(width);
        int wrong = 0;
        // At most three bad rows are reported per size; the break below leaves a row at its first
        // wrong pixel.
        for (int y = 0; y < sz.dst && wrong < 3; ++y) {
            const HostStretchRow &r = rows[(size_t)y];
            ASSERT_GE(r.top, 0);
            ASSERT_LT(r.top, sz.src);
            // The last source row has none below it, so it is blended with itself: with 2 source
            // rows and top 1, low stays 1 instead of reading past the surface.
            int low = r.top + 1 < sz.src ? r.top + 1 : r.top;
            host_blend_row((const u32 *)((u8 *)src->pixels + r.top * src->pitch),
                           (const u32 *)((u8 *)src->pixels + low * src->pitch), r.weight, out.data(),
                           width);
            const u32 *want = (const u32 *)((u8 *)dst->pixels + y * dst->pitch);
            for (int x = 0; x < width; ++x)
                if (out[(size_t)x] != want[x]) {
                    ADD_FAILURE() << "row " << y << " x " << x << ": top " << r.top << " weight "
                                  << r.weight;
                    ++wrong;
                    break;
                }
        }
        SDL_FreeSurface(src);
        SDL_FreeSurface(dst);
    }
}

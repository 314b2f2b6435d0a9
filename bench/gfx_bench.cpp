// Sprite blits and picture decoding: a transparent 16x19 sprite (aligned and at an odd column),
// the full 320x120 room view to the screen and to another image, and the decode of a 160x109
// picture from its image set, alone and into a sprite sheet.
#include "enc_image_set.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_sheet.h"
#include "runtime/mem.h"
#include "shell/host_decode.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

namespace {

u32 filled_bitmap(i16 width, i16 rows, u32 seed)
{
    u32 b = gfx_new_bitmap(width, rows);
    GfxImage img = gfx_image(b);
    for (u32 i = 0; i < img.bytes; ++i)
        img.pixels[i] = (u8)((i * seed + i / 7) % 5 == 0 ? 0 : (i * seed) >> 3);
    return b;
}

void BM_BlitTransparentSprite(benchmark::State &state)
{
    u32 sprite = filled_bitmap(16, 19, 13);
    u32 view = filled_bitmap(320, 120, 3);
    gfx_clip_room_view();
    const i16 x = (i16)state.range(0);
    for (auto _ : state) {
        gfx_blit_area(sprite, view, x, 50, 0, 0, 16, 19);
        benchmark::ClobberMemory();
    }
    mem_free(sprite);
    mem_free(view);
}
BENCHMARK(BM_BlitTransparentSprite)->Arg(16)->Arg(13);

void BM_RoomViewToScreen(benchmark::State &state)
{
    u32 view = filled_bitmap(320, 120, 3);
    for (auto _ : state) {
        gfx_put_screen(view, 0, 0);
        benchmark::ClobberMemory();
    }
    mem_free(view);
}
BENCHMARK(BM_RoomViewToScreen);

void BM_RoomViewCopy(benchmark::State &state)
{
    u32 src = filled_bitmap(320, 120, 3);
    u32 dst = filled_bitmap(320, 120, 5);
    gfx_clip_room_view();
    for (auto _ : state) {
        gfx_copy_area(src, dst, 0, 0, 0, 0, 320, 120);
        benchmark::ClobberMemory();
    }
    mem_free(src);
    mem_free(dst);
}
BENCHMARK(BM_RoomViewCopy);

// A room picture: smooth shading with a little noise, as the data files' pictures have.
std::vector<u8> picture_set()
{
    EncImage img{160, 109, {}};
    u32 noise = 12345;
    for (int y = 0; y < 109; ++y)
        for (int x = 0; x < 160; ++x) {
            noise = noise * 1103515245u + 12345u;
            img.pixels.push_back((u8)(16 + (x / 10 + y / 8) % 48 + ((noise >> 16) % 4)));
        }
    return enc_image_set({img});
}

void BM_DecodeImageSet(benchmark::State &state)
{
    std::vector<u8> set = picture_set();
    for (auto _ : state) {
        ImageSet out{};
        host_decode_image_set(set.data(), (u32)set.size(), &out);
        benchmark::DoNotOptimize(out.pixels);
        host_free_image_set(&out);
    }
    state.counters["bytes"] = (double)set.size();
}
BENCHMARK(BM_DecodeImageSet);

void BM_DecodeIntoSheet(benchmark::State &state)
{
    std::vector<u8> set = picture_set();
    u32 raw = mem_calloc(1, (u16)set.size());
    std::memcpy(mem_ptr(raw), set.data(), set.size());
    const u16 sheet_bytes = 2 + 8 + 160 * 109;
    u32 sheet = mem_calloc(1, sheet_bytes);
    for (auto _ : state) {
        std::memset(mem_ptr(sheet), 0, sheet_bytes);
        gfx_decode_sprite_sheet(raw, sheet);
        benchmark::ClobberMemory();
    }
    mem_free(raw);
    mem_free(sheet);
}
BENCHMARK(BM_DecodeIntoSheet);

}  // namespace

BENCHMARK_MAIN();

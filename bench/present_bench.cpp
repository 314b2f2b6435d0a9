// The present path: palette conversion of one 320x200 frame, conversion plus texture upload, a
// whole host_present_frame on the software renderer at 960x720 and 1920x1080, and a present of
// an unchanged picture.
#include "shell/host.h"
#include "shell/host_overlay.h"
#include "shell/host_video.h"
#include "shell/sdl/menu_bar.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>

namespace {

u32 texels[320 * 200];

void fill_frame()
{
    u8 rgb[768];
    for (i32 i = 0; i < 768; ++i)
        rgb[i] = (u8)(i * 37);
    host_set_palette(rgb);
    for (i32 i = 0; i < 64000; ++i)
        host_screen[i] = (u8)(i * 7 + i / 320);
}

void BM_PaletteConversion(benchmark::State &state)
{
    fill_frame();
    for (auto _ : state) {
        host_convert_frame(host_screen, texels, 320 * 4);
        benchmark::DoNotOptimize(texels);
    }
}
BENCHMARK(BM_PaletteConversion);

bool platform_started()
{
    static bool ok = host_init(1) == 0;
    return ok;
}

void BM_ConversionAndUpload(benchmark::State &state)
{
    if (!platform_started()) {
        state.SkipWithError("no platform");
        return;
    }
    fill_frame();
    // A streaming texture like the presenter's, on a renderer of its own window.
    SDL_Window *w = SDL_CreateWindow("bench", 0, 0, 320, 200, 0);
    SDL_Renderer *r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    SDL_Texture *t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                       320, 200);
    for (auto _ : state) {
        void *pixels;
        int pitch;
        if (SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0) {
            host_convert_frame(host_screen, pixels, pitch);
            SDL_UnlockTexture(t);
        }
    }
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
}
BENCHMARK(BM_ConversionAndUpload);

void BM_PresentFrame(benchmark::State &state)
{
    if (!platform_started()) {
        state.SkipWithError("no platform");
        return;
    }
    fill_frame();
    static u8 arrow[16 * 16];
    std::memset(arrow, 3, sizeof arrow);
    host_set_cursor(arrow, 16, 16, 16, 100 * 256 + 128, 60 * 256);
    SDL_Window *w = SDL_GetWindowFromID(host_window_id());
    SDL_SetWindowSize(w, (int)state.range(0), (int)state.range(1));
    SDL_PumpEvents();
    host_video_set_direct_stretch((i32)state.range(2));
    host_present_frame();  // makes the target at this size
    // A pixel of every row changes every frame, so each present is drawn in full (the
    // presenter leaves rows whose sources did not change as they are).
    i32 rows = state.range(3) ? 200 : 1;
    for (auto _ : state) {
        for (i32 y = 0; y < rows; ++y)
            host_screen[y * 320] ^= 1;
        host_present_frame();
    }
    state.counters["direct"] = host_video_direct_drawn();
    host_video_set_direct_stretch(1);
}
// Window width, height, 1 to let the presenter stretch the rows itself where it can (0: the
// render target and the renderer's filter, as before), and 1 for a change in every row (0: in
// one row).
BENCHMARK(BM_PresentFrame)
    ->Args({960, 720, 1, 1})
    ->Args({960, 720, 0, 1})
    ->Args({1920, 1080, 1, 1})
    ->Args({960, 720, 1, 0})
    ->Unit(benchmark::kMicrosecond);

// A present with the overlays at their most: four strips and six full-size layers, all with a
// visible shift, drawn every frame as the building's in-between frames ask.
void BM_PresentWithOverlays(benchmark::State &state)
{
    if (!platform_started()) {
        state.SkipWithError("no platform");
        return;
    }
    fill_frame();
    SDL_Window *w = SDL_GetWindowFromID(host_window_id());
    SDL_SetWindowSize(w, (int)state.range(0), (int)state.range(1));
    SDL_PumpEvents();
    host_video_set_direct_stretch((i32)state.range(2));
    host_present_frame();
    static u8 layer[201 * 320];
    for (i32 i = 0; i < 201 * 320; ++i)
        layer[i] = (u8)(i % 7 == 0 ? 0 : i * 13);
    u8 row[320];
    std::memset(row, 5, sizeof row);
    host_overlay_clear();
    for (i32 i = 0; i < 4; ++i)
        host_overlay_add_strip(0, 4 + 27 * i, 320, 27, 64 + 40 * i, row);
    for (i32 j = 0; j < 6; ++j)
        host_overlay_add_layer(0, 0, 320, 200, 30 * j + 1, layer, 320, 1, nullptr);
    host_overlay_commit();
    // Forced, so every row is composed and drawn again although the queues stay as they are.
    for (auto _ : state) {
        host_screen[199 * 320] ^= 1;  // outside the band: the overlays stay
        host_video_force_present();
        host_present_frame();
    }
    state.counters["layers"] = host_overlay_layer_count();
    state.counters["direct"] = host_video_direct_drawn();
    host_overlay_clear();
    host_video_set_direct_stretch(1);
}
BENCHMARK(BM_PresentWithOverlays)
    ->Args({960, 720, 1})
    ->Args({960, 720, 0})
    ->Args({1920, 1080, 1})
    ->Unit(benchmark::kMicrosecond);

// A present of the picture already shown: the compare that finds it unchanged.
void BM_PresentUnchanged(benchmark::State &state)
{
    if (!platform_started()) {
        state.SkipWithError("no platform");
        return;
    }
    fill_frame();
    SDL_Window *w = SDL_GetWindowFromID(host_window_id());
    SDL_SetWindowSize(w, 960, 720);
    SDL_PumpEvents();
    host_present_frame();
    for (auto _ : state)
        host_present_frame();
}
BENCHMARK(BM_PresentUnchanged)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("QUENBO_SAVEDIR", "/tmp", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

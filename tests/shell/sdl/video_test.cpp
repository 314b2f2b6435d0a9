// The window, the presenter and the screenshots on the software renderer.
#include "platform_fixture.h"
#include "shell/host_clock.h"
#include "shell/host_overlay.h"
#include "shell/host_video.h"
#include "shell/sdl/menu_bar.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

u8 pointer_pixels[16 * 16];

// A 16x16 pointer of colour 2 with a transparent top-left pixel, at screen (100, 60).
const u8 *test_pointer(i32 *width, i32 *height, i32 *stride, i32 *x256, i32 *y256, i32)
{
    std::memset(pointer_pixels, 2, sizeof pointer_pixels);
    pointer_pixels[0] = 0;
    *width = *height = *stride = 16;
    *x256 = 100 * 256;
    *y256 = 60 * 256;
    return pointer_pixels;
}

// A 12x14 pointer of colours 3..14 by row with a clear column, wherever the test puts it.
u8 moving_pixels[14 * 12];
i32 moving_x256 = 0, moving_y256 = 0;

const u8 *moving_pointer(i32 *width, i32 *height, i32 *stride, i32 *x256, i32 *y256, i32)
{
    for (int r = 0; r < 14; ++r)
        for (int c = 0; c < 12; ++c)
            moving_pixels[r * 12 + c] = c == 5 ? 0 : (u8)(3 + r % 12);
    *width = *stride = 12;
    *height = 14;
    *x256 = moving_x256;
    *y256 = moving_y256;
    return moving_pixels;
}

class Video : public ::testing::Test {
  protected:
    void SetUp() override
    {
        platform_start();
        platform_reset_input();
        u8 rgb[768] = {};
        rgb[3 * 1 + 2] = 200;  // colour 1 blue
        rgb[3 * 2 + 0] = 250;  // colour 2 red
        host_set_palette(rgb);
        host_clear_screen(1);
        host_set_cursor_provider(test_pointer);
        dir = platform_temp_dir("video");
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override
    {
        host_set_cursor_provider(nullptr);
        fs::remove_all(dir);
    }
    fs::path dir;
};

u32 pixel_at(SDL_Surface *s, int x, int y)
{
    const u8 *row = (const u8 *)s->pixels + y * s->pitch;
    if (s->format->BytesPerPixel == 1)
        return row[x];
    u32 v;
    std::memcpy(&v, row + x * 4, 4);
    return v & 0xFFFFFF;
}

// A busy frame with random colours, and a strip's entering row, a layer and its mask to go with
// it; the moving pointer in place.
struct BusyPicture {
    u8 *rgb, *entering, *layer, *mask;
};

BusyPicture busy_picture(std::mt19937 &rng)
{
    static u8 rgb[768], entering[320], layer[31 * 40], mask[31 * 40];
    for (u8 &c : rgb)
        c = (u8)(rng() & 63);
    host_set_palette(rgb);
    for (u8 &p : host_screen)
        p = (u8)(rng() % 256);
    for (u8 &p : entering)
        p = (u8)(rng() % 256);
    for (size_t i = 0; i < sizeof layer; ++i) {
        layer[i] = (u8)(rng() % 256);
        mask[i] = (u8)(rng() % 3 != 0);
    }
    host_set_cursor_provider(moving_pointer);
    return {rgb, entering, layer, mask};
}

// An output screenshot as ARGB8888 (null when it could not be read).
SDL_Surface *read_output(const fs::path &path)
{
    SDL_Surface *s = SDL_LoadBMP(path.c_str());
    SDL_Surface *argb = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(s);
    return argb;
}

// The next present's whole output.
SDL_Surface *output_shot(const fs::path &path)
{
    host_request_screenshot(path.c_str());
    host_present_now();
    return read_output(path);
}

// Two outputs of one size, pixel for pixel; the first three differences are reported.
void expect_same_output(SDL_Surface *a, SDL_Surface *b)
{
    int wrong = 0;
    for (int y = 0; y < a->h && wrong < 3; ++y)
        for (int x = 0; x < a->w && wrong < 3; ++x)
            if (pixel_at(a, x, y) != pixel_at(b, x, y)) {
                ADD_FAILURE() << "output (" << x << ", " << y << ")";
                ++wrong;
            }
}

}  // namespace

TEST_F(Video, window_opens_at_960x720_with_its_title)
{
    SDL_Window *w = SDL_GetWindowFromID(host_window_id());
    ASSERT_NE(w, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(w), "Quenbo Vorlanth");
    int ww, wh;
    SDL_GetWindowSize(w, &ww, &wh);
    EXPECT_EQ(ww, 960);
    EXPECT_EQ(wh, 720);
    EXPECT_TRUE(SDL_GetWindowFlags(w) & SDL_WINDOW_RESIZABLE);
    EXPECT_GT(host_display_refresh_rate(), 0);
}

TEST_F(Video, output_screenshot_shows_the_frame_with_the_pointer)
{
    host_present_now();  // the first present makes the target
    fs::path shot = dir / "out.bmp";
    host_request_screenshot(shot.c_str());
    host_present_now();
    SDL_Surface *s = SDL_LoadBMP(shot.c_str());
    ASSERT_NE(s, nullptr) << SDL_GetError();
    EXPECT_EQ(s->w, 960);
    EXPECT_EQ(s->h, 720);
    EXPECT_EQ(s->format->BitsPerPixel, 32);
    SDL_Surface *argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    // Screen (x, y) shows at output (3x, 3.6y); the pointer covers screen 100..115 x 60..75.
    EXPECT_EQ(pixel_at(argb, 20, 20), 0x0000C8u);
    EXPECT_EQ(pixel_at(argb, 3 * 108, (int)(3.6 * 68)), 0xFA0000u);
    EXPECT_EQ(pixel_at(argb, 3 * 120, (int)(3.6 * 68)), 0x0000C8u);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(s);
    EXPECT_FALSE(fs::exists(dir / "again.bmp"));
}

TEST_F(Video, only_the_second_of_two_armed_output_screenshots_is_written)
{
    host_request_screenshot((dir / "first.bmp").c_str());
    host_request_screenshot((dir / "second.bmp").c_str());
    host_present_now();
    EXPECT_FALSE(fs::exists(dir / "first.bmp"));
    EXPECT_TRUE(fs::exists(dir / "second.bmp"));
    // One attempt per request: the next present writes nothing.
    fs::remove(dir / "second.bmp");
    host_present_now();
    EXPECT_FALSE(fs::exists(dir / "second.bmp"));
}

TEST_F(Video, an_overlong_output_screenshot_path_is_refused_not_cut)
{
    std::string path = (dir / std::string(300, 'x')).string();
    host_request_screenshot(path.c_str());
    host_present_now();
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(Video, indexed_screenshot_is_the_frame_with_the_software_pointer)
{
    host_present_now();  // stores the pointer image
    host_screen[10 * 320 + 20] = 2;
    fs::path shot = dir / "frame.bmp";
    ASSERT_EQ(host_save_screenshot_indexed(shot.c_str()), 0);
    SDL_Surface *s = SDL_LoadBMP(shot.c_str());
    ASSERT_NE(s, nullptr) << SDL_GetError();
    EXPECT_EQ(s->w, 320);
    EXPECT_EQ(s->h, 200);
    ASSERT_EQ(s->format->BitsPerPixel, 8);
    ASSERT_NE(s->format->palette, nullptr);
    EXPECT_EQ(s->format->palette->ncolors, 256);
    EXPECT_EQ(s->format->palette->colors[2].r, 250);
    EXPECT_EQ(s->format->palette->colors[1].b, 200);
    EXPECT_EQ(pixel_at(s, 20, 10), 2u);
    EXPECT_EQ(pixel_at(s, 0, 0), 1u);
    EXPECT_EQ(pixel_at(s, 100, 60), 1u);  // the pointer's transparent pixel
    EXPECT_EQ(pixel_at(s, 101, 60), 2u);
    EXPECT_EQ(pixel_at(s, 115, 75), 2u);
    EXPECT_EQ(pixel_at(s, 116, 75), 1u);
    SDL_FreeSurface(s);
    EXPECT_EQ(host_save_screenshot_indexed((dir / "no/such/folder.bmp").c_str()), -1);
}

TEST_F(Video, full_screen_twice_gives_back_the_same_client_area)
{
    SDL_Window *w = SDL_GetWindowFromID(host_window_id());
    int w0, h0, w1, h1;
    SDL_GetWindowSize(w, &w0, &h0);
    host_toggle_fullscreen();
    EXPECT_EQ(host_is_fullscreen(), 1);
    host_present_now();  // a present at the full-screen size re-makes the target
    host_toggle_fullscreen();
    EXPECT_EQ(host_is_fullscreen(), 0);
    SDL_GetWindowSize(w, &w1, &h1);
    EXPECT_EQ(w1, w0);
    EXPECT_EQ(h1, h0);
    host_present_now();
}

// Each change that alters what the window shows, or may have lost it, makes the next present
// real; a present of the picture already shown is not drawn.
TEST_F(Video, an_unchanged_picture_is_not_drawn_again_until_something_changes)
{
    static u8 arrow[8 * 8];
    std::memset(arrow, 2, sizeof arrow);
    SDL_Window *w = SDL_GetWindowFromID(host_window_id());
    struct Case {
        const char *what;
        void (*change)(SDL_Window *w);
    };
    const Case cases[] = {
        {"a frame byte", [](SDL_Window *) { host_screen[199 * 320 + 319] ^= 1; }},
        {"a palette colour", [](SDL_Window *) {
             u8 rgb[768] = {};
             rgb[3 * 1 + 2] = 201;
             rgb[3 * 2 + 0] = 250;
             host_set_palette(rgb);
         }},
        {"the pointer's position", [](SDL_Window *) { host_set_cursor(arrow, 8, 8, 8, 40 * 256 + 1, 30 * 256); }},
        {"the pointer's pixels in place", [](SDL_Window *) { arrow[9] = 0; }},
        {"the pointer hidden", [](SDL_Window *) { host_set_cursor(nullptr, 0, 0, 0, 0, 0); }},
        {"the pointer shown", [](SDL_Window *) { host_set_cursor(arrow, 8, 8, 8, 40 * 256, 30 * 256); }},
        {"an expose", [](SDL_Window *win) {
             SDL_Event e = {};
             e.type = SDL_WINDOWEVENT;
             e.window.event = SDL_WINDOWEVENT_EXPOSED;
             e.window.windowID = SDL_GetWindowID(win);
             SDL_PushEvent(&e);
         }},
        {"lost render targets", [](SDL_Window *) {
             SDL_Event e = {};
             e.type = SDL_RENDER_TARGETS_RESET;
             SDL_PushEvent(&e);
         }},
        {"a resize", [](SDL_Window *win) { SDL_SetWindowSize(win, 800, 600); }},
        {"the size restored", [](SDL_Window *win) { SDL_SetWindowSize(win, 960, 720); }},
        {"two full-screen switches", [](SDL_Window *) {
             host_toggle_fullscreen();
             host_toggle_fullscreen();
         }},
    };
    host_set_cursor(arrow, 8, 8, 8, 40 * 256, 30 * 256);
    host_present_frame();
    for (const Case &c : cases) {
        SDL_PumpEvents();
        EXPECT_EQ(host_present_frame(), 0) << "before " << c.what;
        c.change(w);
        SDL_PumpEvents();
        EXPECT_EQ(host_present_frame(), 1) << c.what;
        EXPECT_EQ(host_present_frame(), 0) << "after " << c.what;
    }
    // Overlays made again with the same content draw the same picture; a pixel more does not.
    static u8 entering[320], layer[8 * 9];
    auto queue = [&](u8 pixel) {
        host_overlay_clear();
        host_overlay_add_strip(0, 4, 320, 50, 100, entering);
        layer[5] = pixel;
        host_overlay_add_layer(10, 10, 8, 8, 40, layer, 8, 1, nullptr);
        host_overlay_commit();
    };
    queue(3);
    EXPECT_EQ(host_present_frame(), 1) << "overlays queued";
    queue(3);
    EXPECT_EQ(host_present_frame(), 0) << "the same overlays queued again";
    queue(4);
    EXPECT_EQ(host_present_frame(), 1) << "a layer pixel changed";
    host_overlay_clear();
    EXPECT_EQ(host_present_frame(), 1) << "overlays gone";
    // An output screenshot reads what the renderer drew, so it is drawn even when unchanged.
    fs::path shot = dir / "unchanged.bmp";
    host_request_screenshot(shot.c_str());
    EXPECT_EQ(host_present_frame(), 1);
    EXPECT_TRUE(fs::exists(shot));
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

// At 960x720 the factors are 3 and 4: a strip of fraction 255 moves its area down a whole row,
// the entering row filling the gap; a maskless layer with colour 0 drawn covers its area.
TEST_F(Video, committed_overlays_are_drawn_into_the_prescaled_picture)
{
    host_present_now();  // makes the target
    u8 entering[320];
    std::memset(entering, 2, sizeof entering);
    static u8 black[11 * 16] = {};
    host_overlay_clear();
    host_overlay_add_strip(0, 4, 320, 100, 255, entering);
    host_overlay_add_layer(0, 150, 16, 10, 0, black, 16, 0, nullptr);
    host_overlay_commit();
    fs::path shot = dir / "overlay.bmp";
    host_request_screenshot(shot.c_str());
    host_present_now();
    SDL_Surface *s = SDL_LoadBMP(shot.c_str());
    ASSERT_NE(s, nullptr) << SDL_GetError();
    SDL_Surface *argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    // Output row y shows target row y / 0.9.
    EXPECT_EQ(pixel_at(argb, 200, 16), 0xFA0000u) << "the entering row";
    EXPECT_EQ(pixel_at(argb, 200, 40), 0x0000C8u) << "the area itself";
    EXPECT_EQ(pixel_at(argb, 20, 558), 0x000000u) << "the layer";
    EXPECT_EQ(pixel_at(argb, 80, 558), 0x0000C8u) << "beside the layer";
    SDL_FreeSurface(argb);
    SDL_FreeSurface(s);
    // A change in the band drops them: the same present shows the plain frame.
    host_screen[50 * 320] = 1 ^ 3;
    host_request_screenshot(shot.c_str());
    host_present_now();
    s = SDL_LoadBMP(shot.c_str());
    ASSERT_NE(s, nullptr);
    argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    EXPECT_EQ(pixel_at(argb, 200, 16), 0x0000C8u);
    EXPECT_EQ(pixel_at(argb, 20, 558), 0x0000C8u);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(s);
    EXPECT_EQ(host_overlay_strip_count(), 0);
}

// On the software renderer the presenter finishes the picture itself where the output keeps the
// pre-scaled width; it must show exactly what the render target and the renderer's filter show:
// a busy frame with a moved strip, a masked layer and the pointer at sub-pixel places, at
// window sizes that take the path and sizes that do not.
TEST_F(Video, the_presenters_own_stretch_shows_what_the_render_target_shows)
{
    std::mt19937 rng(11);
    BusyPicture b = busy_picture(rng);
    u8 *entering = b.entering, *layer = b.layer, *mask = b.mask;
    SDL_Window *win = SDL_GetWindowFromID(host_window_id());
    const struct { int w, h; bool direct; } sizes[] = {
        {960, 720, true}, {640, 480, true}, {1280, 960, true}, {800, 600, false}, {961, 720, false},
    };
    const struct { int x256, y256; } pointers[] = {
        {100 * 256 + 77, 60 * 256 + 180}, {0, 0}, {300 * 256 + 255, 180 * 256 + 1},
        {317 * 256, 195 * 256},  // cut by the right and bottom edges
    };
    auto shot = [&](const char *name) { return output_shot(dir / name); };
    for (const auto &sz : sizes) {
        SDL_SetWindowSize(win, sz.w, sz.h);
        SDL_PumpEvents();
        for (const auto &p : pointers) {
            SCOPED_TRACE(std::to_string(sz.w) + "x" + std::to_string(sz.h) + ", pointer at " +
                         std::to_string(p.x256) + "/256, " + std::to_string(p.y256) + "/256");
            moving_x256 = p.x256;
            moving_y256 = p.y256;
            host_overlay_clear();
            host_overlay_add_strip(0, 4, 320, 100, 150, entering);
            host_overlay_add_layer(30, 20, 40, 30, 77, layer, 40, 0, mask);
            host_overlay_commit();
            host_video_set_direct_stretch(1);
            SDL_Surface *own = shot("own.bmp");
            bool took = host_video_direct_drawn() != 0;
            host_video_set_direct_stretch(0);
            SDL_Surface *target = shot("target.bmp");
            ASSERT_TRUE(own && target) << SDL_GetError();
            ASSERT_EQ(own->w, target->w);
            ASSERT_EQ(own->h, target->h);
            if (p.x256 < 300 * 256) {
                EXPECT_EQ(took, sz.direct);
            } else if (p.x256 >= 317 * 256) {
                EXPECT_FALSE(took) << "a cut pointer goes to the renderer";
            }
            expect_same_output(own, target);
            SDL_FreeSurface(own);
            SDL_FreeSurface(target);
        }
    }
    host_overlay_clear();
    host_video_set_direct_stretch(1);
    SDL_SetWindowSize(win, 960, 720);
    SDL_PumpEvents();
}

// The presenter leaves output rows whose sources did not change as the window surface holds
// them: after every kind of change the picture must equal one drawn whole.
TEST_F(Video, a_picture_drawn_over_the_last_equals_one_drawn_whole)
{
    std::mt19937 rng(23);
    BusyPicture b = busy_picture(rng);
    u8 *rgb = b.rgb, *entering = b.entering, *layer = b.layer, *mask = b.mask;
    moving_x256 = 100 * 256;
    moving_y256 = 60 * 256;
    auto shot = [&](const char *name) { return output_shot(dir / name); };
    const struct {
        const char *what;
        std::function<void()> change;
    } steps[] = {
        {"nothing", [] {}},
        {"three screen rows", [&] {
             for (int y : {0, 57, 199})
                 std::memset(host_screen + y * 320 + 10, (int)(rng() % 256), 100);
         }},
        {"the pointer moved by a fraction", [&] { moving_x256 += 77; moving_y256 += 130; }},
        {"the pointer moved far", [&] { moving_x256 = 250 * 256 + 3; moving_y256 = 180 * 256; }},
        {"two strips and a layer", [&] {
             host_overlay_clear();
             host_overlay_add_strip(0, 4, 320, 100, 150, entering);
             host_overlay_add_strip(20, 130, 200, 40, 150, entering);
             host_overlay_add_layer(30, 20, 40, 30, 77, layer, 40, 0, mask);
             host_overlay_commit();
         }},
        // Outside the building band, so the overlays stay queued.
        {"a row above a strip's area", [&] { std::memset(host_screen + 129 * 320, 9, 320); }},
        {"a row inside a strip's area", [&] { std::memset(host_screen + 150 * 320, 8, 320); }},
        {"the same overlays queued again", [&] {
             host_overlay_clear();
             host_overlay_add_strip(0, 4, 320, 100, 150, entering);
             host_overlay_add_layer(30, 20, 40, 30, 77, layer, 40, 0, mask);
             host_overlay_commit();
         }},
        {"the layer moved", [&] {
             host_overlay_clear();
             host_overlay_add_layer(60, 70, 40, 30, 200, layer, 40, 0, mask);
             host_overlay_commit();
         }},
        {"overlays gone", [] { host_overlay_clear(); }},
        {"one colour", [&] {
             rgb[3 * host_screen[500] + 1] ^= 32;
             host_set_palette(rgb);
         }},
    };
    SDL_FreeSurface(shot("first.bmp"));
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        SDL_Surface *over = shot("over.bmp");
        EXPECT_TRUE(host_video_direct_drawn());
        host_video_force_present();
        SDL_Surface *whole = shot("whole.bmp");
        ASSERT_TRUE(over && whole) << SDL_GetError();
        expect_same_output(over, whole);
        SDL_FreeSurface(over);
        SDL_FreeSurface(whole);
    }
    host_overlay_clear();
}

// The menu's redraw shows the last picture again; after a resize to a size the presenter's own
// stretch cannot take, it is drawn as a present at that size would draw it, not left out.
TEST_F(Video, a_redraw_after_a_resize_shows_the_picture_a_present_would)
{
    std::mt19937 rng(31);
    busy_picture(rng);
    moving_x256 = 100 * 256 + 77;
    moving_y256 = 60 * 256 + 130;
    SDL_FreeSurface(output_shot(dir / "first.bmp"));
    ASSERT_TRUE(host_video_direct_drawn());
    SDL_Window *win = SDL_GetWindowFromID(host_window_id());
    for (const auto &sz : {std::make_pair(800, 600), std::make_pair(1280, 960)}) {
        SCOPED_TRACE(std::to_string(sz.first) + "x" + std::to_string(sz.second));
        SDL_SetWindowSize(win, sz.first, sz.second);
        SDL_PumpEvents();
        fs::path path = dir / "redraw.bmp";
        fs::remove(path);
        host_request_screenshot(path.c_str());
        host_video_redraw();
        SDL_Surface *redraw = read_output(path);
        SDL_Surface *present = output_shot(dir / "present.bmp");
        ASSERT_TRUE(redraw) << "the redraw drew nothing";
        ASSERT_TRUE(present) << SDL_GetError();
        ASSERT_EQ(redraw->w, present->w);
        ASSERT_EQ(redraw->h, present->h);
        expect_same_output(redraw, present);
        SDL_FreeSurface(redraw);
        SDL_FreeSurface(present);
    }
    SDL_SetWindowSize(win, 960, 720);
    SDL_PumpEvents();
}

// The pointer goes into the frame itself only where no render target can be made: the present
// that makes the target (the first through it in a process) shows it once, as every later one.
TEST_F(Video, the_present_that_makes_the_render_target_shows_the_pointer_once)
{
    std::mt19937 rng(37);
    busy_picture(rng);
    moving_x256 = 120 * 256 + 77;
    moving_y256 = 70 * 256 + 130;
    SDL_Window *win = SDL_GetWindowFromID(host_window_id());
    SDL_SetWindowSize(win, 800, 600);
    SDL_PumpEvents();
    SDL_Surface *first = output_shot(dir / "first.bmp");
    host_video_force_present();
    SDL_Surface *again = output_shot(dir / "again.bmp");
    ASSERT_TRUE(first && again) << SDL_GetError();
    EXPECT_FALSE(host_video_direct_drawn());
    expect_same_output(first, again);
    SDL_FreeSurface(first);
    SDL_FreeSurface(again);
    SDL_SetWindowSize(win, 960, 720);
    SDL_PumpEvents();
}

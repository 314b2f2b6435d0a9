// The intro on the test host with the generated pictures and streams: the scene script in its
// order with its holds and passes, the window's place, the pause that ignores keys, a key or a
// button ending it, streams whose count does not match their frames; and the closing sequence's
// sprites and its exit.
#include "runtime/game_data_setup.h"

#include "frame_dump.h"
#include "game/intro.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_palette.h"
#include "runtime/gfx_sheet.h"
#include "runtime/seg_init_data.h"
#include "runtime/timer.h"
#include "runtime/util.h"
#include "shell/host_clock.h"
#include "shell/host_video.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One run of a scene as the presents show it.
struct SceneRun {
    i16 scene;
    i16 y;
    i16 ticks;            // ticks per frame at the run's end
    i16 passes;           // pass counter at the run's end
    bool streamed;        // a stream was current at some present
    bool window_shown;    // the screen held the window at (32, y) at the run's first present
    u32 start_ms, end_ms;
};

struct Watch {
    std::vector<SceneRun> runs;
    size_t stop_after = 0;    // a key is typed once this many runs began (0: never)
    bool typed = false;
};
Watch watch;

bool screen_shows_window(i16 y)
{
    GfxImage w = gfx_image(seg_u32(INTRO_WINDOW));
    if (!w.pixels)
        return false;
    for (int r = 0; r < INTRO_WINDOW_ROWS; ++r)
        if (std::memcmp(host_screen + 320 * (y + r) + INTRO_WINDOW_X, w.pixels + r * w.stride,
                        INTRO_WINDOW_WIDTH) != 0)
            return false;
    return true;
}

// Present hook: a new run begins whenever the scene number changes.
void watch_scenes()
{
    if (watch.typed || seg_u32(INTRO_WINDOW) == 0 || seg_i16(INTRO_SCENE) == 0)
        return;
    i16 s = seg_i16(INTRO_SCENE), y = seg_i16(INTRO_WINDOW_Y);
    if (watch.runs.empty() || watch.runs.back().scene != s) {
        if (watch.stop_after != 0 && watch.runs.size() == watch.stop_after && !watch.typed) {
            testhost_push_key('-');
            watch.typed = true;
            return;
        }
        watch.runs.push_back({s, y, 0, 0, false, screen_shows_window(y), host_ticks_ms(), 0});
    }
    SceneRun &r = watch.runs.back();
    r.ticks = seg_i16(INTRO_TICKS);
    r.passes = seg_i16(INTRO_PASSES);
    r.streamed = r.streamed || seg_u32(INTRO_STREAM) != 0;
    r.end_ms = host_ticks_ms();
}

class Intro : public GameDataTest {
protected:
    void SetUp() override
    {
        GameDataTest::SetUp();
        testhost_set_player(nullptr);  // these tests press for themselves
        watch = Watch();
    }
    void TearDown() override
    {
        testhost_set_present_hook(nullptr);
        GameDataTest::TearDown();
    }
    // A scene loaded into a fresh window, ready for intro_anim_step.
    void load(i16 scene, i16 streams_per_pass)
    {
        seg_set_u32(INTRO_WINDOW, gfx_new_bitmap(INTRO_WINDOW_WIDTH, INTRO_WINDOW_ROWS));
        seg_set_i16(INTRO_SCENE, scene);
        seg_set_i16(INTRO_WINDOW_Y, 16);
        seg_set_i16(INTRO_STREAMS_PER_PASS, streams_per_pass);
        seg_set_i16(INTRO_PASSES, 0);
        seg_set_i16(INTRO_NEXT_STREAM, 1);
        intro_load_scene();
        seg_set_i16(INTRO_FRAME, 0);
        seg_set_i16(INTRO_SCENE_DONE, 0);
    }
    std::vector<u8> window_pixels()
    {
        GfxImage w = gfx_image(seg_u32(INTRO_WINDOW));
        return std::vector<u8>(w.pixels, w.pixels + w.bytes);
    }
};

TEST_F(Intro, without_input_the_scenes_run_in_script_order_and_loop)
{
    struct Expected {
        i16 scene, y, ticks;
        bool held;  // shown and held without a stream
    } script[] = {
        {7, 16, 15, false}, {2, 17, 10, false}, {9, 16, 10, false}, {8, 16, 7, false},
        {13, 16, 7, false}, {1, 16, 2, false},  {10, 16, 2, true},  {5, 16, 10, false},
        {10, 16, 7, false}, {3, 16, 2, false},  {4, 17, 6, false},  {3, 16, 2, false},
        {6, 16, 9, false},  {3, 16, 2, false},  {12, 16, 5, false}, {14, 16, 4, false},
        {11, 16, 150, false}, {7, 16, 15, false},
    };
    const size_t n = sizeof script / sizeof script[0];
    watch.stop_after = n;
    testhost_set_present_hook(watch_scenes);
    intro_play();

    ASSERT_EQ(watch.runs.size(), n);
    for (size_t i = 0; i < n; ++i) {
        const SceneRun &r = watch.runs[i];
        EXPECT_EQ(r.scene, script[i].scene) << i;
        EXPECT_EQ(r.y, script[i].y) << i;
        EXPECT_TRUE(r.window_shown) << "the window at (32, " << r.y << ") in run " << i;
        if (!script[i].held) {
            EXPECT_EQ(r.ticks, script[i].ticks) << i;
        }
        EXPECT_EQ(r.streamed, !script[i].held) << i;
    }
    // The held scene 10 stands for its 150 ticks (3 s); scene 14 is held as long before it plays.
    EXPECT_GE(watch.runs[6].end_ms - watch.runs[6].start_ms, 2900u);
    EXPECT_GE(watch.runs[15].end_ms - watch.runs[15].start_ms, 2900u);
    // Scenes 9, 5 and 3 count their passes from 0: three, two and three passes.
    EXPECT_EQ(watch.runs[2].passes, 3);
    EXPECT_EQ(watch.runs[7].passes, 2);
    for (size_t i : {9u, 11u, 13u})
        EXPECT_EQ(watch.runs[i].passes, 3) << i;
    EXPECT_EQ(seg_u32(INTRO_WINDOW), 0u);
    EXPECT_EQ(seg_u32(INTRO_PICTURE), 0u);
}

TEST_F(Intro, the_title_pieces_stand_at_0_112_and_208_below_a_black_row)
{
    // The pause shows the title: one look at the screen when the pause has begun.
    static bool looked;
    static std::vector<u8> screen;
    looked = false;
    testhost_set_present_hook([] {
        if (!looked && seg_u32(INTRO_WINDOW) != 0 && seg_i16(INTRO_SCENE) == 0) {
            screen.assign(host_screen, host_screen + 64000);
            looked = true;
        }
        if (seg_i16(INTRO_SCENE) != 0 && host_key_ring.count == 0)
            testhost_push_key('-');
    });
    intro_play();
    ASSERT_TRUE(looked);
    struct Piece {
        i32 sheet;
        int x;
    } pieces[] = {{307, 0}, {308, 112}, {309, 208}};
    for (const Piece &p : pieces) {
        u32 sheet = gfx_load_sheet(p.sheet);
        GfxImage e = gfx_image(gfx_sheet_entry(sheet, 1));
        ASSERT_NE(e.pixels, nullptr) << p.sheet;
        for (int r = 0; r < e.rows; ++r)
            ASSERT_EQ(std::memcmp(&screen[(size_t)(320 * (1 + r) + p.x)], e.pixels + r * e.stride,
                                  (size_t)e.stride), 0)
                << p.sheet << " row " << r;
        mem_free(sheet);
    }
    for (int x = 0; x < 320; ++x)
        EXPECT_EQ(screen[(size_t)x], 0) << x;
}

// A key typed before the scenes (in the pause) is drained; a key or a button in a scene ends the
// intro at the end of that frame.
struct PressWatch {
    bool by_button = false;
    bool pressed = false;
    i16 frame_at_press = 0;
};
PressWatch press;

void press_in_scene_7()
{
    if (press.pressed && press.by_button && seg_i16(INTRO_STOP) != 0)
        testhost_set_mouse(0, 0, 0);  // the press seen, the button let go
    if (press.pressed || seg_i16(INTRO_SCENE) != 7 || seg_i16(INTRO_FRAME) < 3)
        return;
    press.pressed = true;
    press.frame_at_press = seg_i16(INTRO_FRAME);
    if (press.by_button)
        testhost_set_mouse(0, 0, 1);
    else
        testhost_push_key(' ');
}

TEST_F(Intro, a_key_in_the_pause_is_drained_and_input_in_a_scene_ends_it_within_a_frame)
{
    for (bool button : {false, true}) {
        press = PressWatch();
        press.by_button = button;
        seg_set_i16(INTRO_SCENE, 0);
        seg_set_i16(INTRO_STOP, 0);
        testhost_push_key('x');  // typed ahead: waits in the ring through the pause
        testhost_set_present_hook(press_in_scene_7);
        intro_play();
        testhost_set_mouse(0, 0, 0);
        EXPECT_TRUE(press.pressed) << "the intro ended before the scene's third frame, button " << button;
        EXPECT_EQ(seg_i16(INTRO_STOP), 1) << button;
        EXPECT_EQ(seg_i16(INTRO_SCENE), 7) << button;
        EXPECT_LE(seg_i16(INTRO_FRAME), press.frame_at_press + 1) << "one frame at most, button " << button;
    }
}

TEST_F(Intro, scene_2_holds_at_frame_35_for_five_steps)
{
    load(2, 1);
    std::vector<i16> frames;
    for (int i = 0; i < 45 && seg_i16(INTRO_SCENE_DONE) == 0; ++i) {
        intro_anim_step();
        frames.push_back(seg_i16(INTRO_FRAME));
    }
    int at35 = 0;
    for (i16 f : frames)
        at35 += f == 35;
    EXPECT_EQ(at35, 6) << "the step that reaches frame 35 and five held steps";
    auto first = std::find(frames.begin(), frames.end(), 35);
    ASSERT_NE(first, frames.end());
    EXPECT_EQ(first[6], 36);
}

// A stream ends when its frame index reaches its count: at once for a count of 0, after its
// count for a count past its frames (the missing frames leave the window as it was); neither
// reads past the stream's block (the sanitizer build watches).
TEST_F(Intro, streams_end_at_their_count_whatever_their_frames)
{
    struct Case {
        int count;      // -1: the stream's own
        int steps_in_stream;
    } cases[] = {{-1, 8}, {0, 0}, {1, 1}, {200, 200}};
    for (const Case &c : cases) {
        load(1, 1);  // scene 1: stream 302 of eight frames, the picture freed at load
        u32 stream = seg_u32(INTRO_STREAMS);
        ASSERT_NE(stream, 0u);
        ASSERT_EQ(*mem_at<u8>(stream), 8);
        if (c.count >= 0)
            *mem_at<u8>(stream) = (u8)c.count;
        intro_anim_step();  // between streams: stream 1 becomes current
        ASSERT_EQ(seg_i16(INTRO_FRAME), 1);
        int steps = 0;
        std::vector<u8> last;
        while (seg_i16(INTRO_FRAME) != 0 && steps < 1000) {
            intro_anim_step();
            if (steps == 7)
                last = window_pixels();
            ++steps;
        }
        EXPECT_EQ(steps, c.count == 0 ? 1 : c.steps_in_stream) << c.count;
        if (c.count == 200) {
            EXPECT_EQ(window_pixels(), last) << "frames past the stream's end change nothing";
        }
        u32 pos = seg_u32(INTRO_READ_POS);
        EXPECT_LE(pos, stream + mem_block_size(stream)) << c.count;
        mem_free_ptr(seg_ptr(INTRO_WINDOW));
    }
}

// A frame that breaks off after some pixels (no end mark before the block ends) changes nothing.
TEST_F(Intro, a_frame_that_breaks_off_leaves_the_window_as_it_was)
{
    load(4, 1);
    std::vector<u8> picture = window_pixels();
    const u8 broken[] = {1, 7, 7, 7};  // one frame: three pixels, then the block ends
    u32 stream = mem_calloc(1, sizeof broken);
    std::memcpy(mem_ptr(stream), broken, sizeof broken);
    mem_free_ptr(seg_ptr(INTRO_STREAMS));
    seg_set_u32(INTRO_STREAMS, stream);
    intro_anim_step();  // stream 1 becomes current
    intro_anim_step();  // its one frame
    EXPECT_EQ(seg_i16(INTRO_FRAME), 0);
    EXPECT_EQ(window_pixels(), picture);
    EXPECT_EQ(seg_u32(INTRO_READ_POS), stream + 1);
}

TEST_F(Intro, a_scene_without_its_stream_ends_after_its_passes)
{
    load(5, 1);
    mem_free_ptr(seg_ptr(INTRO_STREAMS));  // as when the resource is missing
    int steps = 0;
    while (seg_i16(INTRO_SCENE_DONE) == 0 && steps < 100) {
        intro_anim_step();
        ++steps;
    }
    EXPECT_EQ(seg_i16(INTRO_SCENE_DONE), 1);
    EXPECT_EQ(seg_i16(INTRO_PASSES), 2);
    EXPECT_EQ(seg_i16(INTRO_NEXT_STREAM), 1);
}

// The closing sequence in a child process: every keyframe sprite appears at its place, the
// process ends with status 0 and a registered exit handler runs (QUENBO_SCENE_DUMP=DIR writes
// each change of the picture as a BMP file to look at).
struct ClosingWatch {
    u32 last_hash = 0;
    int changes = 0;
};
ClosingWatch closing;

u32 scene_hash()
{
    u32 h = 2166136261u;
    for (int y = 35; y < 35 + 142; ++y)
        for (int x = 96; x < 96 + 128; ++x)
            h = (h ^ host_screen[320 * y + x]) * 16777619u;
    return h;
}

// Each change of the animated rectangle after the reveal should show the next keyframe's
// sprite (entries 2..6 of sheet 240) at its place.
void watch_closing()
{
    if (room_sheet(0) == 0 || room_sheet(1) == 0)
        return;
    u32 h = scene_hash();
    if (h == closing.last_hash)
        return;
    closing.last_hash = h;
    closing.changes += 1;
    frame_dump::write("closing_" + std::to_string(closing.changes),
                      std::vector<u8>(host_screen, host_screen + sizeof host_screen));
    const u8 *keys = seg_ptr(CLOSING_KEYFRAMES);
    for (int k = 0; k < 5; ++k) {
        GfxImage e = gfx_image(gfx_sheet_entry(room_sheet(0), keys[4 * k + 1]));
        int x = keys[4 * k + 2], y = keys[4 * k + 3];
        bool shown = e.pixels != nullptr;
        for (int r = 0; shown && r < e.rows; ++r)
            for (int c = 0; c < e.stride; ++c)
                if (e.pixels[r * e.stride + c] != 0 && host_screen[320 * (y + r) + x + c] != e.pixels[r * e.stride + c])
                    shown = false;
        if (shown)
            std::fprintf(stderr, "sprite %d at %d,%d\n", keys[4 * k + 1], x, y);
    }
}

void closing_exit_handler() { std::fprintf(stderr, "exit handler ran\n"); }

TEST_F(Intro, the_closing_shows_its_keyframe_sprites_and_ends_the_process_with_status_0)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const u8 *keys = seg_ptr(CLOSING_KEYFRAMES);
    const u8 expected[6][4] = {{90, 2, 127, 69}, {92, 3, 142, 87}, {94, 4, 152, 97},
                               {96, 5, 156, 104}, {98, 6, 158, 104}, {100, 0, 0, 0}};
    EXPECT_EQ(std::memcmp(keys, expected, sizeof expected), 0);
    EXPECT_EXIT(
        {
            seg_set_u32(GFX_ROOM_VIEW, gfx_new_bitmap(320, 120));
            u32 palette = res_load(RES_PALETTE);
            gfx_set_palette(palette);
            mem_free(palette);
            rtl_atexit(closing_exit_handler);
            testhost_push_key(' ');  // waiting already: no wait after the animation
            testhost_set_present_hook(watch_closing);
            game_closing_sequence();
        },
        ::testing::ExitedWithCode(0),
        "sprite 2 at 127,69.*sprite 3 at 142,87.*sprite 4 at 152,97.*sprite 5 at 156,104.*"
        "sprite 6 at 158,104.*exit handler ran");
}

}  // namespace

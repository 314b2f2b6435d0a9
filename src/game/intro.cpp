// The intro: the title picture of three pieces, a two-second pause, then the scene script in a
// 208x144 window, looping until a key or a button.
#include "game/intro.h"

#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_palette.h"
#include "runtime/gfx_reveal.h"
#include "runtime/gfx_sheet.h"
#include "runtime/input.h"
#include "runtime/mem.h"
#include "runtime/res.h"
#include "runtime/seg.h"
#include "runtime/seg_init_data.h"
#include "runtime/timer.h"
#include "shell/host_events.h"

#include <cstring>
#include <vector>

namespace {

constexpr PicturePiece TITLE_PIECES[] = {{307, 0}, {308, 112}, {309, 208}};
constexpr u16 TITLE_PAUSE_TICKS = 100;
constexpr u16 SCENE_HOLD_TICKS = 150;

// A step of the scene script: play the scene, or show its picture and hold it.
enum ScriptKind : u8 {
    PLAY,             // load and play
    PLAY_FROM_START,  // the pass counter set to 0 first (scenes 3, 5 and 9)
    SHOW_AND_HOLD,    // load, show, hold
    PLAY_THEN_SHOW,   // load and play, then the picture again
    PLAY_LOADED,      // play the scene shown by the step before
};
struct ScriptStep {
    ScriptKind kind;
    i16 scene;
    i16 y;
    i16 streams_per_pass;
    i16 ticks;
};
constexpr ScriptStep SCRIPT[] = {
    {PLAY, 7, 16, 1, 15},           {PLAY, 2, 17, 1, 10},        {PLAY_FROM_START, 9, 16, 1, 10},
    {PLAY, 8, 16, 1, 7},            {PLAY, 13, 16, 2, 7},        {PLAY, 1, 16, 3, 2},
    {SHOW_AND_HOLD, 10, 16, 0, 0},  {PLAY_FROM_START, 5, 16, 1, 10}, {PLAY_THEN_SHOW, 10, 16, 1, 7},
    {PLAY_FROM_START, 3, 16, 2, 2}, {PLAY, 4, 17, 1, 6},         {PLAY_FROM_START, 3, 16, 2, 2},
    {PLAY, 6, 16, 1, 9},            {PLAY_FROM_START, 3, 16, 2, 2}, {PLAY, 12, 16, 3, 5},
    {SHOW_AND_HOLD, 14, 16, 0, 0},  {PLAY_LOADED, 14, 16, 1, 4}, {PLAY, 11, 16, 1, 150},
};

// Scene 2 stands still at this frame for a few steps.
constexpr i16 HOLD_SCENE = 2;
constexpr i16 HOLD_FRAME = 35;
constexpr i16 HOLD_START = 1005;
constexpr i16 HOLD_LIMIT = 1000;

i16 scene() { return seg_i16(INTRO_SCENE); }
u32 window() { return seg_u32(INTRO_WINDOW); }

// Resource number of the scene's picture (slot 0) or stream 1..3.
i16 scene_resource(i16 s, int slot) { return seg_i16(INTRO_SCENES + 8u * (u32)(s - 1) + 2u * (u32)slot); }

// Passes through the streams after which a scene is over.
i16 passes_needed(i16 s)
{
    if (s == 3 || s == 9)
        return 3;
    return s == 5 ? 2 : 1;
}

void show_window() { gfx_put_screen(window(), INTRO_WINDOW_X / 8, seg_i16(INTRO_WINDOW_Y)); }

void copy_picture()
{
    if (u32 picture = seg_u32(INTRO_PICTURE))
        gfx_copy_bitmap(gfx_sheet_entry(picture, 1), window(), 0, 0);
}

void wait_ticks(u16 ticks)
{
    timer_set(0);
    while (timer_read_idle() < ticks) {
    }
}

void free_scene()
{
    mem_free_ptr(seg_ptr(INTRO_PICTURE));
    for (u32 k = 0; k < 3; ++k)
        mem_free_ptr(seg_ptr(INTRO_STREAMS + 4 * k));
    seg_set_u32(INTRO_STREAM, 0);
    seg_set_u32(INTRO_READ_POS, 0);
}

void show_title()
{
    u32 screen = gfx_new_bitmap(320, 200);
    intro_draw_pieces(TITLE_PIECES, 3, screen);
    gfx_put_screen(screen, 0, 0);
    mem_free(screen);
}

// Keys typed and buttons pressed during the pause do not count: the typed keys (scripted ones
// that are due included) are read away, the latched buttons read once.
void drain_input()
{
    input_reset_mouse();
    input_flush_keys();
    while (host_get_key() != -1) {
    }
}

void set_scene(const ScriptStep &st)
{
    seg_set_i16(INTRO_SCENE, st.scene);
    seg_set_i16(INTRO_WINDOW_Y, st.y);
    if (st.kind == SHOW_AND_HOLD)
        return;
    seg_set_i16(INTRO_STREAMS_PER_PASS, st.streams_per_pass);
    seg_set_i16(INTRO_TICKS, st.ticks);
    if (st.kind == PLAY_FROM_START)
        seg_set_i16(INTRO_PASSES, 0);
}

void run_step(const ScriptStep &st)
{
    set_scene(st);
    if (st.kind != PLAY_LOADED)
        intro_load_scene();
    if (st.kind == SHOW_AND_HOLD) {
        wait_ticks(SCENE_HOLD_TICKS);
        return;
    }
    intro_play_anim();
    if (st.kind == PLAY_THEN_SHOW) {
        copy_picture();
        show_window();
    }
}

// Frame count of the current stream; a missing stream has none.
i16 stream_count()
{
    u32 s = seg_u32(INTRO_STREAM);
    return s ? (i16)*mem_at<u8>(s) : 0;
}

// Decodes the next frame of the current stream over the window. A frame that does not decode
// leaves the window and the read position as they were: the decoder stops at the fault, after
// the pixels before it, so the window is put back.
void decode_frame()
{
    u32 pos = seg_u32(INTRO_READ_POS);
    GfxImage w = gfx_image(window());
    if (pos == 0 || !w.pixels)
        return;
    std::vector<u8> before(w.pixels, w.pixels + w.bytes);
    const u8 *cursor = mem_at<u8>(pos);
    if (gfx_unpack_rle_bitmap(&cursor, window()) == 0)
        seg_set_u32(INTRO_READ_POS, mem_handle(cursor));
    else
        std::memcpy(w.pixels, before.data(), before.size());
}

// Inside a stream: one frame, or one step of a hold. The stream ends when the frame index has
// reached its count; a count of 0 (no frames at all) ends it before anything is decoded, where
// an index counting up to the count would never meet it.
void stream_step()
{
    i16 hold = seg_i16(INTRO_HOLD);
    if (hold > HOLD_LIMIT) {
        seg_set_i16(INTRO_HOLD, (i16)(hold - 1));
        return;
    }
    i16 frame = seg_i16(INTRO_FRAME), count = stream_count();
    if (frame > count) {
        seg_set_i16(INTRO_FRAME, 0);
        return;
    }
    gfx_wait_retrace();
    decode_frame();
    seg_set_i16(INTRO_FRAME, frame >= count ? (i16)0 : (i16)(frame + 1));
}

// Between streams: a pass may be complete (and with it the scene); else the next stream starts,
// each pass from the scene's picture (scene 1 has freed its picture).
void next_stream()
{
    i16 next = seg_i16(INTRO_NEXT_STREAM);
    if (next > seg_i16(INTRO_STREAMS_PER_PASS)) {
        next = 1;
        seg_set_i16(INTRO_NEXT_STREAM, 1);
        i16 passes = (i16)(seg_i16(INTRO_PASSES) + 1);
        seg_set_i16(INTRO_PASSES, passes);
        if (passes >= passes_needed(scene())) {
            seg_set_i16(INTRO_SCENE_DONE, 1);
            return;
        }
    }
    if (next < 1 || next > 3)
        next = 1;
    if (next == 1 && scene() != 1)
        copy_picture();
    u32 stream = seg_u32(INTRO_STREAMS + 4u * (u32)(next - 1));
    seg_set_u32(INTRO_STREAM, stream);
    seg_set_u32(INTRO_READ_POS, stream ? stream + 1 : 0);
    seg_set_i16(INTRO_HOLD, 0);
    seg_set_i16(INTRO_FRAME, 1);
    seg_set_i16(INTRO_NEXT_STREAM, (i16)(next + 1));
}

}  // namespace

void intro_draw_pieces(const PicturePiece *pieces, int count, u32 target)
{
    for (int i = 0; i < count; ++i) {
        u32 sheet = gfx_load_sheet(pieces[i].sheet);
        gfx_copy_bitmap(gfx_sheet_entry(sheet, 1), target, (i16)(pieces[i].x / 8), 1);
        mem_free(sheet);
    }
}

u32 intro_load_unpacked(i32 n)
{
    u8 head[2] = {0, 0};
    if (res_read(n, head, 0, 2) != 2)
        return 0;
    u16 size = (u16)(head[0] | head[1] << 8);
    if (size == 0)
        return 0;
    u32 block = mem_calloc(1, size);
    u32 packed = res_load(n);
    if (block != 0 && packed != 0)
        res_unpack(mem_ptr(packed), mem_ptr(block));
    mem_free(packed);
    return block;
}

void intro_load_scene()
{
    free_scene();
    i16 s = scene();
    u32 picture = gfx_load_sheet(scene_resource(s, 0));
    seg_set_u32(INTRO_PICTURE, picture);
    copy_picture();
    if (s == 1)
        mem_free_ptr(seg_ptr(INTRO_PICTURE));
    for (int k = 1; k <= 3; ++k)
        if (i16 n = scene_resource(s, k))
            seg_set_u32(INTRO_STREAMS + 4u * (u32)(k - 1), intro_load_unpacked(n));
    show_window();
}

void intro_anim_step()
{
    if (seg_i16(INTRO_FRAME) > 0) {
        stream_step();
    } else {
        next_stream();
        if (seg_i16(INTRO_SCENE_DONE) != 0)
            return;
    }
    if (scene() == HOLD_SCENE && seg_i16(INTRO_FRAME) == HOLD_FRAME && seg_i16(INTRO_HOLD) == 0)
        seg_set_i16(INTRO_HOLD, HOLD_START);
    show_window();
}

void intro_play_anim()
{
    seg_set_i16(INTRO_FRAME, 0);
    seg_set_i16(INTRO_SCENE_DONE, 0);
    do {
        timer_set(0);
        intro_anim_step();
        u16 ticks = (u16)seg_i16(INTRO_TICKS);
        while (timer_read_idle() < ticks) {
        }
        if (input_read_key() != KEY_NONE || input_read_mouse() > 0) {
            seg_set_i16(INTRO_STOP, 1);
            return;
        }
    } while (seg_i16(INTRO_STOP) == 0 && seg_i16(INTRO_SCENE_DONE) == 0);
}

void intro_play()
{
    show_title();
    seg_set_u32(INTRO_WINDOW, gfx_new_bitmap(INTRO_WINDOW_WIDTH, INTRO_WINDOW_ROWS));

    wait_ticks(TITLE_PAUSE_TICKS);
    drain_input();
    seg_set_i16(INTRO_STOP, 0);

    while (seg_i16(INTRO_STOP) == 0) {
        for (const ScriptStep &st : SCRIPT) {
            run_step(st);
            if (seg_i16(INTRO_STOP) != 0)
                break;
        }
    }

    // A button that ended the intro is let go before the title screen reads the mouse, so the
    // press is not also a click on whatever lies under the pointer there.
    while (input_read_mouse() != 0)
        timer_read_idle();

    free_scene();
    mem_free_ptr(seg_ptr(INTRO_WINDOW));
    u32 black = gfx_new_bitmap(320, 200);
    gfx_reveal_bitmap(black, 0, 0, 320, 200, REVEAL_FROM_EDGES, 1);
    mem_free(black);
}

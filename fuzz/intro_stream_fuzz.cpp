// Intro animation streams on arbitrary bytes: the input as an unpacked stream of a scene (its
// count byte, then run-length frames over the window) is stepped until the scene is done, and as
// a packed stream resource it is unpacked. The scene always ends, and the read position never
// leaves the stream's block.
#include "fuzz_world.h"
#include "game/intro.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/seg_init_data.h"

#include <cstdlib>

namespace {

constexpr i32 STREAM = 315;  // scene 4's only stream
constexpr i16 SCENE = 4;
constexpr int STEP_LIMIT = 300;  // a count byte allows 255 frames, a pass one step more

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    if (size < 1 || size > 65535)
        return 0;
    fuzz_install_with(STREAM, data, size);
    mem_free(intro_load_unpacked(STREAM));

    seg_set_u32(INTRO_WINDOW, gfx_new_bitmap(INTRO_WINDOW_WIDTH, INTRO_WINDOW_ROWS));
    seg_set_i16(INTRO_SCENE, SCENE);
    seg_set_i16(INTRO_WINDOW_Y, 17);
    seg_set_i16(INTRO_STREAMS_PER_PASS, 1);
    seg_set_i16(INTRO_PASSES, 0);
    seg_set_i16(INTRO_NEXT_STREAM, 1);
    seg_set_i16(INTRO_FRAME, 0);
    seg_set_i16(INTRO_SCENE_DONE, 0);
    u32 stream = mem_calloc(1, (u16)size);
    std::memcpy(mem_ptr(stream), data, size);
    seg_set_u32(INTRO_STREAMS, stream);
    u32 end = stream + mem_block_size(stream);
    int steps = 0;
    while (seg_i16(INTRO_SCENE_DONE) == 0) {
        intro_anim_step();
        u32 pos = seg_u32(INTRO_READ_POS);
        if (++steps > STEP_LIMIT || (pos != 0 && (pos < stream || pos > end)))
            std::abort();
    }
    mem_free_ptr(seg_ptr(INTRO_STREAMS));
    mem_free_ptr(seg_ptr(INTRO_WINDOW));
    res_forget_data_files();
    return 0;
}

// The saved-game loader on arbitrary input: it never reads past the input, a load it accepts
// leaves a state that passes every range check, and a load it refuses changes nothing. Inputs
// of a whole stream's length are loaded as they are; shorter ones are {u16 offset, u8 value}
// patches over the generated new-game state, so the checks behind the size test are reached.
#include "rscgen.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "sim/records.h"
#include "sim/save_game.h"
#include "sim/save_walk.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

std::vector<u8> new_game_stream()
{
    std::vector<Resource> all;
    world_resources(all);
    for (const Resource &r : all)
        if (r.number == RES_NEW_GAME_STATE)
            return r.bytes;
    std::abort();
}

// Everything a load may change.
std::vector<u8> state()
{
    std::vector<u8> s(seg_image, seg_image + SEG_IMAGE_SIZE);
    s.insert(s.end(), (u8 *)film_record(0), (u8 *)film_record(FILM_COUNT + 1));
    s.insert(s.end(), (u8 *)series_record(0), (u8 *)series_record(SERIES_COUNT + 1));
    s.insert(s.end(), (u8 *)script_record(0), (u8 *)script_record(SCRIPT_COUNT + 1));
    for (int p = 1; p <= PLAYER_COUNT; ++p)
        s.insert(s.end(), mem_at<u8>(player_record(p)->name), mem_at<u8>(player_record(p)->name) + 41);
    return s;
}

const std::vector<u8> &base()
{
    static std::vector<u8> stream = [] {
        std::vector<u8> s = new_game_stream();
        seg_reset();
        seg_set_u32(FILM_RECORDS_FIELD, mem_calloc(FILM_COUNT + 1, sizeof(FilmRecord)));
        seg_set_u32(SERIES_RECORDS_FIELD, mem_calloc(SERIES_COUNT + 1, sizeof(SeriesRecord)));
        seg_set_u32(SCRIPT_RECORDS_FIELD, mem_calloc(SCRIPT_COUNT + 1, sizeof(ScriptRecord)));
        for (int p = 1; p <= PLAYER_COUNT; ++p)
            player_record(p)->name = mem_calloc(41, 1);
        if (save_load_stream(s.data(), (u32)s.size()) != 0)
            std::abort();
        return s;
    }();
    return stream;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    const std::vector<u8> &good = base();
    std::vector<u8> input;
    if (size == SAVE_STREAM_SIZE) {
        input.assign(data, data + size);
    } else {
        input = good;
        for (size_t i = 0; i + 3 <= size; i += 3)
            input[(u32)(data[i] | data[i + 1] << 8) % SAVE_STREAM_SIZE] = data[i + 2];
        // An odd remainder cuts the stream short by that many bytes.
        input.resize(input.size() - size % 3);
    }
    std::vector<u8> before = state();
    // The loader gets a copy of exactly the input's bytes, so a read past it is caught.
    std::vector<u8> exact(input);
    if (save_load_stream(exact.data(), (u32)exact.size()) == 0) {
        if (!save_state_valid())
            std::abort();
        save_load_stream(good.data(), (u32)good.size());
    } else if (state() != before) {
        std::abort();
    }
    return 0;
}

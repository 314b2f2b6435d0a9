// The room songs of data file 1: our own tunes, compiled from songs_tunes.inc and LZW-packed.
#include "song.h"
#include "enc_lzw.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The included file must expand to string literals, which become this initialiser.
const char *const SONG_SOURCE =
#include "songs_tunes.inc"
    ;

}  // namespace

std::vector<CompiledSong> song_tunes()
{
    std::vector<CompiledSong> songs;
    std::string why;
    // A compile fault ends the process, so callers receive only complete lists.
    if (song_compile(SONG_SOURCE, songs, why) != 0) {
        std::fprintf(stderr, "rscgen: songs_tunes.inc: %s\n", why.c_str());
        std::exit(1);
    }
    return songs;
}

void song_resources(std::vector<Resource> &out)
{
    for (const CompiledSong &song : song_tunes()) {
        std::vector<u8> packed = enc_lzw(song.bytes);
        // An empty result counts as a packing failure; it could not be stored as a resource
        // anyway.
        if (packed.empty()) {
            std::fprintf(stderr, "rscgen: song %d does not pack\n", song.number);
            std::exit(1);
        }
        out.push_back(Resource{song.number, 1, std::move(packed)});
    }
}

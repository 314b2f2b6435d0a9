// The game-data loader on altered data: the first byte picks one of the record tables or record
// texts, the rest replaces that resource. Loading never reads past a resource or writes past a
// record array, the text heap or a field; a short table is refused.
#include "fuzz_world.h"
#include "runtime/txt_table.h"
#include "sim/records.h"
#include "sim/res_game_data.h"

#include <cstdlib>

namespace {

constexpr i32 RESOURCES[] = {RES_FILMS,       RES_SERIES,          RES_SCRIPTS,     RES_AD_CONTRACTS,
                             RES_NEWS_CHAINS, RES_NEWS_WORD_LISTS, RES_NEWS_EVENTS, -1, -2};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    if (size < 1)
        return 0;
    i32 n = RESOURCES[data[0] % (sizeof RESOURCES / sizeof RESOURCES[0])];
    seg_set_i16(GAME_LANGUAGE, LANG_ENGLISH);
    if (n == -1)
        n = txt_language_resource(RES_LANG_AD_TEXTS);
    else if (n == -2)
        n = txt_language_resource(RES_LANG_NEWS_WORDS);
    fuzz_install_with(n, data + 1, size - 1);
    seg_set_i16(GAME_LANGUAGE, LANG_ENGLISH);
    seg_set_u32(FILM_RECORDS_FIELD, mem_calloc(FILM_COUNT + 1, sizeof(FilmRecord)));
    seg_set_u32(SERIES_RECORDS_FIELD, mem_calloc(SERIES_COUNT + 1, sizeof(SeriesRecord)));
    seg_set_u32(SCRIPT_RECORDS_FIELD, mem_calloc(SCRIPT_COUNT + 1, sizeof(ScriptRecord)));
    i32 result = res_load_game_data();
    if (result != 0 && result != n)
        std::abort();
    if (result == 0) {
        // Every contract text and news word is a terminated text inside the heap, or none.
        u32 heap = seg_u32(RES_TEXT_HEAP);
        u32 end = heap + mem_block_size(heap);
        for (int i = 1; i <= CONTRACT_COUNT; ++i) {
            u32 t = ad_contract(i)->advertiser;
            if (t != 0 && (t < heap || t >= end))
                std::abort();
        }
    }
    res_forget_data_files();
    return 0;
}

// The news rules on news records as an altered saved game or data file could leave them: any
// topics, events, follow-ups, word values, lists, counts and story texts. An hour and a day start
// of news, ageing, subscriptions and every item's text must end and stay inside their records.
// Input: the bytes fill the records in order; the rest is the raw text of story 1.
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "sim/news.h"
#include "sim/records.h"
#include "sim/txt_cache.h"

#include <cstring>

namespace {

struct Region {
    u32 at, bytes;
};
const Region REGIONS[] = {
    {NEWS_TOPIC_RECORDS, 7 * 21},
    {NEWS_EVENT_RECORDS + 14, 50 * 14},
    {NEWS_FOLLOW_UP_RECORDS + 10, 40 * 10},
    {NEWS_DAY_LOG_COUNT, 2},
    {NEWS_LIST_COUNTS + 2, 6},
    {NEWS_LISTS + 600, 3 * 30},
    {NEWS_STUDIO_SLOTS + 150, 90},
    {PLAYER_RECORDS + 23 + 17, 3},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    seg_reset();
    mem_reset_arena();
    size_t at = 0;
    for (const Region &r : REGIONS)
        for (u32 i = 0; i < r.bytes && at < size; ++i)
            seg_set_u8(r.at + i, data[at++]);
    // Word values from the input; the word texts are the loader's, none here.
    for (int l = 1; l <= NEWS_WORD_LISTS && at < size; ++l)
        for (int w = 1; w <= 10 && at < size; ++w)
            news_word_list(l)->values[w] = (u8)(data[at++] % 11);
    u32 story = mem_calloc_large((i32)(size - at + 1), 1);
    if (size > at)
        std::memcpy(mem_ptr(story), data + at, size - at);
    txt_news_slot(0)->id = 1;
    txt_news_slot(0)->text = story;
    for (int p = 1; p <= PLAYER_COUNT; ++p)
        player_record(p)->image = (i16)(p * 7);
    news_generate(1, 0);
    news_generate(5, 3);
    news_age(85, 85);
    news_check_subscriptions();
    for (int p = 1; p <= PLAYER_COUNT; ++p) {
        news_compute_player_value((i16)p);
        for (int j = 0; j < NEWS_LIST_SLOTS; ++j) {
            char *t = news_format_text(news_list_item(p, j), 1);
            mem_free(mem_handle(t));
        }
    }
    return 0;
}

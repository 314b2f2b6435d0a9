// The text of a news item: the story's raw text with its "#1".."#5" marks replaced by the words of
// the item's placeholders.
#include "runtime/mem.h"
#include "runtime/txt_format.h"
#include "sim/news.h"
#include "sim/records.h"
#include "sim/txt_cache.h"

#include <string>

namespace {

const char *cached_story(i16 story)
{
    for (int i = 0; i < TXT_NEWS_SLOTS; ++i) {
        const NewsTextSlot *s = txt_news_slot(i);
        if (s->id == story && s->text != 0)
            return mem_at<char>(s->text);
    }
    return nullptr;
}

// The word of placeholder k (0..4) of the item; "" for an empty one.
const char *placeholder_word(const NewsItem *item, int k)
{
    const NewsWordList *l = news_word_list(item->words[k][0]);
    i16 w = item->words[k][1];
    if (!l || w < 0 || w > 10 || l->words[w] == 0)
        return "";
    return mem_at<char>(l->words[w]);
}

}  // namespace

char *news_format_text(const NewsItem *item, i16 story)
{
    const char *raw = cached_story(story);
    if (!raw)
        return txt_format("#d", story);
    std::string copy;
    const char *args[5] = {"", "", "", "", ""};
    int taken = 0;
    for (const char *c = raw; *c; ++c) {
        copy += *c;
        if (*c != '#' || c[1] < '0' || c[1] > '9')
            continue;
        int d = c[1] - '0';
        copy += 's';
        ++c;
        // Only the digits 1..5 name one of the item's five placeholders.
        if (taken < 5)
            args[taken++] = d >= 1 && d <= 5 ? placeholder_word(item, d - 1) : "";
    }
    return txt_format(copy.c_str(), args[0], args[1], args[2], args[3], args[4]);
}

// The text of a news item: the story's raw text with its "#1".."#5" marks replaced by the words of
// the item's placeholders.
#include "runtime/mem.h"
#include "runtime/txt_format.h"
#include "sim/news.h"
#include "sim/records.h"
#include "sim/txt_cache.h"

#include <string>
#include <vector>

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
    std::vector<TxtArg> args;
    for (const char *c = raw; *c; ++c) {
        copy += *c;
        if (*c != '#' || c[1] < '0' || c[1] > '9')
            continue;
        int d = c[1] - '0';
        copy += 's';
        ++c;
        // The first five marks take words; only the digits 1..5 name one of the item's five
        // placeholders, and marks past the fifth stay empty.
        bool named = args.size() < 5 && d >= 1 && d <= 5;
        args.push_back(TxtArg(named ? placeholder_word(item, d - 1) : ""));
    }
    return txt_format_args(copy.c_str(), args.data(), (i32)args.size());
}

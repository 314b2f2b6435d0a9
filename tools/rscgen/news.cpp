// News content: story chains, follow-up records, events, word lists and their texts.
#include "news.h"
#include "enc_bytes.h"
#include "enc_string_table.h"
#include "texts.h"

namespace {

struct NewsStorySource {
    u8 quality;        // base quality, at most 95
    u8 increment;      // hours until the topic moves on from this story
    const char *de;
    const char *en;
};

struct NewsEventSource {
    u8 category;       // agency category 1..3
    i16 kinds[5];      // placeholder kinds
    NewsStorySource stories[4];   // unused entries have no text
};

struct NewsFixedStorySource {
    int story;
    u8 quality;
    const char *de;
    const char *en;
};

struct NewsWordSource {
    u8 value;          // 0 = never drawn
    const char *de;
    const char *en;    // nullptr: the same as the German word
};

struct NewsWordListSource {
    int list;
    NewsWordSource words[NEWS_WORDS];
};

#include "news_stories.inc"
#include "news_words.inc"

// Building events log these stories by number, so the chains keep clear of them.
constexpr int NEWS_RESERVED_FIRST = 166;
constexpr int NEWS_RESERVED_LAST = 169;

// The first entry without German text ends the count, so a story placed after a gap would be left
// out of numbering, follow-ups and texts alike.
int story_count(const NewsEventSource &e)
{
    int n = 0;
    while (n < 4 && e.stories[n].de)
        ++n;
    return n;
}

// Story number of story i (0-based) of every event, numbered in event order around the
// reserved building stories.
struct NewsNumbering {
    // Indexed by event number 1..50; element 0 stays 0 and is not used.
    int first[NEWS_EVENTS + 1] = {};
};

// Hands each event a run of consecutive numbers from 1 up, as long as its story count. The events,
// follow-ups and texts resources each call this afresh; they agree because it depends only on the
// source table.
NewsNumbering news_numbering()
{
    NewsNumbering nb;
    int next = 1;
    for (int j = 1; j <= NEWS_EVENTS; ++j) {
        int n = story_count(NEWS_EVENT_SOURCES[j - 1]);
        // A run that would touch 166..169 moves as a whole to 170: with next = 164 and three
        // stories, 164 + 2 = 166 reaches the block, so the event starts at 170 and 164 and 165
        // stay without a story. Two stories would still fit.
        while (next + n - 1 >= NEWS_RESERVED_FIRST && next <= NEWS_RESERVED_LAST)
            next = NEWS_RESERVED_LAST + 1;
        nb.first[j] = next;
        next += n;
    }
    return nb;
}

const NewsWordListSource *word_list_source(int list)
{
    for (const NewsWordListSource &l : NEWS_WORD_LIST_SOURCES)
        if (l.list == list)
            return &l;
    return nullptr;
}

} // namespace

std::string news_cp437(const char *utf8)
{
    std::string out;
    if (texts_to_cp437(utf8, out) != 0)
        return "\x7F";
    return out;
}

std::vector<u8> news_encode_texts(const std::vector<std::string> &stories)
{
    std::vector<std::vector<u8>> entries(NEWS_STORIES);
    // Stories past number 400 are dropped and missing ones stay empty, so the table keeps its 401
    // offsets.
    for (size_t n = 0; n < stories.size() && n < entries.size(); ++n)
        entries[n].assign(stories[n].begin(), stories[n].end());
    return enc_offset_table(entries);
}

std::vector<u8> news_encode_words(const std::vector<std::vector<std::string>> &words)
{
    std::vector<u8> b(NEWS_WORD_HEADER_BYTES, 0);
    for (int i = 1; i <= NEWS_WORD_LISTS && size_t(i) <= words.size(); ++i)
        for (int k = 1; k <= NEWS_WORDS && size_t(k) <= words[i - 1].size(); ++k) {
            const std::string &w = words[i - 1][k - 1];
            // Lengths of lists 1..50 fill header words 11..510 without gaps: list 1 word 1 is at
            // byte 22, list 50 word 10 at byte 1020. The texts must follow in the same order,
            // since a word's position is the sum of the lengths before it.
            enc_put_u16(b, 2 * (10 * i + k), u16(w.size()));
            enc_append_bytes(b, w);
        }
    return b;
}

std::vector<u8> news_events_resource()
{
    NewsNumbering nb = news_numbering();
    // Record 0 stays zero, so that event j sits at j x 14 without an adjustment.
    std::vector<u8> b((NEWS_EVENTS + 1) * NEWS_EVENT_BYTES, 0);
    for (int j = 1; j <= NEWS_EVENTS; ++j) {
        const NewsEventSource &e = NEWS_EVENT_SOURCES[j - 1];
        size_t at = size_t(j) * NEWS_EVENT_BYTES;
        for (int k = 0; k < 5; ++k)
            enc_put_u16(b, at + 2 * k, u16(e.kinds[k]));
        enc_put_u16(b, at + 10, u16(nb.first[j]));
        b[at + 13] = e.category;
    }
    return b;
}

std::vector<u8> news_follow_ups_resource()
{
    NewsNumbering nb = news_numbering();
    std::vector<u8> b((NEWS_STORIES + 1) * NEWS_FOLLOW_UP_BYTES, 0);
    for (int j = 1; j <= NEWS_EVENTS; ++j) {
        const NewsEventSource &e = NEWS_EVENT_SOURCES[j - 1];
        int n = story_count(e);
        for (int i = 0; i < n; ++i) {
            size_t at = size_t(nb.first[j] + i) * NEWS_FOLLOW_UP_BYTES;
            // On to the next story, or skip it, or end here; the last story ends the chain.
            int s = nb.first[j] + i;
            // Three stories from number 10 give 10: 11, 12, 11, 9999; 11: 12, 9999, 12, 9999; 12:
            // four times 9999. Every story thus has a slot that ends the chain.
            i16 next[4] = { NEWS_CHAIN_END, NEWS_CHAIN_END, NEWS_CHAIN_END, NEWS_CHAIN_END };
            if (i + 1 < n) {
                next[0] = next[2] = i16(s + 1);
                if (i + 2 < n)
                    next[1] = i16(s + 2);
            }
            for (int k = 0; k < 4; ++k)
                enc_put_u16(b, at + 2 * k, u16(next[k]));
            b[at + 8] = e.stories[i].quality;
            b[at + 9] = e.stories[i].increment;
        }
    }
    // No event starts these stories, as the numbering avoids them; their four end marks keep them
    // from leading into a chain.
    for (const NewsFixedStorySource &f : NEWS_BUILDING_STORIES) {
        size_t at = size_t(f.story) * NEWS_FOLLOW_UP_BYTES;
        for (int k = 0; k < 4; ++k)
            enc_put_u16(b, at + 2 * k, u16(NEWS_CHAIN_END));
        b[at + 8] = f.quality;
        b[at + 9] = 1;
    }
    return b;
}

std::vector<u8> news_word_lists_resource()
{
    std::vector<u8> b((NEWS_WORD_LISTS + 1) * NEWS_WORD_LIST_BYTES, 0);
    // Word w has its value at byte 44 + w of the record, so words 1..10 use bytes 45..54; the
    // address bytes before them stay 0.
    for (const NewsWordListSource &l : NEWS_WORD_LIST_SOURCES)
        for (int w = 1; w <= NEWS_WORDS; ++w)
            b[size_t(l.list) * NEWS_WORD_LIST_BYTES + 44 + w] = l.words[w - 1].value;
    return b;
}

std::vector<u8> news_texts_resource(int language)
{
    NewsNumbering nb = news_numbering();
    std::vector<std::string> stories(NEWS_STORIES);
    for (int j = 1; j <= NEWS_EVENTS; ++j) {
        const NewsEventSource &e = NEWS_EVENT_SOURCES[j - 1];
        // Element 0 holds story 1, hence the - 1.
        for (int i = 0; i < story_count(e); ++i)
            stories[nb.first[j] + i - 1] = news_cp437(language == 0 ? e.stories[i].de : e.stories[i].en);
    }
    for (const NewsFixedStorySource &f : NEWS_BUILDING_STORIES)
        stories[f.story - 1] = news_cp437(language == 0 ? f.de : f.en);
    return news_encode_texts(stories);
}

std::vector<u8> news_words_resource(int language)
{
    std::vector<std::vector<std::string>> words(NEWS_WORD_LISTS, std::vector<std::string>(NEWS_WORDS));
    for (int i = 1; i <= NEWS_WORD_LISTS; ++i) {
        const NewsWordListSource *l = word_list_source(i);
        if (!l)
            continue;
        for (int k = 1; k <= NEWS_WORDS; ++k) {
            const NewsWordSource &w = l->words[k - 1];
            // Only a null English text falls back to the German word; an empty English string
            // stays empty.
            const char *text = language == 0 || !w.en ? w.de : w.en;
            if (text)
                words[i - 1][k - 1] = news_cp437(text);
        }
    }
    return news_encode_words(words);
}

void news_resources(std::vector<Resource> &out)
{
    // Story n in both text resources matches record n of the follow-ups, as all of them use the
    // same numbering.
    out.push_back({ 205, 2, news_follow_ups_resource() });
    out.push_back({ 206, 2, news_word_lists_resource() });
    out.push_back({ 48, 2, news_events_resource() });
    out.push_back({ 49, 2, news_texts_resource(0) });
    out.push_back({ 248, 2, news_texts_resource(1) });
    out.push_back({ 44, 2, news_words_resource(0) });
    out.push_back({ 247, 2, news_words_resource(1) });
}

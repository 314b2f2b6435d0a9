/*
 * Checks the news and programme text resources against each other and returns every fault as a
 * resource number with a message. news_check runs the table of checks in order over one context,
 * which carries the lookup function and the shared failure list. Each check fetches the resources
 * it needs by number; the size check reports what is missing or of the wrong length, and several
 * later checks then leave such resources out. Small accessors turn story, event, list and word
 * numbers into byte positions. A second entry point supplies a lookup over resources held in
 * memory.
 */
#include "news_check.h"
#include "news.h"
#include "progtext.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Widest story, measured with every placeholder replaced by its widest word, that the news
// screens' 54-cell text field ("#*54s") shows whole.
constexpr u32 NEWS_STORY_MAX_PX = 54 * 8;
// Longest advertiser name the planner's 7-cell and the stock list's 15-cell fields can show.
constexpr size_t AD_ADVERTISER_MAX = 14;

// The news content keeps these four numbers free of event chains; the range is set separately
// there, so a change has to be made in both places.
constexpr int STORY_BUILDING_FIRST = 166;
constexpr int STORY_BAILIFF = 169;
constexpr int FACTION_LIST = 16;

struct Ctx {
    const NewsCheckFind *find;
    std::vector<CheckFailure> *out;
};

// Formats the message and files it under resource `number`; vsnprintf cuts it at 255 characters,
// so a long message is shortened and never overruns the buffer.
void fail(const Ctx &c, int number, const char *fmt, ...)
{
    char buf[256];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    c.out->push_back({number, buf});
}

// A view of resource bytes that it does not own; null data marks a missing resource.
struct Blob {
    const u8 *data = nullptr;
    u32 len = 0;
    bool ok() const { return data != nullptr; }
    // Little-endian: bytes 0x22 0x03 read as 0x0322 = 802. A read past the end gives 0, so callers
    // can probe short resources, but a 0 may also mean that nothing was there.
    u32 u16_at(u32 at) const { return at + 1 < len ? u32(data[at]) | u32(data[at + 1]) << 8 : 0; }
};

Blob get(const Ctx &c, int n)
{
    Blob b;
    b.data = (*c.find)(n, &b.len);
    return b;
}

// Characters the game's font draws (code page 437), besides the blank.
bool glyph_ok(u8 ch)
{
    static const char *PLAIN = ".,:!?-=$()+\"%/'&*<>";
    static const u8 EXTRA[] = { 0x8E, 0x99, 0x9A, 0x84, 0x94, 0x81, 0xE1, 0x82, 0x8A, 0x88, 0xA0,
                                0x85, 0x83, 0xA3, 0x97, 0xA2, 0xA4, 0x90, 0xA1, 0xA8, 0xAD };
    if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == ' ')
        return true;
    // strchr also finds the terminating zero of PLAIN, so without the test for 0 a zero byte would
    // count as drawable.
    if (ch != 0 && std::strchr(PLAIN, ch))
        return true;
    for (u8 e : EXTRA)
        if (e == ch)
            return true;
    return false;
}

// Ink width of a character in the game's font; 0 for none.
u32 glyph_width(u8 ch)
{
    if (ch >= 'A' && ch <= 'Z')
        return ch == 'I' ? 1 : ch == 'J' ? 3 : std::strchr("MTVWXY", ch) ? 5 : 4;
    if (ch >= 'a' && ch <= 'z')
        return ch == 'i' || ch == 'l' ? 1 : std::strchr("fjkrtvxyz", ch) ? 3 : ch == 'm' || ch == 'w' ? 5 : 4;
    static const struct { u8 ch; u8 width; } PUNCTUATION[] = {
        { '.', 1 }, { ',', 1 }, { ':', 1 }, { '!', 1 }, { '?', 3 }, { '-', 3 }, { '=', 3 }, { '$', 5 },
        { '(', 2 }, { ')', 2 }, { '+', 3 }, { '"', 3 }, { '%', 4 }, { '/', 3 }, { '>', 3 }, { '<', 3 },
        { '\'', 2 }, { '&', 5 }, { '*', 4 }, { 0xA1, 2 }, { 0xA8, 3 }, { 0xAD, 1 },
    };
    for (const auto &p : PUNCTUATION)
        if (p.ch == ch)
            return p.width;
    // Digits and the accented letters not listed above end up here with width 4; a character
    // without glyph, such as '#', gives 0.
    return glyph_ok(ch) && ch != ' ' ? 4 : 0;
}

// Width in pixels as the text output measures it: a blank 4, a glyph its width + 1.
u32 text_width(const std::string &s)
{
    u32 w = 0;
    for (char ch : s) {
        u32 g = glyph_width(u8(ch));
        // A character without glyph counts 2 pixels, so "#1" measures 2 + 5 = 7 and "Il" 2 + 2 =
        // 4.
        w += ch == ' ' ? 4 : g > 0 ? g + 1 : 2;
    }
    return w;
}

// A text shown through "#s": every character has a glyph, and none is a directive or break.
bool plain_text(const u8 *p, u32 n)
{
    // '#' and control characters are not in the glyph set, so this test alone keeps directives and
    // breaks out.
    for (u32 i = 0; i < n; ++i)
        if (!glyph_ok(p[i]))
            return false;
    return true;
}

// Entry n of an offset table, or false when the table is unsound.
bool entry_of(const Blob &b, u32 count, u32 n, u32 &pos, u32 &end)
{
    // The header comes first: for 400 stories it is 2 x 401 = 802 bytes, offsets[0] must say 802
    // and the last offset must equal the resource length. On failure here pos and end stay unset.
    if (b.len < 2 * (count + 1) || b.u16_at(0) != 2 * (count + 1) || b.u16_at(2 * count) != b.len)
        return false;
    pos = b.u16_at(2 * (n - 1));
    end = b.u16_at(2 * n);
    return pos <= end && end <= b.len && pos >= 2 * (count + 1);
}

// The story text of n in a news text resource, "" when empty or unreadable.
std::string story(const Blob &b, int n)
{
    u32 pos, end;
    if (!b.ok() || !entry_of(b, NEWS_STORIES, u32(n), pos, end))
        return "";
    return std::string(reinterpret_cast<const char *>(b.data) + pos, end - pos);
}

// The placeholder digits of a story, in order.
std::vector<int> placeholders(const std::string &s)
{
    std::vector<int> d;
    // Takes digits up to 9 although events have five placeholders, so that check_chains can report
    // #6..#9 as having no word.
    for (size_t i = 0; i + 1 < s.size(); ++i)
        if (s[i] == '#' && s[i + 1] >= '1' && s[i + 1] <= '9')
            d.push_back(s[i + 1] - '0');
    return d;
}

// Word k (1..10) of list i (1..50) in a news word resource, "" when it has none.
std::string word(const Blob &b, int i, int k)
{
    if (!b.ok() || b.len < NEWS_WORD_HEADER_BYTES)
        return "";
    u32 pos = NEWS_WORD_HEADER_BYTES;
    // Words carry no offsets, so the start is found by adding up every length before it: word 1 of
    // list 2 begins after the ten words of list 1. A word reaching past the end reads as "".
    for (int li = 1; li <= NEWS_WORD_LISTS; ++li)
        for (int wk = 1; wk <= NEWS_WORDS; ++wk) {
            u32 n = b.u16_at(2 * (10 * li + wk));
            if (li == i && wk == k)
                return pos + n <= b.len ? std::string(reinterpret_cast<const char *>(b.data) + pos, n) : "";
            pos += n;
        }
    return "";
}

// Reads without a bounds test: the caller must have checked that resource 206 is present and has
// its full size. Word 1 has its value at byte 45 of the record.
int word_value(const Blob &lists, int i, int k)
{
    return lists.data[size_t(i) * NEWS_WORD_LIST_BYTES + 44 + k];
}

i16 event_field(const Blob &events, int j, int at)
{
    return i16(events.u16_at(u32(j) * NEWS_EVENT_BYTES + u32(at)));
}

i16 follow_up(const Blob &f, int s, int k)
{
    return i16(f.u16_at(u32(s) * NEWS_FOLLOW_UP_BYTES + 2 * u32(k)));
}

void check_sizes(const Ctx &c)
{
    static const struct { int number; u32 bytes; } EXACT[] = {
        { 205, (NEWS_STORIES + 1) * NEWS_FOLLOW_UP_BYTES },
        { 206, (NEWS_WORD_LISTS + 1) * NEWS_WORD_LIST_BYTES },
        { 48, (NEWS_EVENTS + 1) * NEWS_EVENT_BYTES },
    };
    static const int ALL[] = { 205, 206, 48, 49, 248, 44, 247, 207, 252, 47, 251, 45, 250, 42, 246, 46, 249 };
    for (int n : ALL) {
        Blob b = get(c, n);
        if (!b.ok())
            fail(c, n, "missing");
        else if (b.len > 65534)
            fail(c, n, "%u bytes, a table must stay below 64 KB", b.len);
    }
    for (const auto &e : EXACT) {
        Blob b = get(c, e.number);
        if (b.ok() && b.len != e.bytes)
            fail(c, e.number, "%u bytes, not %u", b.len, e.bytes);
    }
}

// Stories: placeholders "#1".."#5" only, at most five, drawable characters, and short enough.
void check_story_texts(const Ctx &c)
{
    for (int res : { 49, 248 }) {
        Blob b = get(c, res);
        if (!b.ok())
            continue;
        u32 pos, end;
        // Entry 1 stands in for the header test, as a bad header would make every story read as ""
        // and pass unnoticed.
        if (!entry_of(b, NEWS_STORIES, 1, pos, end)) {
            fail(c, res, "the offset table is unsound");
            continue;
        }
        for (int n = 1; n <= NEWS_STORIES; ++n) {
            std::string s = story(b, n);
            int count = 0;
            for (size_t i = 0; i < s.size(); ++i) {
                u8 ch = u8(s[i]);
                if (ch == '#') {
                    if (i + 1 >= s.size() || s[i + 1] < '1' || s[i + 1] > '5') {
                        fail(c, res, "story %d: '#' is not a placeholder #1..#5", n);
                        break;
                    }
                    ++count;
                    ++i;
                } else if (!glyph_ok(ch)) {
                    fail(c, res, "story %d: character 0x%02X has no glyph", n, ch);
                    break;
                }
            }
            if (count > 5)
                fail(c, res, "story %d has %d placeholders", n, count);
        }
    }
}

// Events: valid categories, first stories and placeholder kinds; each drawing list deep and
// written in both languages; every category has events.
void check_events(const Ctx &c)
{
    Blob events = get(c, 48), lists = get(c, 206), words[2] = { get(c, 44), get(c, 247) };
    if (!events.ok() || events.len != (NEWS_EVENTS + 1) * NEWS_EVENT_BYTES || !lists.ok() ||
        lists.len != (NEWS_WORD_LISTS + 1) * NEWS_WORD_LIST_BYTES)
        return;
    // List 0 is included although no event can use it; the inner break gives one message a list.
    for (int i = 0; i <= NEWS_WORD_LISTS; ++i)
        for (int at = 0; at < 44; ++at)
            if (lists.data[size_t(i) * NEWS_WORD_LIST_BYTES + at] != 0) {
                fail(c, 206, "list %d: text address bytes are not 0", i);
                break;
            }
    int per_category[4] = {};
    for (int j = 1; j <= NEWS_EVENTS; ++j) {
        int category = events.data[j * NEWS_EVENT_BYTES + 13];
        i16 first = event_field(events, j, 10);
        if (category == 0 && first == 0)
            continue;
        if (category < 1 || category > 3)
            fail(c, 48, "event %d: category %d", j, category);
        else
            ++per_category[category];
        if (first < 1 || first > NEWS_STORIES)
            fail(c, 48, "event %d: first story %d", j, first);
        bool drawn[NEWS_WORD_LISTS + 1] = {};
        int previous = 0;
        for (int k = 0; k < 5; ++k) {
            int kind = event_field(events, j, 2 * k);
            // The kind packs a list and a mode: 16 and 2016 draw from list 16, 1016 repeats in
            // list 16. Kinds from 3000 up are refused.
            int list = kind % 1000;
            if (kind == 0) {
                // An empty placeholder breaks the link, so a repeat straight after it has nothing
                // to repeat.
                previous = 0;
                continue;
            }
            if (kind < 0 || kind >= 3000 || list < 1 || list > NEWS_WORD_LISTS) {
                fail(c, 48, "event %d: placeholder %d has kind %d", j, k + 1, kind);
                previous = 0;
                continue;
            }
            // With kinds 3 and 1007 the second placeholder takes the word number drawn from list 3
            // and shows that word of list 7, so every word of list 3 with a value needs a text in
            // list 7, in both languages.
            if (kind >= 1000 && kind < 2000) {
                // A repeat shows the previous placeholder's word number in this list.
                if (previous == 0)
                    fail(c, 48, "event %d: placeholder %d repeats nothing", j, k + 1);
                else
                    for (int w = 1; w <= NEWS_WORDS; ++w)
                        for (int lang = 0; lang < 2; ++lang)
                            if (word_value(lists, previous, w) != 0 && word(words[lang], list, w).empty())
                                fail(c, 48, "event %d: list %d has no word %d to repeat", j, list, w);
                previous = list;
                continue;
            }
            if (drawn[list])
                fail(c, 48, "event %d draws list %d twice", j, list);
            drawn[list] = true;
            previous = list;
            int deep = 0;
            for (int w = 1; w <= NEWS_WORDS; ++w) {
                if (word_value(lists, list, w) > 10)
                    fail(c, 206, "list %d word %d: value %d", list, w, word_value(lists, list, w));
                if (word_value(lists, list, w) == 0)
                    continue;
                // Only words with a non-zero value can be drawn, so a list of ten with three zeros
                // counts 7 and is reported.
                ++deep;
                for (int lang = 0; lang < 2; ++lang)
                    if (word(words[lang], list, w).empty())
                        fail(c, lang ? 247 : 44, "list %d word %d has a value but no text", list, w);
            }
            if (deep < 8)
                fail(c, 206, "list %d has %d words to draw, seven topics need 8", list, deep);
        }
    }
    for (int cat = 1; cat <= 3; ++cat)
        if (per_category[cat] == 0)
            fail(c, 48, "no event of category %d", cat);
}

// Chains: from every event's first story each reachable story has a follow-up, a valid record,
// texts in both languages that name only the event's placeholders, and a way to the end.
void check_chains(const Ctx &c)
{
    Blob events = get(c, 48), ups = get(c, 205), texts[2] = { get(c, 49), get(c, 248) };
    Blob words[2] = { get(c, 44), get(c, 247) }, lists = get(c, 206);
    if (!events.ok() || events.len != (NEWS_EVENTS + 1) * NEWS_EVENT_BYTES || !ups.ok() ||
        ups.len != (NEWS_STORIES + 1) * NEWS_FOLLOW_UP_BYTES || !lists.ok() ||
        lists.len != (NEWS_WORD_LISTS + 1) * NEWS_WORD_LIST_BYTES)
        return;
    for (int j = 1; j <= NEWS_EVENTS; ++j) {
        i16 first = event_field(events, j, 10);
        if (first < 1 || first > NEWS_STORIES)
            continue;
        // `seen` keeps a story from being walked twice, which also ends the walk when follow-ups
        // form a loop; `ends` marks stories known to reach the end mark.
        std::vector<bool> seen(NEWS_STORIES + 1, false), ends(NEWS_STORIES + 1, false);
        std::vector<int> order, stack = { first };
        seen[first] = true;
        while (!stack.empty()) {
            int s = stack.back();
            stack.pop_back();
            order.push_back(s);
            bool any = false;
            for (int k = 0; k < 4; ++k) {
                int next = follow_up(ups, s, k);
                if (next == 0)
                    continue;
                any = true;
                // The end mark 9999 lies outside 1..400, so it has to be sorted out before the
                // range test.
                if (next == NEWS_CHAIN_END) {
                    ends[s] = true;
                    continue;
                }
                if (next < 1 || next > NEWS_STORIES) {
                    fail(c, 205, "story %d: follow-up %d", s, next);
                    continue;
                }
                if (!seen[next]) {
                    seen[next] = true;
                    stack.push_back(next);
                }
            }
            if (!any)
                fail(c, 205, "story %d of event %d has no follow-up", s, j);
            u8 quality = ups.data[s * NEWS_FOLLOW_UP_BYTES + 8], inc = ups.data[s * NEWS_FOLLOW_UP_BYTES + 9];
            if (quality > 95 || inc > 30)
                fail(c, 205, "story %d: quality %u, increment %u", s, quality, inc);
            for (int lang = 0; lang < 2; ++lang) {
                std::string t = story(texts[lang], s);
                if (t.empty()) {
                    fail(c, lang ? 248 : 49, "story %d of event %d has no text", s, j);
                    continue;
                }
                // Starts with the story as written, where every placeholder counts 7 pixels as '#'
                // and a digit; the loop trades each 7 for the widest word.
                u32 shown = text_width(t);
                for (int d : placeholders(t)) {
                    int kind = d <= 5 ? event_field(events, j, 2 * (d - 1)) : 0;
                    if (kind <= 0 || kind >= 3000) {
                        fail(c, lang ? 248 : 49, "story %d shows #%d, event %d has no such word", s, d, j);
                        continue;
                    }
                    u32 widest = 0;
                    for (int w = 1; w <= NEWS_WORDS; ++w)
                        widest = std::max(widest, text_width(word(words[lang], kind % 1000, w)));
                    // All digits are equally wide, so "#1" serves for any placeholder. A story of
                    // 100 pixels with one placeholder whose widest word takes 40 comes to 100 - 7
                    // + 40 = 133.
                    shown = shown - text_width("#1") + widest;
                }
                if (shown > NEWS_STORY_MAX_PX)
                    fail(c, lang ? 248 : 49, "story %d is %u pixels wide, the news field %u", s, shown,
                         NEWS_STORY_MAX_PX);
            }
        }
        // Every reachable story must lead to the end, or the topic never finishes.
        bool grew = true;
        // Spreads the mark backwards until a pass adds nothing. With 10 leading only to 11 and 11
        // to the end, the first pass marks 10; in a loop without exit no story gets marked. The
        // passes stop because marks are never taken back.
        while (grew) {
            grew = false;
            for (int s : order)
                for (int k = 0; k < 4 && !ends[s]; ++k) {
                    int next = follow_up(ups, s, k);
                    if (next >= 1 && next <= NEWS_STORIES && ends[next])
                        ends[s] = grew = true;
                }
        }
        for (int s : order)
            if (!ends[s])
                fail(c, 205, "story %d of event %d never reaches the end of its chain", s, j);
    }
}

// Stories 166..168 show the faction (word list 16, words 1 and 2) as #1; 169 shows no word.
void check_building_stories(const Ctx &c)
{
    Blob texts[2] = { get(c, 49), get(c, 248) }, words[2] = { get(c, 44), get(c, 247) };
    for (int lang = 0; lang < 2; ++lang) {
        int res = lang ? 248 : 49;
        for (int s = STORY_BUILDING_FIRST; s <= STORY_BAILIFF; ++s) {
            std::string t = story(texts[lang], s);
            if (t.empty())
                fail(c, res, "building story %d has no text", s);
            for (int d : placeholders(t))
                if (d != 1 || s == STORY_BAILIFF)
                    fail(c, res, "building story %d shows #%d", s, d);
        }
        for (int w = 1; w <= 2; ++w)
            if (word(words[lang], FACTION_LIST, w).empty())
                fail(c, lang ? 247 : 44, "faction %d (list 16) has no name", w);
    }
}

void check_news_words(const Ctx &c)
{
    for (int res : { 44, 247 }) {
        Blob b = get(c, res);
        if (!b.ok())
            continue;
        if (b.len < NEWS_WORD_HEADER_BYTES) {
            fail(c, res, "%u bytes cannot hold the length header", b.len);
            continue;
        }
        u32 body = 0;
        for (u32 w = 0; w < NEWS_WORD_HEADER_BYTES / 2; ++w) {
            u32 n = b.u16_at(2 * w);
            // Lists 1..50 own header words 11..510. The words before and after belong to no list,
            // and word() does not count them when it looks for a position.
            if (n != 0 && (w < 11 || w > 10 * NEWS_WORD_LISTS + NEWS_WORDS))
                fail(c, res, "header word %u is not a word length", w);
            body += n;
        }
        // The characters are only scanned when the lengths add up to the resource size, which
        // keeps plain_text inside the data.
        if (NEWS_WORD_HEADER_BYTES + body != b.len)
            fail(c, res, "the words end at %u, the resource at %u", NEWS_WORD_HEADER_BYTES + body, b.len);
        else if (!plain_text(b.data + NEWS_WORD_HEADER_BYTES, body))
            fail(c, res, "a word holds a character without glyph");
    }
}

// String tables: sound offsets, exactly k strings an entry, the strings the game shows filled.
void check_string_tables(const Ctx &c)
{
    // `required` counts the leading strings that must not be empty; later ones may have length 0
    // but still have to be there, since the total must equal `strings`.
    static const struct { int number; u32 count; u32 strings; u32 required; } TABLES[] = {
        { 207, PROG_FILMS, PROG_FILM_STRINGS, 1 },       // title
        { 252, PROG_FILMS, PROG_FILM_STRINGS, 1 },
        { 47, PROG_SERIES, PROG_SERIES_STRINGS, 12 },    // title, description, 10 episode titles
        { 251, PROG_SERIES, PROG_SERIES_STRINGS, 12 },
        { 45, PROG_SCRIPTS, PROG_SCRIPT_STRINGS, 16 },   // description and all 15 role names
        { 250, PROG_SCRIPTS, PROG_SCRIPT_STRINGS, 16 },
    };
    for (const auto &t : TABLES) {
        Blob b = get(c, t.number);
        if (!b.ok())
            continue;
        u32 pos, end;
        if (!entry_of(b, t.count, 1, pos, end)) {
            fail(c, t.number, "offsets[0] is not %u or the last offset not the size", 2 * (t.count + 1));
            continue;
        }
        for (u32 n = 1; n <= t.count; ++n) {
            if (!entry_of(b, t.count, n, pos, end)) {
                fail(c, t.number, "entry %u: offsets fall back", n);
                break;
            }
            u32 k = 0;
            // Walks the length-prefixed strings: the bytes 2, 'A', 'B', 0 give k = 2, the second
            // string being empty. A string reaching past the entry stops the walk with pos short
            // of end, and that shows in the test below.
            for (; pos < end; ++k) {
                u32 len = b.data[pos];
                if (pos + 1 + len > end)
                    break;
                if (len == 0 && k < t.required)
                    fail(c, t.number, "entry %u: string %u is empty", n, k + 1);
                if (!plain_text(b.data + pos + 1, len))
                    fail(c, t.number, "entry %u: string %u holds a character without glyph", n, k + 1);
                pos += 1 + len;
            }
            if (k != t.strings || pos != end)
                fail(c, t.number, "entry %u holds %u strings, not %u", n, k, t.strings);
        }
    }
}

// Cast names: the same bytes in both languages, a name and a slogan for persons 153..192.
void check_cast(const Ctx &c)
{
    Blob de = get(c, 42), en = get(c, 246);
    // Lengths are compared first so that memcmp does not read past the shorter one. The tests
    // below then look at the German names only, equal bytes being already demanded here.
    if (de.ok() && en.ok() && (de.len != en.len || std::memcmp(de.data, en.data, de.len) != 0))
        fail(c, 246, "differs from the German cast names");
    if (!de.ok())
        return;
    // Two u16 offsets make four bytes a person: even w is the name, odd w the slogan, so w = 3 is
    // the slogan of the second person.
    u32 table = 2 * 2 * PROG_CAST_PERSONS;
    for (u32 w = 0; w < 2 * PROG_CAST_PERSONS; ++w) {
        u32 off = de.u16_at(2 * w);
        // An offset has to point behind the table and inside the resource, and memchr searches
        // only what remains, so a text without terminating zero yields null and is reported as
        // absent.
        const void *nul = off >= table && off < de.len ? std::memchr(de.data + off, 0, de.len - off) : nullptr;
        int person = PROG_CAST_FIRST + int(w / 2);
        if (!nul || nul == de.data + off)
            fail(c, 42, "person %d has no %s", person, w % 2 ? "slogan" : "name");
        else if (!plain_text(de.data + off, u32(static_cast<const u8 *>(nul) - (de.data + off))))
            fail(c, 42, "person %d: a character without glyph", person);
    }
}

// Advert texts: two length tables with their texts, a non-empty advertiser and product for
// every contract.
void check_ad_texts(const Ctx &c)
{
    for (int res : { 46, 249 }) {
        Blob b = get(c, res);
        if (!b.ok())
            continue;
        u32 pos = 0;
        // The second table begins where the texts of the first end, so its place is known only
        // after adding up the first table's lengths.
        for (int table = 0; table < 2; ++table) {
            if (pos + PROG_AD_HEADER_BYTES > b.len) {
                fail(c, res, "length table %d runs past the end", table + 1);
                return;
            }
            u32 text = pos + PROG_AD_HEADER_BYTES;
            for (u32 i = 1; i <= u32(PROG_CONTRACTS); ++i) {
                u32 n = b.u16_at(pos + 2 * i);
                if (n == 0)
                    fail(c, res, "contract %u has no %s text", i, table ? "product" : "advertiser");
                if (table == 0 && n > AD_ADVERTISER_MAX)
                    fail(c, res, "contract %u: the advertiser's %u characters do not fit", i, n);
                // The guard keeps the scan inside the data; lengths that run too far show up
                // later, at the next header or in the final size test.
                if (text + n <= b.len && !plain_text(b.data + text, n))
                    fail(c, res, "contract %u: a character without glyph", i);
                text += n;
            }
            pos = text;
        }
        if (pos != b.len)
            fail(c, res, "the texts end at %u, the resource at %u", pos, b.len);
    }
}

typedef void (*NewsCheck)(const Ctx &);

// Run in this order, which is also the order of the messages: check_sizes comes first, so missing
// resources head the list.
const NewsCheck NEWS_CHECKS[] = {
    check_sizes,
    check_story_texts,
    check_events,
    check_chains,
    check_building_stories,
    check_news_words,
    check_string_tables,
    check_cast,
    check_ad_texts,
};

} // namespace

std::vector<CheckFailure> news_check(const NewsCheckFind &find)
{
    std::vector<CheckFailure> out;
    Ctx c{ &find, &out };
    for (NewsCheck check : NEWS_CHECKS)
        check(c);
    return out;
}

std::vector<CheckFailure> news_check_resources(const std::vector<Resource> &all)
{
    return news_check([&all](i32 n, u32 *length) -> const u8 * {
        // File 1 is searched before file 2, so a number held by both comes from file 1; an empty
        // resource is passed over as if missing.
        for (int file = 1; file <= 2; ++file)
            for (const Resource &r : all)
                if (r.number == n && r.file == file && !r.bytes.empty()) {
                    *length = u32(r.bytes.size());
                    return r.bytes.data();
                }
        *length = 0;
        return nullptr;
    });
}

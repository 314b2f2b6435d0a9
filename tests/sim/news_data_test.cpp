// The news and programme-text resources of the stand-in data: the generated set keeps every
// invariant the game relies on, and the invariant pass catches each way of breaking one.
#include "enc_string_table.h"
#include "news.h"
#include "news_check.h"
#include "progtext.h"

#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<Resource> generated()
{
    std::vector<Resource> all;
    news_resources(all);
    programme_text_resources(all);
    return all;
}

std::vector<u8> &bytes_of(std::vector<Resource> &all, int n)
{
    for (Resource &r : all)
        if (r.number == n)
            return r.bytes;
    static std::vector<u8> none;
    ADD_FAILURE() << "resource " << n << " not generated";
    return none;
}

u32 u16_at(const std::vector<u8> &b, size_t at) { return u32(b[at]) | u32(b[at + 1]) << 8; }

void set_u16(std::vector<u8> &b, size_t at, u32 v)
{
    b[at] = u8(v);
    b[at + 1] = u8(v >> 8);
}

std::string findings(const std::vector<CheckFailure> &f)
{
    std::string s;
    for (const CheckFailure &x : f)
        s += std::to_string(x.number) + ": " + x.message + "\n";
    return s;
}

// Rewrites story n of a news text resource.
void set_story(std::vector<u8> &res, int n, const std::string &text)
{
    std::vector<std::string> stories(NEWS_STORIES);
    for (int s = 1; s <= NEWS_STORIES; ++s)
        stories[s - 1].assign(res.begin() + u16_at(res, 2 * (s - 1)), res.begin() + u16_at(res, 2 * s));
    stories[n - 1] = text;
    res = news_encode_texts(stories);
}

// Takes word k of list i out of a news word resource.
void drop_word(std::vector<u8> &res, int i, int k)
{
    size_t pos = NEWS_WORD_HEADER_BYTES;
    for (int w = 11; w < 10 * i + k; ++w)
        pos += u16_at(res, 2 * w);
    u32 n = u16_at(res, 2 * (10 * i + k));
    res.erase(res.begin() + long(pos), res.begin() + long(pos + n));
    set_u16(res, 2 * (10 * i + k), 0);
}

// The first event whose first placeholder kind is `kind`, and its first story.
int event_with_kinds(const std::vector<u8> &events, int k0, int k1)
{
    for (int j = 1; j <= NEWS_EVENTS; ++j)
        if (int(u16_at(events, 14 * j)) == k0 && int(u16_at(events, 14 * j + 2)) == k1)
            return j;
    return 0;
}

TEST(NewsData, generated_set_holds_every_invariant)
{
    std::vector<Resource> all = generated();
    std::vector<CheckFailure> f = news_check_resources(all);
    EXPECT_TRUE(f.empty()) << findings(f);
    for (const Resource &r : all)
        EXPECT_EQ(r.file, 2) << "resource " << r.number;
}

TEST(NewsData, building_events_find_their_stories_and_factions)
{
    std::vector<Resource> all = generated();
    const std::vector<u8> &de = bytes_of(all, 49), &ups = bytes_of(all, 205);
    for (int s = 166; s <= 169; ++s) {
        EXPECT_LT(u16_at(de, 2 * (s - 1)), u16_at(de, 2 * s)) << "story " << s;
        EXPECT_GT(ups[10 * s + 8], 0) << "base quality of story " << s;
    }
    // No event chain runs through the building stories.
    const std::vector<u8> &events = bytes_of(all, 48);
    for (int j = 1; j <= NEWS_EVENTS; ++j)
        for (int s = int(u16_at(events, 14 * j + 10)); s != 0 && s != NEWS_CHAIN_END; s = int(u16_at(ups, 10 * s))) {
            EXPECT_TRUE(s < 166 || s > 169) << "event " << j;
            if (s < 1 || s > NEWS_STORIES)
                break;
        }
}

struct Damage {
    const char *what;
    std::function<void(std::vector<Resource> &)> apply;
    const char *finding;   // part of the message the pass must give
};

TEST(NewsData, invariant_pass_reports_each_broken_rule)
{
    const Damage cases[] = {
        { "word list record one byte short", [](std::vector<Resource> &a) { bytes_of(a, 206).pop_back(); },
          "not 2856" },
        { "text address left in a word list", [](std::vector<Resource> &a) { bytes_of(a, 206)[56 * 3 + 4] = 1; },
          "text address" },
        { "story with #6", [](std::vector<Resource> &a) { set_story(bytes_of(a, 49), 2, "Fall #6"); },
          "not a placeholder" },
        { "story with six placeholders",
          [](std::vector<Resource> &a) { set_story(bytes_of(a, 248), 300, "#1 #1 #1 #1 #1 #1"); },
          "has 6 placeholders" },
        { "story with a stray '#'", [](std::vector<Resource> &a) { set_story(bytes_of(a, 49), 300, "Nr. # 1"); },
          "not a placeholder" },
        { "character without glyph", [](std::vector<Resource> &a) { set_story(bytes_of(a, 248), 1, "a; b"); },
          "no glyph" },
        { "reachable story without follow-up",
          [](std::vector<Resource> &a) {
              std::vector<u8> &ups = bytes_of(a, 205);
              int s = int(u16_at(bytes_of(a, 48), 14 * 1 + 10)) + 1;
              for (int k = 0; k < 4; ++k)
                  set_u16(ups, 10 * s + 2 * k, 0);
          },
          "has no follow-up" },
        { "chain that loops without end",
          [](std::vector<Resource> &a) {
              std::vector<u8> &ups = bytes_of(a, 205);
              int s = int(u16_at(bytes_of(a, 48), 14 * 2 + 10));
              for (int k = 0; k < 4; ++k)
                  set_u16(ups, 10 * s + 2 * k, u32(s));
          },
          "never reaches the end" },
        { "base quality above 95", [](std::vector<Resource> &a) { bytes_of(a, 205)[10 * 1 + 8] = 96; },
          "quality 96" },
        { "word list too shallow for seven topics",
          [](std::vector<Resource> &a) {
              for (int w = 3; w <= 10; ++w)
                  bytes_of(a, 206)[56 * 2 + 44 + w] = 0;
          },
          "seven topics need 8" },
        { "drawn word without text", [](std::vector<Resource> &a) { drop_word(bytes_of(a, 247), 4, 7); },
          "has a value but no text" },
        { "event draws one list twice",
          [](std::vector<Resource> &a) { set_u16(bytes_of(a, 48), 14 * 1 + 2, u16_at(bytes_of(a, 48), 14 * 1)); },
          "twice" },
        { "story shows a placeholder its event lacks",
          [](std::vector<Resource> &a) {
              std::vector<u8> &ev = bytes_of(a, 48);
              set_u16(ev, 14 * event_with_kinds(ev, 1, 2) + 2, 0);
          },
          "has no such word" },
        { "repeat kind with nothing before it",
          [](std::vector<Resource> &a) { set_u16(bytes_of(a, 48), 14 * 1, 1002); },
          "repeats nothing" },
        { "kind that shows word 0", [](std::vector<Resource> &a) { set_u16(bytes_of(a, 48), 14 * 1, 3001); },
          "kind 3001" },
        { "category without events",
          [](std::vector<Resource> &a) {
              std::vector<u8> &ev = bytes_of(a, 48);
              for (int j = 1; j <= NEWS_EVENTS; ++j)
                  if (ev[14 * j + 13] == 3)
                      ev[14 * j + 13] = 1;
          },
          "no event of category 3" },
        { "bailiff story names a word",
          [](std::vector<Resource> &a) { set_story(bytes_of(a, 49), 169, "Pfändung bei #1"); },
          "building story 169 shows #1" },
        { "faction without name", [](std::vector<Resource> &a) { drop_word(bytes_of(a, 44), 16, 2); },
          "faction 2" },
        { "contract without advertiser",
          [](std::vector<Resource> &a) {
              std::vector<std::string> adv(PROG_CONTRACTS, "Firma"), prod(PROG_CONTRACTS, "Ware");
              adv[49] = "";
              bytes_of(a, 46) = progtext_encode_ad_texts(adv, prod);
          },
          "contract 50 has no advertiser text" },
        { "advert texts cut short", [](std::vector<Resource> &a) { bytes_of(a, 249).pop_back(); },
          "the texts end at" },
        { "cast person without slogan", [](std::vector<Resource> &a) { set_u16(bytes_of(a, 42), 2 * 79, 0); },
          "person 192 has no slogan" },
        { "cast names differ by language", [](std::vector<Resource> &a) { bytes_of(a, 246).back() = 'x'; },
          "differs" },
        { "series entry one string short",
          [](std::vector<Resource> &a) {
              std::vector<std::vector<std::string>> e(PROG_SERIES, std::vector<std::string>(22, "Folge"));
              e[9].pop_back();
              bytes_of(a, 47) = enc_string_table(e);
          },
          "entry 10 holds 21 strings" },
        { "screenplay without a role name",
          [](std::vector<Resource> &a) {
              std::vector<std::vector<std::string>> e(PROG_SCRIPTS, std::vector<std::string>(16, "Rolle"));
              e[33][15] = "";
              bytes_of(a, 250) = enc_string_table(e);
          },
          "entry 34: string 16 is empty" },
        { "film table with a wrong first offset",
          [](std::vector<Resource> &a) { set_u16(bytes_of(a, 252), 0, 400); },
          "offsets[0] is not 402" },
        { "film title without glyphs",
          [](std::vector<Resource> &a) {
              std::vector<std::vector<std::string>> e(PROG_FILMS, std::vector<std::string>{ "Titel", "" });
              e[0][0] = "Titel~zwei";
              bytes_of(a, 207) = enc_string_table(e);
          },
          "without glyph" },
        { "missing resource",
          [](std::vector<Resource> &a) {
              for (auto it = a.begin(); it != a.end(); ++it)
                  if (it->number == 251) {
                      a.erase(it);
                      break;
                  }
          },
          "missing" },
    };
    const std::vector<Resource> base = generated();
    for (const Damage &d : cases) {
        std::vector<Resource> all = base;
        d.apply(all);
        std::string got = findings(news_check_resources(all));
        EXPECT_NE(got.find(d.finding), std::string::npos) << d.what << ":\n" << got;
    }
}

}  // namespace

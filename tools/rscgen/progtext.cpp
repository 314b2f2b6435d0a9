// Programme texts: films, series, screenplays, cast names and advertising contracts.
#include "progtext.h"
#include "enc_bytes.h"
#include "enc_string_table.h"
#include "news.h"

namespace {

// Holds one text in both languages. CAST_PERSONS uses the same two members differently, as
// progtext_cast_resource shows.
struct ProgTextPair {
    const char *de;
    const char *en;
};

// Holds two related texts in both languages: title and description for a series, advertiser and
// product for a contract.
struct ProgTextQuad {
    const char *de_first;
    const char *de_second;
    const char *en_first;
    const char *en_second;
};

#include "progtext_films.inc"
#include "progtext_series.inc"
#include "progtext_scripts.inc"
#include "progtext_cast.inc"
#include "progtext_adverts.inc"

// Film descriptions longer than this drop their ending, so that they fit the film card.
constexpr size_t FILM_DESCRIPTION_MAX = 90;

std::string pick(const ProgTextPair &p, int language)
{
    // Language 0 selects German and any other value English. The result is already converted, so
    // callers may join picked texts directly.
    return news_cp437(language == 0 ? p.de : p.en);
}

// Title slot of film f: the world table's live broadcasts 121 and 196 take event slots.
int film_slot(int f)
{
    // Each case has its mirror image, so the mapping only swaps slots and every title is still
    // used once. Film 121 reads FILM_TITLES[126] and film 127 reads FILM_TITLES[120].
    switch (f) {
    case 121: return 127;
    case 127: return 121;
    case 196: return 197;
    case 197: return 196;
    default: return f;
    }
}

std::string film_description(int f, int language)
{
    // A hand-written description wins over the generated one and is returned whole, without the
    // length test at the end.
    for (const auto &fixed : FILM_FIXED_DESCRIPTIONS)
        if (fixed.film == f)
            return pick(fixed.text, language);
    // The kind follows the title slot, not the film number, so it stays matched to the swapped
    // title. Film 121 has slot 127 and kind 6, a programme; film 127 has slot 121 and kind 0, a
    // story.
    int kind = (film_slot(f) - 1) % 10;
    std::string head, tail;
    if (kind >= 5 && kind <= 7) {
        // The choice depends on the film number alone, so each run gives the same text. Film 26
        // takes programme 2 and topic (2 + 42) % 20 = 4.
        head = pick(FILM_PROGRAMMES[(f / 10) % 10], language) + " " +
               pick(FILM_TOPICS[(f / 10 + 7 * (f % 10)) % 20], language);
        tail = pick(FILM_PLACES[f % 8], language);
    } else {
        // Films 25 apart share a character but move on by one plot: film 5 takes character 5 with
        // plot 10, film 30 takes character 5 with plot 211 % 25 = 11.
        head = pick(FILM_CHARACTERS[f % 25], language) + " " +
               pick(FILM_PLOTS[(7 * f + f / 25) % 25], language);
        tail = pick(FILM_ENDINGS[(f + f / 25) % 8], language);
    }
    // A total of exactly 90 keeps the tail. Beyond that only the tail goes, and a full stop closes
    // the head.
    return head.size() + tail.size() <= FILM_DESCRIPTION_MAX ? head + tail : head + ".";
}

} // namespace

std::vector<u8> progtext_encode_cast(const std::vector<std::string> &strings)
{
    // The offset table takes 160 bytes, so the first string starts at offset 160 and 0 is free to
    // mean missing. Surplus strings are ignored, and a short list leaves its remaining offsets at
    // 0.
    std::vector<u8> b(2 * 2 * PROG_CAST_PERSONS, 0);
    for (size_t i = 0; i < strings.size() && i < size_t(2 * PROG_CAST_PERSONS); ++i) {
        if (strings[i].empty())
            continue;
        // The offset counts from the start of the resource and must be taken before the string is
        // appended.
        enc_put_u16(b, 2 * i, u16(b.size()));
        enc_append_bytes(b, strings[i]);
        b.push_back(0);
    }
    return b;
}

std::vector<u8> progtext_encode_ad_texts(const std::vector<std::string> &advertisers,
                                         const std::vector<std::string> &products)
{
    std::vector<u8> b;
    // The product block starts straight after the last advertiser text, so its position depends on
    // the lengths before it: 500 bytes of advertisers put it at 602.
    for (const std::vector<std::string> *texts : { &advertisers, &products }) {
        size_t header = b.size();
        b.resize(header + PROG_AD_HEADER_BYTES, 0);
        // Contracts count from 1, so length[0] stays 0. Texts have no terminator; a reader finds
        // one by adding up the lengths before it.
        for (size_t i = 1; i <= size_t(PROG_CONTRACTS) && i <= texts->size(); ++i) {
            const std::string &t = (*texts)[i - 1];
            enc_put_u16(b, header + 2 * i, u16(t.size()));
            enc_append_bytes(b, t);
        }
    }
    return b;
}

std::vector<u8> progtext_films_resource(int language)
{
    std::vector<std::vector<std::string>> entries;
    // Only the title is looked up by slot. The description gets the plain film number and works
    // out the slot itself.
    for (int f = 1; f <= PROG_FILMS; ++f)
        entries.push_back({ pick(FILM_TITLES[film_slot(f) - 1], language), film_description(f, language) });
    return enc_string_table(entries);
}

std::vector<u8> progtext_series_resource(int language)
{
    std::vector<std::vector<std::string>> entries;
    for (int s = 1; s <= PROG_SERIES; ++s) {
        const ProgTextQuad &q = SERIES_TEXTS[s - 1];
        std::vector<std::string> e = {
            news_cp437(language == 0 ? q.de_first : q.en_first),
            news_cp437(language == 0 ? q.de_second : q.en_second),
        };
        // Ten steps of 3 within 40 never meet, so no title index repeats within a series: series 1
        // uses indices 10, 13 and so on up to 37.
        for (int k = 1; k <= 10; ++k)
            e.push_back(pick(EPISODE_TITLES[(7 * s + 3 * k) % 40], language));
        // Cause and effect advance by 1 and 7, both without a common factor with 20, so neither
        // index repeats within a series.
        for (int k = 1; k <= 10; ++k)
            e.push_back(pick(EPISODE_CAUSES[(s + k) % 20], language) + " " +
                        pick(EPISODE_EFFECTS[(3 * s + 7 * k) % 20], language));
        entries.push_back(e);
    }
    return enc_string_table(entries);
}

std::vector<u8> progtext_scripts_resource(int language)
{
    std::vector<std::vector<std::string>> entries;
    for (int s = 1; s <= PROG_SCRIPTS; ++s) {
        std::string lead = language == 0 ? "Ein Drehbuch über " : "A screenplay about ";
        // Only the lead needs converting here, because pick has already converted the topic.
        std::vector<std::string> e = { news_cp437(lead.c_str()) + pick(SCRIPT_TOPICS[s - 1], language) + "." };
        for (int k = 1; k <= 15; ++k) {
            // The role's position fixes its group, so the order of these ranges is part of the
            // format. Consecutive k give different entries within a group: script 1 takes men 4 to
            // 7.
            const ProgTextPair &role =
                k <= 4  ? ROLE_MEN[(3 * s + k) % 20] :
                k <= 8  ? ROLE_WOMEN[(3 * s + k) % 20] :
                k <= 10 ? ROLE_CHILDREN[(s + k) % 8] :
                k == 11 ? ROLE_ALIENS[s % 6] :
                k == 12 ? ROLE_PRESENTERS[s % 5] :
                k <= 14 ? ROLE_SINGERS[(3 * s + k) % 8] :
                          ROLE_GUESTS[(s + 2) % 5];
            e.push_back(pick(role, language));
        }
        entries.push_back(e);
    }
    return enc_string_table(entries);
}

std::vector<u8> progtext_cast_resource()
{
    std::vector<std::string> strings;
    // The two members here fill a person's name and slogan slots, not two languages. Both must be
    // pushed, in this order, to keep two offsets per person.
    for (const ProgTextPair &p : CAST_PERSONS) {
        strings.push_back(news_cp437(p.de));
        strings.push_back(news_cp437(p.en));
    }
    return progtext_encode_cast(strings);
}

std::vector<u8> progtext_ad_texts_resource(int language)
{
    std::vector<std::string> advertisers, products;
    // The rows are split into two parallel lists, so the same index in both belongs to the same
    // contract.
    for (const ProgTextQuad &q : AD_TEXTS) {
        advertisers.push_back(news_cp437(language == 0 ? q.de_first : q.en_first));
        products.push_back(news_cp437(language == 0 ? q.de_second : q.en_second));
    }
    return progtext_encode_ad_texts(advertisers, products);
}

void programme_text_resources(std::vector<Resource> &out)
{
    out.push_back({ 207, 2, progtext_films_resource(0) });
    out.push_back({ 252, 2, progtext_films_resource(1) });
    out.push_back({ 47, 2, progtext_series_resource(0) });
    out.push_back({ 251, 2, progtext_series_resource(1) });
    out.push_back({ 45, 2, progtext_scripts_resource(0) });
    out.push_back({ 250, 2, progtext_scripts_resource(1) });
    // The cast texts take no language, so both numbers carry identical bytes.
    out.push_back({ 42, 2, progtext_cast_resource() });
    out.push_back({ 246, 2, progtext_cast_resource() });
    out.push_back({ 46, 2, progtext_ad_texts_resource(0) });
    out.push_back({ 249, 2, progtext_ad_texts_resource(1) });
}

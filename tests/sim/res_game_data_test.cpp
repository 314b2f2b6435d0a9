// The game-data loader over the generated data files: the record tables land in place, the
// genre-8 and single-film fix-ups, the record texts of both languages, and texts kept inside
// their resource and heap when the lengths lie.
#include "runtime/game_data_setup.h"

#include <cstring>
#include <string>

namespace {

// Checks how the loader turns raw resources into records and text handles. A test that needs
// special input edits the resource bytes first, then calls install() and only then loads, and
// compares the records with the bytes or with expected values. Text fields hold handles into a
// heap built for the current language, which text() resolves, while first_ad_text() works out the
// same string directly from the resource as an independent reference.
class ResGameData : public GameDataTest {
protected:
    // Handle 0 reads as an empty string, so a check for non-empty text fails both for a missing
    // handle and for a blank text.
    std::string text(u32 handle) { return handle ? std::string(mem_at<const char>(handle)) : std::string(); }
    // Length word i of the first table and text i of the language's advert-text resource.
    std::string first_ad_text(i32 res, int i)
    {
        u8 *r = resource_bytes(res);
        // The texts lie end to end behind the length table, so text i starts after the sum of
        // lengths 1 to i - 1. With lengths 5 and 7, text 3 begins 12 bytes past the table.
        u32 at = RES_AD_TEXT_TABLE_BYTES;
        for (int j = 1; j < i; ++j)
            at += (u32)(r[2 * j] | r[2 * j + 1] << 8);
        return std::string((const char *)r + at, (size_t)(r[2 * i] | r[2 * i + 1] << 8));
    }
    void set_word(u8 *r, u32 index, u16 v)
    {
        r[2 * index] = (u8)v;
        r[2 * index + 1] = (u8)(v >> 8);
    }
};

TEST_F(ResGameData, the_record_tables_land_in_their_places)
{
    res_load_game_data();
    // A whole-table comparison works only while the generated films include none that the loader
    // adjusts, such as a genre-8 film of length 0.
    EXPECT_EQ(std::memcmp(film_record(0), resource_bytes(RES_FILMS), 201 * 23), 0) << "films, bar fix-ups";
    EXPECT_EQ(std::memcmp(series_record(0), resource_bytes(RES_SERIES), 51 * 57), 0);
    EXPECT_EQ(std::memcmp(seg_ptr(NEWS_EVENT_RECORDS), resource_bytes(RES_NEWS_EVENTS), 714), 0);
    EXPECT_EQ(std::memcmp(seg_ptr(NEWS_FOLLOW_UP_RECORDS), resource_bytes(RES_NEWS_CHAINS), 4010), 0);
    for (int i = 1; i <= CONTRACT_COUNT; ++i) {
        // Contracts are compared by a single field, byte 9 of each 24-byte record, because loading
        // replaces the text fields with handles and a whole-record comparison would fail.
        EXPECT_EQ(ad_contract(i)->spots, resource_bytes(RES_AD_CONTRACTS)[24 * i + 9]) << i;
        // Both text fields of every contract are set, whatever bytes resource 204 held there.
        EXPECT_FALSE(text(ad_contract(i)->advertiser).empty()) << i;
        EXPECT_FALSE(text(ad_contract(i)->product).empty()) << i;
    }
    EXPECT_EQ(text(ad_contract(1)->advertiser), first_ad_text(249, 1));
    EXPECT_EQ(text(ad_contract(50)->advertiser), first_ad_text(249, 50));
}

TEST_F(ResGameData, a_table_shorter_than_its_records_is_refused_and_nothing_is_read)
{
    for (int n : {RES_FILMS, RES_SCRIPTS, RES_NEWS_EVENTS}) {
        // Each round starts from fresh files, so that only one table is short at a time and the
        // returned resource number is unambiguous.
        files = generated_data_files();
        shorten_resource(n, 1);
        install();
        // Wiping the records first makes the zero price below proof that no film was copied. For
        // the other two resources the film table itself is intact, so sizes have to be checked
        // before the first copy.
        std::memset(film_record(0), 0, (FILM_COUNT + 1) * sizeof(FilmRecord));
        EXPECT_EQ(res_load_game_data(), n) << n;
        EXPECT_EQ(film_record(1)->price, 0) << n;  // not even the tables before it
    }
}

TEST_F(ResGameData, genre_8_films_without_a_length_get_one_block)
{
    u8 *films = resource_bytes(RES_FILMS);
    // Both conditions matter: film 5 meets them and gets length 1, film 6 has a length of its own
    // and keeps 3, and film 7 is of another genre and stays at 0.
    struct Case {
        int film;
        u8 genre, length, expected;
    } cases[] = {{5, 8, 0, 1}, {6, 8, 3, 3}, {7, 2, 0, 0}};
    for (const Case &c : cases) {
        films[23 * c.film + 0] = c.genre;
        films[23 * c.film + 4] = c.length;
    }
    install();
    res_load_game_data();
    for (const Case &c : cases)
        EXPECT_EQ(film_record(c.film)->length, c.expected) << c.film;
}

TEST_F(ResGameData, a_single_film_own_production_has_ten_identical_episodes)
{
    u8 *scripts = resource_bytes(RES_SCRIPTS);
    // Copying needs the own-production flag set and the series flag clear; the second and third
    // cases each break one half of that rule.
    const struct {
        int script;
        u8 flags;
        bool copied;
    } cases[] = {{3, SCRIPT_OWN_PRODUCTION, true},
                 {4, SCRIPT_OWN_PRODUCTION | SCRIPT_SERIES, false},
                 {5, 0, false}};
    for (const auto &c : cases) {
        u8 *r = scripts + 435 * c.script;
        r[5] = c.flags;
        // Each episode gets its own fill value, 10 to 19, so episodes can only match afterwards if
        // the loader copied them. Episodes are 35 bytes each and start at byte 8 of a 435-byte
        // script.
        for (int e = 0; e < 10; ++e)
            std::memset(r + 8 + 35 * e, 10 + e, 35);
    }
    install();
    res_load_game_data();
    for (const auto &c : cases)
        for (int e = 1; e < 10; ++e)
            EXPECT_EQ(std::memcmp(&script_record(c.script)->episodes[e], &script_record(c.script)->episodes[0], 35) == 0,
                      c.copied)
                << c.script << " episode " << e;
}

TEST_F(ResGameData, a_language_switch_builds_a_new_heap_and_keeps_the_old)
{
    seg_set_i16(GAME_LANGUAGE, LANG_GERMAN);
    res_load_game_data();
    // The handles are saved before the switch, because reloading the texts overwrites the fields
    // that hold them.
    u32 old_heap = seg_u32(RES_TEXT_HEAP);
    u32 old_advertiser = ad_contract(2)->advertiser;
    u32 old_word = seg_u32(NEWS_WORD_FIELDS + 56 * 3);
    EXPECT_EQ(text(old_advertiser), first_ad_text(46, 2));

    seg_set_i16(GAME_LANGUAGE, LANG_ENGLISH);
    res_load_record_texts();
    EXPECT_NE(seg_u32(RES_TEXT_HEAP), old_heap);
    EXPECT_EQ(text(ad_contract(2)->advertiser), first_ad_text(249, 2));
    // News word 0 of list 3: the first text after the header of words 1..30.
    u8 *words = resource_bytes(247);
    u32 at = RES_NEWS_WORD_HEADER_BYTES;
    for (u32 w = 11; w < 31; ++w)
        at += (u32)(words[2 * w] | words[2 * w + 1] << 8);
    // Bytes 62 and 63 are length word 31. The loop stops just before it, which leaves the offset
    // at the start of that word's text.
    u16 len = (u16)(words[62] | words[63] << 8);
    EXPECT_EQ(text(seg_u32(NEWS_WORD_FIELDS + 56 * 3)), std::string((const char *)words + at, len));
    // The old heap still holds the old texts.
    EXPECT_EQ(mem_block_size(old_heap) > 0, true);
    EXPECT_EQ(text(old_advertiser), first_ad_text(46, 2));
    EXPECT_NE(text(old_word), "");
}

TEST_F(ResGameData, lying_lengths_stay_inside_the_resource_and_the_heap)
{
    u32 size = 0;
    u8 *ads = resource_bytes(249, &size);
    set_word(ads, 1, 0);          // contract 1 has no advertiser text
    // This length also goes into the position of every later text, so the texts after contract 2
    // are put to the test as well.
    set_word(ads, 2, 0xFFF0);     // contract 2's runs far past the resource's end
    install();
    res_load_game_data();
    EXPECT_EQ(ad_contract(1)->advertiser, 0u) << "no text: the field holds no stale bytes";
    u32 heap = seg_u32(RES_TEXT_HEAP);
    u32 h = ad_contract(2)->advertiser;
    ASSERT_NE(h, 0u);
    // However long the table claims the text to be, it can't exceed what the resource holds behind
    // its length table.
    EXPECT_LE(std::strlen(mem_at<const char>(h)), (size_t)size - RES_AD_TEXT_TABLE_BYTES);
    for (int i = 2; i <= CONTRACT_COUNT; ++i) {
        u32 a = ad_contract(i)->advertiser, p = ad_contract(i)->product;
        for (u32 t : {a, p}) {
            // A text with nothing left to read may end up without a handle, which is allowed; only
            // real handles have to lie in the heap.
            if (t == 0)
                continue;
            ASSERT_GE(t, heap) << i;
            // The strict comparison puts the terminating zero inside the heap block too, not just
            // the last character.
            ASSERT_LT(t + std::strlen(mem_at<const char>(t)), heap + mem_block_size(heap)) << i;
        }
    }
}

}  // namespace

// The programme-text caches over the generated string tables: which items each kind of fill
// caches and where, the slot limits, the guarded adds, the cast names and the language reload.
#include "game/room_manager.h"
#include "runtime/clock.h"
#include "runtime/game_data_setup.h"
#include "sim/txt_cache.h"

#include <string>

namespace {

// Numbers of the string tables that the expected texts are read from. They are passed to
// table_string, resource_bytes or res_load, so expectations come from the same generated data and
// not from literals.
constexpr i32 FILMS_ENGLISH = 252, FILMS_GERMAN = 207, SERIES_ENGLISH = 251, NAMES_ENGLISH = 246;

// Each test starts with the game data loaded and station 1 as the human player. Tests then set
// counts, grids and shelves directly, run one fill, and look at the slots by index or the texts by
// id.
class TxtCache : public GameDataTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the load and the segment write build on what it
        // prepares.
        GameDataTest::SetUp();
        res_load_game_data();
        seg_set_i16(HUMAN_PLAYER, 1);
    }
    // String j of entry n of string table `res`, read straight from the resource.
    std::string table_string(i32 res, int n, int j)
    {
        const u8 *r = resource_bytes(res);
        // Entries are numbered from 1, so entry n has its 16-bit little-endian offset in word n -
        // 1. Strings in an entry lie back to back, each behind one length byte. Nothing is
        // bounds-checked here, so n and j must exist in the table.
        u32 at = (u32)(r[2 * (n - 1)] | r[2 * (n - 1) + 1] << 8);
        // Skips j strings by their length bytes: with lengths 5 and 3, j = 2 moves the offset on
        // by 6 and then by 4.
        for (int k = 0; k < j; ++k)
            at += 1u + r[at];
        return std::string((const char *)r + at + 1, r[at]);
    }
    // A missing text becomes "(none)", so a failed lookup shows up as a failed comparison;
    // building a std::string from a null pointer would be undefined.
    static std::string str(const char *s) { return s ? s : "(none)"; }
    void put_shelf(int p, int g, std::initializer_list<i16> items)
    {
        LibraryShelves *l = library_shelves(p);
        l->count[g] = 0;
        for (i16 v : items)
            l->items[g][l->count[g]++] = v;
    }
};

TEST_F(TxtCache, an_archive_fills_slots_3_to_48_and_drops_the_rest)
{
    // The bag's 10 films, then 10 shelves of 4: 50 films for 46 slots.
    seg_set_i16(BAG_COUNT, 10);
    // Bag items are 16-bit words, hence the step of 2 bytes; this puts films 101 to 110 in the
    // bag.
    for (int i = 0; i < 10; ++i)
        seg_set_i16(BAG_ITEMS + 2 * i, (i16)(101 + i));
    // Shelf g holds films 4g - 3 to 4g, so the shelves list 1 to 40 in order. The bag takes slots
    // 3 to 12 and films 1 to 36 take 13 to 48, which leaves 37 to 40 without a slot.
    for (int g = 1; g <= 10; ++g)
        put_shelf(1, g, {(i16)(4 * g - 3), (i16)(4 * g - 2), (i16)(4 * g - 1), (i16)(4 * g)});
    txt_cache_fill_films(TXT_CACHE_ARCHIVE, 1);
    EXPECT_EQ(txt_film_slot(0)->id, 0);
    EXPECT_EQ(txt_film_slot(3)->id, 101);
    EXPECT_EQ(txt_film_slot(13)->id, 1);
    EXPECT_EQ(txt_film_slot(48)->id, 36);
    EXPECT_EQ(str(txt_film_title(101)), table_string(FILMS_ENGLISH, 101, 0));
    EXPECT_EQ(str(txt_film_description(36)), table_string(FILMS_ENGLISH, 36, 1));
    EXPECT_EQ(txt_film_title(37), nullptr);
    EXPECT_EQ(txt_film_title(40), nullptr);
    // A rival's archive has no bag.
    txt_cache_free_films(0);
    // The bag still holds its ten films, so an empty slot 3 shows that the fill did not read it
    // for station 2.
    txt_cache_fill_films(TXT_CACHE_ARCHIVE, 2);
    EXPECT_EQ(txt_film_slot(3)->id, 0);
}

TEST_F(TxtCache, series_in_schedule_cells_are_cached_by_series_number)
{
    seg_set_i16(GAME_HOUR, 21);  // slot 4
    ScheduleGrid *g = schedule_grid(1);
    // A cell above 1000 names a series: 1005 is cached under id 5. The continuation cell adds
    // nothing, so series 7 follows directly in slot 4.
    g->programme[1] = 1005;
    g->programme[2] = PROGRAMME_CONTINUATION;
    g->programme[3] = 1005;      // already cached: added once
    g->programme[4] = 1007;
    g->programme[5] = 1009;      // after the current slot: not yet
    txt_cache_fill_series(TXT_CACHE_PLANNER, 1);
    EXPECT_EQ(txt_series_slot(3)->id, 5);
    EXPECT_EQ(txt_series_slot(4)->id, 7);
    EXPECT_EQ(txt_series_slot(5)->id, 0);
    EXPECT_EQ(str(txt_series_title(5)), table_string(SERIES_ENGLISH, 5, 0));
    // Within a series entry, episode titles start at string 2 and descriptions at string 12, so
    // title 9 is string 11. Title 10 would fall on the first description and must give null
    // instead.
    EXPECT_EQ(str(txt_episode_title(7, 9)), table_string(SERIES_ENGLISH, 7, 11));
    EXPECT_EQ(str(txt_episode_description(7, 0)), table_string(SERIES_ENGLISH, 7, 12));
    EXPECT_EQ(txt_episode_title(7, 10), nullptr);
    EXPECT_EQ(txt_series_title(9), nullptr);
}

TEST_F(TxtCache, the_hourly_refresh_appends_after_the_used_slots_and_skips_cached_films)
{
    // Only the ids are set, with no text, since the fill recognises a cached film by its id.
    for (int i = 3; i <= 6; ++i) {
        txt_film_slot(i)->id = (i16)(10 + i);  // films 13..16 are cached
    }
    seg_set_i16(GAME_DAY, 1);                 // day 1: yesterday is not read
    schedule_yesterday(2)->programme[1] = 77;
    // Film 13 is already in slot 3 and film 20 is scheduled on two stations, so only 20 and 21 are
    // new and take slots 7 and 8.
    schedule_grid(1)->programme[1] = 13;
    schedule_grid(1)->programme[2] = 20;
    schedule_grid(2)->programme[7] = 1003;    // a series: no film
    schedule_grid(3)->programme[3] = 20;
    schedule_grid(3)->programme[4] = 21;
    txt_cache_fill_films(TXT_CACHE_HOURLY, 0);
    EXPECT_EQ(txt_film_slot(6)->id, 16);
    EXPECT_EQ(txt_film_slot(7)->id, 20);
    EXPECT_EQ(txt_film_slot(8)->id, 21);
    EXPECT_EQ(txt_film_slot(9)->id, 0);
    EXPECT_EQ(txt_film_title(77), nullptr);
    // From day 2 on, yesterday's grids come first.
    seg_set_i16(GAME_DAY, 2);
    // The cache is not emptied in between: today's films are all present by now, which leaves 77
    // as the one addition.
    txt_cache_fill_films(TXT_CACHE_HOURLY, 0);
    EXPECT_EQ(txt_film_slot(9)->id, 77);
}

TEST_F(TxtCache, the_screenplay_agency_caches_34_then_holdings_then_offers)
{
    // The counts are 16-bit words indexed by station, so + 2 is station 1.
    seg_set_i16(SCRIPT_HOLDING_COUNTS + 2, 2);
    script_holding(1, 0)->script = 7;
    script_holding(1, 1)->script = 8;
    script_offer(1)->script = 12;
    script_offer(3)->script = 14;
    txt_cache_fill_scripts(TXT_CACHE_SCRIPT_AGENCY, 0);
    // Screenplay 34 comes first although no holding or offer names it. Offer 2 is left unset and
    // makes no gap: 14 follows 12 directly.
    const i16 expected[] = {34, 7, 8, 12, 14, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(txt_script_slot(i)->id, expected[i]) << i;
    EXPECT_EQ(str(txt_script_description(12)), table_string(250, 12, 0));
    // String 0 is the description, so role k is string k + 1.
    EXPECT_EQ(str(txt_script_role(12, 14)), table_string(250, 12, 15));
    EXPECT_EQ(txt_script_role(12, 15), nullptr);
}

TEST_F(TxtCache, the_news_fill_reads_the_list_and_the_studio_slots)
{
    seg_set_i16(NEWS_LIST_COUNTS + 2, 2);
    news_list_item(1, 0)->story = 5;
    news_list_item(1, 1)->story = 6;
    news_studio_slot(1, 2)->story = 9;
    // A stale id without text, placed beyond the three stories the fill will find.
    txt_news_slot(10)->id = 44;
    txt_cache_fill_news(1);
    EXPECT_EQ(txt_news_slot(0)->id, 5);
    EXPECT_EQ(txt_news_slot(2)->id, 9);
    const u8 *r = resource_bytes(248);
    // A story has no length byte: it runs from its own offset to the next one. Story 9 therefore
    // lies between words 8 and 9.
    u16 a = (u16)(r[2 * 8] | r[2 * 8 + 1] << 8), b = (u16)(r[2 * 9] | r[2 * 9 + 1] << 8);
    // The cached text is read as a C string, so the fill has to store a terminator that the
    // resource itself does not supply between stories.
    EXPECT_EQ(std::string(mem_at<const char>(txt_news_slot(2)->text)), std::string((const char *)r + a, b - a));
    EXPECT_EQ(txt_news_slot(10)->id, 44) << "ids of the remaining slots stay";
    EXPECT_EQ(txt_news_slot(10)->text, 0u);
}

TEST_F(TxtCache, cast_texts_come_from_the_names_resource_or_read_not_set)
{
    u32 block = res_load(NAMES_ENGLISH);
    // The lookup goes through this stored block, so the changes to names below reach txt_cast_text
    // while r serves for the expected name.
    seg_set_u32(TXT_CAST_NAMES, block);
    u8 *names = mem_at<u8>(block);
    const u8 *r = resource_bytes(NAMES_ENGLISH);
    u16 name_at = (u16)(r[4] | r[5] << 8);  // person 154's name: word 2
    EXPECT_EQ(std::string(txt_cast_text(154, 2)), std::string((const char *)r + name_at));
    names[8] = names[9] = 0;              // person 155's name (word 4) is missing
    names[10] = 0xFF;                     // its slogan (word 5) lies past the end
    names[11] = 0xFF;
    const struct {
        // In order: a zero offset, an offset past the end, a person below and one above the range,
        // and a text kind that does not exist.
        i16 p, k;
    } not_set[] = {{155, 2}, {155, 1}, {152, 2}, {193, 2}, {154, 3}};
    for (const auto &c : not_set)
        EXPECT_STREQ(txt_cast_text(c.p, c.k), "<not set>") << c.p << "," << c.k;
    seg_set_u32(TXT_CAST_NAMES, 0);
    EXPECT_STREQ(txt_cast_text(154, 2), "<not set>");
}

TEST_F(TxtCache, a_language_change_rereads_every_cached_title)
{
    txt_cache_fill_films(TXT_CACHE_SINGLE, 12);
    schedule_grid(2)->programme[3] = 1004;
    txt_cache_fill_series(TXT_CACHE_STATISTICS, 0);
    ASSERT_EQ(str(txt_film_title(12)), table_string(FILMS_ENGLISH, 12, 0));
    // Taken after both fills, so the reload must free one block for each one it allocates to match
    // this count.
    u32 used = mem_used_blocks();
    // Setting the language leaves the cached texts as they are; the reload call reads them again
    // for the ids already in the slots.
    seg_set_i16(GAME_LANGUAGE, LANG_GERMAN);
    txt_cache_reload_all();
    EXPECT_EQ(str(txt_film_title(12)), table_string(FILMS_GERMAN, 12, 0));
    EXPECT_EQ(str(txt_series_title(4)), table_string(47, 4, 0));
    EXPECT_EQ(mem_used_blocks(), used) << "the old texts are freed";
    txt_cache_free_films(1);
    txt_cache_free_series(0);
    EXPECT_EQ(txt_film_title(12), nullptr);
    EXPECT_EQ(txt_series_title(4), nullptr);
}

TEST_F(TxtCache, a_string_that_runs_past_its_entry_is_cut_at_the_entry)
{
    u8 *r = resource_bytes(FILMS_ENGLISH);
    u32 at = (u32)(r[2 * 2] | r[2 * 2 + 1] << 8);    // entry 3
    // The start of entry 4 serves as the end of entry 3.
    u32 end = (u32)(r[2 * 3] | r[2 * 3 + 1] << 8);
    r[at] = 0xFF;                                    // the title claims 255 bytes
    install();
    txt_cache_fill_films(TXT_CACHE_SINGLE, 3);
    // The length byte itself is not text: an entry from 100 to 160 would give 59 characters. The
    // cut title uses up the entry, so no description is left.
    EXPECT_EQ(str(txt_film_title(3)).size(), end - at - 1);
    EXPECT_EQ(txt_film_description(3), nullptr);
    txt_cache_fill_films(TXT_CACHE_SINGLE, 250);     // no such entry
    EXPECT_EQ(txt_film_title(250), nullptr);
}

}  // namespace

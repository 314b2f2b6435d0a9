// The programme-text caches: the titles, descriptions, episode and role names of the films,
// series and screenplays a room shows, and the news texts, read from the language's string
// tables into small slot arrays of the image; and the cast names of the production shopping list.
#pragma once
#include "shell/types.h"

constexpr u32 TXT_FILM_CACHE = 0x63C5;     // FilmTextSlot[TXT_FILM_SLOTS]
constexpr u32 TXT_SERIES_CACHE = 0x65AF;   // SeriesTextSlot[TXT_SERIES_SLOTS]
constexpr u32 TXT_SCRIPT_CACHE = 0x6AF5;   // ScriptTextSlot[TXT_SCRIPT_SLOTS]
constexpr u32 TXT_NEWS_CACHE = 0x729A;     // NewsTextSlot[TXT_NEWS_SLOTS]
constexpr u32 TXT_STRTAB_OFFSETS = 0x609B; // u32: offsets table of the string table being read
constexpr u32 TXT_STRTAB_RES = 0x8ED8;     // i16: its resource number
constexpr u32 TXT_NOT_SET = 0x12DC;        // "<not set>"
constexpr u32 TXT_CAST_NAMES = 0x0110;     // u32: the cast-name resource, room slot 4
constexpr int TXT_FILM_SLOTS = 49;
constexpr int TXT_SERIES_SLOTS = 15;
constexpr int TXT_SCRIPT_SLOTS = 10;
constexpr int TXT_NEWS_SLOTS = 24;
constexpr int TXT_SINGLE_SLOTS = 3;        // film and series slots 0..2 hold single items

// Fill kinds.
constexpr i16 TXT_CACHE_SINGLE = 0;
constexpr i16 TXT_CACHE_ARCHIVE = 4;
constexpr i16 TXT_CACHE_STUDIO = 5;
constexpr i16 TXT_CACHE_FILM_AGENCY = 8;
constexpr i16 TXT_CACHE_SCRIPT_AGENCY = 9;
constexpr i16 TXT_CACHE_SHOPPING_LIST = 12;
constexpr i16 TXT_CACHE_PLANNER = 31;
constexpr i16 TXT_CACHE_STATISTICS = 99;
constexpr i16 TXT_CACHE_HOURLY = 100;

// Slots; a slot is free when its id is 0. Every text field holds the handle of its own
// NUL-terminated block, or 0.
struct FilmTextSlot {
    i16 id;
    u32 title;
    u32 description;
} PACKED;
static_assert(sizeof(FilmTextSlot) == 10, "FilmTextSlot");
struct SeriesTextSlot {
    i16 id;              // series number 1..50, not 1000 + n
    u32 title;
    u32 description;
    u32 episode_titles[10];
    u32 episode_descriptions[10];
} PACKED;
static_assert(sizeof(SeriesTextSlot) == 90, "SeriesTextSlot");
struct ScriptTextSlot {
    i16 id;
    u32 description;
    u32 roles[15];
} PACKED;
static_assert(sizeof(ScriptTextSlot) == 66, "ScriptTextSlot");
struct NewsTextSlot {
    i16 id;              // news text number
    u32 text;
} PACKED;
static_assert(sizeof(NewsTextSlot) == 6, "NewsTextSlot");

FilmTextSlot *txt_film_slot(int i);
SeriesTextSlot *txt_series_slot(int i);
ScriptTextSlot *txt_script_slot(int i);
NewsTextSlot *txt_news_slot(int i);

// Opens string table `res` of `count` entries: reads its offsets table into a new block.
void txt_strtab_open(i32 res, i16 count);
// Frees the open table's offsets block.
void txt_strtab_close();
// Reads entry n of the open string table into its k strings, stored as new blocks in the k
// consecutive 4-byte fields (0 for an empty string, and for every string the entry does not hold).
void txt_read_entry_strings(i16 n, void *fields, i16 k);

// Fills by kind (films and series: 0, 4, 5, 8, 9, 12, 31, 99, 100; screenplays: 5, 9, 12) for
// the player or studio `row`; other kinds fill nothing. Fills overwrite slots without freeing.
void txt_cache_fill_films(i16 kind, i16 row);
void txt_cache_fill_series(i16 kind, i16 row);
void txt_cache_fill_scripts(i16 kind, i16 row);
// The texts of player p's news list and news studio slots (and the item being moved).
void txt_cache_fill_news(i16 p);
// News slot `slot` gets text n as a new string, or 0 for an empty or unknown entry.
void txt_cache_put_news(i16 slot, i16 n);

// Frees slots 0..2 (single non-zero) or 3..14/48: id 0 and the texts freed.
void txt_cache_free_films(i16 single);
void txt_cache_free_series(i16 single);
// Frees the texts of every screenplay slot, and of every news slot.
void txt_cache_free_scripts();
void txt_cache_free_news();

// Look-ups: the cached text of an id (slot 0 first, then in order), null when not cached.
const char *txt_film_title(i16 id);
const char *txt_film_description(i16 id);
const char *txt_series_title(i16 id);
const char *txt_series_description(i16 id);
const char *txt_episode_title(i16 id, i16 k);        // k = 0..9
const char *txt_episode_description(i16 id, i16 k);
const char *txt_script_description(i16 id);
const char *txt_script_role(i16 id, i16 k);          // k = 0..14
// Name (k = 2) or slogan (k = 1) of cast person p (153..192) from the cast-name resource in
// room slot 4; "<not set>" for a missing entry or a person outside 153..192.
const char *txt_cast_text(i16 p, i16 k);

// After a language change: re-reads the texts of every filled slot of each cache.
void txt_cache_reload_all();

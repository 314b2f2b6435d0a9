// The game's text tables (resources 199 German, 253 English) and the language-choice table
// (resource 41), built from the readable source texts_table.inc.
#pragma once
#include "rscgen.h"
#include <string>
#include <vector>

constexpr int TEXTS_COUNT = 430;
constexpr int TEXTS_RES_GERMAN = 199;
constexpr int TEXTS_RES_ENGLISH = 253;
constexpr int TEXTS_RES_LANGUAGE_CHOICE = 41;
constexpr int TEXTS_LANGUAGE_CHOICE_SIZE = 40;
constexpr int TEXTS_GERMAN = 0;
constexpr int TEXTS_ENGLISH = 1;
// Entries that are never shown hold this 5-character filler (6 bytes with the NUL).
constexpr const char *TEXTS_FILLER = "-----";

// Door-sign texts for the building's floor table: long sign, then the short notice-board sign.
constexpr int TEXT_SIGN_OFFICE = 1, TEXT_SHORT_OFFICE = 2;         // followed by the owner's name
constexpr int TEXT_SIGN_NEWS = 3, TEXT_SHORT_NEWS = 4;             // rooms 2..4: the channel name
constexpr int TEXT_SIGN_BOSS = 5, TEXT_SHORT_BOSS = 6;
constexpr int TEXT_SIGN_ARCHIVE = 7, TEXT_SHORT_ARCHIVE = 8;
constexpr int TEXT_SIGN_FILM_AGENCY = 9, TEXT_SHORT_FILM_AGENCY = 10;
constexpr int TEXT_SIGN_SCRIPT_AGENCY = 11, TEXT_SHORT_SCRIPT_AGENCY = 12;
constexpr int TEXT_SIGN_ESTATE_AGENT = 13, TEXT_SHORT_ESTATE_AGENT = 14;
constexpr int TEXT_SIGN_AD_AGENCY = 15, TEXT_SHORT_AD_AGENCY = 16;
constexpr int TEXT_SIGN_SUPERMARKET = 17, TEXT_SHORT_SUPERMARKET = 18;
constexpr int TEXT_SIGN_SWEETHEART = 19, TEXT_SHORT_SWEETHEART = 20;
constexpr int TEXT_SIGN_INFO_BOARD = 96, TEXT_SIGN_PORTER = 136;
constexpr int TEXT_SIGN_FREE_STUDIO = 137, TEXT_SHORT_FREE_STUDIO = 138;
constexpr int TEXT_SIGN_STUDIO = 139, TEXT_SHORT_STUDIO = 140;
// Nine tenant names, each its own short sign; the two faction seats are the last two of
// TEXT_SIGN_FACTIONS.
constexpr int TEXT_SIGN_TENANTS[9] = {119, 120, 121, 122, 123, 124, 125, 126, 127};
constexpr int TEXT_SIGN_FACTIONS[2] = {124, 125};

// One text of the source: its number and its wording in both languages (UTF-8).
struct TextSource {
    int number;
    const char *english;
    const char *german;
};

// The source entries in the order written, one per text number.
const std::vector<TextSource> &texts_source();
// The wording of text n (0..429) in the language (TEXTS_GERMAN / TEXTS_ENGLISH); null if absent.
const char *texts_wording(int n, int language);
// Converts UTF-8 to code page 437; returns 0, or -1 at a character it cannot map (out unusable).
int texts_to_cp437(const std::string &utf8, std::string &out);
// Converts code page 437 bytes back to UTF-8; returns 0, or -1 at a byte outside the known set.
int texts_from_cp437(const std::string &cp437, std::string &out);
// Builds the text table of a language: 430 NUL-terminated CP437 strings. Returns 0, or -1 with
// the reason in err (a missing or repeated number, an unmappable character).
int texts_build_table(int language, std::vector<u8> &out, std::string &err);
// The 40-byte language-choice table: two 20-byte rows {key code, NUL-terminated label}.
std::vector<u8> texts_language_choice();

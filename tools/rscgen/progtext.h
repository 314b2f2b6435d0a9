// Programme texts of the stand-in data: film, series and screenplay string tables, the cast
// names and the advertising-contract texts, in German (language 0) and English (1).
#pragma once
#include "rscgen.h"
#include <string>
#include <vector>

constexpr int PROG_FILMS = 200;
constexpr int PROG_SERIES = 50;
constexpr int PROG_SCRIPTS = 50;
constexpr int PROG_CONTRACTS = 50;
constexpr int PROG_FILM_STRINGS = 2;      // title, description
constexpr int PROG_SERIES_STRINGS = 22;   // title, description, 10 episode titles, 10 descriptions
constexpr int PROG_SCRIPT_STRINGS = 16;   // description, 15 role names
constexpr int PROG_CAST_FIRST = 153;
constexpr int PROG_CAST_PERSONS = 40;     // persons 153..192, a name and a slogan each
constexpr int PROG_AD_HEADER_BYTES = 102; // u16 length[51]

// Cast names: u16 offsets[80] (0 = missing), then the non-empty strings NUL-terminated.
std::vector<u8> progtext_encode_cast(const std::vector<std::string> &strings);
// Advert texts: u16 length[51] and the advertisers of contracts 1..50, then the same for products.
std::vector<u8> progtext_encode_ad_texts(const std::vector<std::string> &advertisers,
                                         const std::vector<std::string> &products);

std::vector<u8> progtext_films_resource(int language);     // 207 / 252
std::vector<u8> progtext_series_resource(int language);    // 47 / 251
std::vector<u8> progtext_scripts_resource(int language);   // 45 / 250
std::vector<u8> progtext_cast_resource();                  // 42 and 246
std::vector<u8> progtext_ad_texts_resource(int language);  // 46 / 249

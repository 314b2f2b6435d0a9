// News content of the stand-in data: the story chains with their follow-up records, the events
// that start them, the word lists and their texts, in German and English.
#pragma once
#include "rscgen.h"
#include <string>
#include <vector>

constexpr int NEWS_STORIES = 400;
constexpr int NEWS_EVENTS = 50;
constexpr int NEWS_WORD_LISTS = 50;
constexpr int NEWS_WORDS = 10;
constexpr int NEWS_FOLLOW_UP_BYTES = 10;
constexpr int NEWS_WORD_LIST_BYTES = 56;
constexpr int NEWS_EVENT_BYTES = 14;
constexpr int NEWS_WORD_HEADER_BYTES = 1122;   // 51 x 11 u16 lengths
constexpr i16 NEWS_CHAIN_END = 9999;

// Resource 48, the 50 news events (714 bytes); the new-game state holds the same bytes.
std::vector<u8> news_events_resource();

// Resource 205, the follow-up records of stories 0..400 (4,010 bytes).
std::vector<u8> news_follow_ups_resource();
// Resource 206, the word lists 0..50 (2,856 bytes): values set, every text address 0.
std::vector<u8> news_word_lists_resource();
// Resource 49 (language 0, German) or 248 (1, English): u16 offsets[401], then the stories.
std::vector<u8> news_texts_resource(int language);
// Resource 44 (German) or 247 (English): the 1,122-byte length header, then the word texts.
std::vector<u8> news_words_resource(int language);

// Encodes `stories` (entry 1..400 at index n - 1, empty = none) as a news text resource.
std::vector<u8> news_encode_texts(const std::vector<std::string> &stories);
// Encodes the words of lists 1..50 (words[i - 1][k - 1], empty = none) as a news word resource.
std::vector<u8> news_encode_words(const std::vector<std::vector<std::string>> &words);

// UTF-8 source text as code page 437; a text with a character outside it becomes the single
// byte 0x7F, which no font glyph covers, so the data check reports it.
std::string news_cp437(const char *utf8);

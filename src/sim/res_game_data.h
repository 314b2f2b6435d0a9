// The game-data loader: the static record tables (films, series, screenplays, contracts, the
// news chains, word lists and events) from their resources, the fix-ups after loading, and the
// record-text heap that holds the contract texts and news words of the current language.
#pragma once
#include "shell/types.h"

constexpr u32 RES_TEXT_HEAP = 0x8AA8;      // u32: block of every record text, 0 before the first load
constexpr u32 RES_TEXT_BLOCK = 0x8F90;     // u32: the text resource being split
constexpr u32 RES_TEXT_READ_POS = 0x11E2;  // u16: read offset in that block
constexpr u32 RES_TEXT_HEAP_POS = 0x11E4;  // u16: write offset in the heap

// The record resources.
constexpr i32 RES_FILMS = 201;
constexpr i32 RES_SERIES = 202;
constexpr i32 RES_SCRIPTS = 203;
constexpr i32 RES_AD_CONTRACTS = 204;
constexpr i32 RES_NEWS_CHAINS = 205;
constexpr i32 RES_NEWS_WORD_LISTS = 206;
constexpr i32 RES_NEWS_EVENTS = 48;

constexpr u32 RES_AD_TEXT_TABLE_BYTES = 102;      // u16 length[51]
constexpr u32 RES_NEWS_WORD_HEADER_BYTES = 1122;  // 51 x 11 u16 lengths
constexpr u32 NEWS_WORD_FIELDS = 0x5577;          // word k (0..9) of list i at + 56i + 4k

// Reads the seven record tables into their places (the three arrays must be allocated), mends
// genre-8 films of length 0, builds the record-text heap and copies the single-film screenplays'
// first episode; the clock is suspended while the files are read. Returns 0, or the number of a
// record resource shorter than its table, in which case nothing is read.
i32 res_load_game_data();
// Builds a new record-text heap for the current language and points the contract texts and news
// words into it. The previous heap is kept: texts of it may still be referred to.
void res_load_record_texts();
// Copies `length` bytes of the text block at the read offset into the heap at the write offset
// and stores the copy's handle in the 4-byte `field`; both offsets advance (the heap by one more
// for the NUL). A text is cut to what remains of the block and the heap.
void res_take_text(u16 length, void *field);
// Copies episode 0 over episodes 1..9 of every own-production screenplay that makes one film.
void script_copy_first_episode();

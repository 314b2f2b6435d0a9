// The text table: every game text by its number in the current language (German or English).
// The start-up choice of the language and the switch while the game runs are the game's
// (game/game_language.h).
#pragma once
#include "shell/types.h"

constexpr u32 GAME_LANGUAGE = 0x055C;    // i16: LANG_GERMAN, LANG_ENGLISH, -1 while not chosen
constexpr u32 TXT_TABLE = 0x8370;        // u32[TXT_COUNT]: handle of text n in entry n
constexpr u32 TXT_TABLE_BLOCK = 0x8B8E;  // u32: block of the loaded table, 0 before the first
constexpr int TXT_COUNT = 430;
constexpr u32 TXT_COPY_SIZE = 500;

constexpr i16 LANG_GERMAN = 0;
constexpr i16 LANG_ENGLISH = 1;

// Kinds of a language's resources, the columns of TXT_LANGUAGE_RESOURCES.
constexpr i16 RES_LANG_TEXTS = 0;
constexpr i16 RES_LANG_NAMES = 1;
constexpr i16 RES_LANG_FILMS = 2;
constexpr i16 RES_LANG_SERIES = 3;
constexpr i16 RES_LANG_SCRIPTS = 4;
constexpr i16 RES_LANG_AD_TEXTS = 5;
constexpr i16 RES_LANG_NEWS = 6;
constexpr i16 RES_LANG_NEWS_WORDS = 7;

constexpr i32 RES_LANGUAGE_CHOICE = 41;  // two 20-byte rows {i8 key code, label}
constexpr u32 LANGUAGE_CHOICE_SIZE = 40;
constexpr u32 LANGUAGE_CHOICE_ROW = 20;

// The resource number of the given kind in the current language.
i32 txt_language_resource(i16 kind);
// Loads the current language's table into a new block and points the table at its 430 texts.
// The previous block stays: texts of it may still be referred to.
void txt_load_table();
// Handle of text n (0..429), 0 outside the table.
u32 txt_entry(i16 n);
// Text n as a host pointer, null when there is none.
const char *txt_text(i16 n);
// A new zeroed TXT_COPY_SIZE-byte block holding text n (cut to fit); the caller frees it.
char *txt_copy(i16 n);

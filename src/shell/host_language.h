// The game's language as the shell sees it: the user's UI language for the first start, the
// language the menu bar shows, and the menu's one-shot request to switch (0 German, 1 English).
#pragma once
#include "shell/types.h"

// 1 when the user's UI language is German: the first non-empty of LANGUAGE (its first item),
// LC_ALL, LC_MESSAGES, LANG; else 0.
i32 host_ui_language_is_german();
// The same rule on given values (any may be null).
i32 host_ui_language_is_german_from(const char *language, const char *lc_all,
                                    const char *lc_messages, const char *lang);

// Stores the language the menu bar shows (-1 until the game sets one).
void host_set_language(i32 language);
// The language the menu bar shows, -1 when unset.
i32 host_menu_language();

// Raises the request to switch to the language (the menu's items and F10).
void host_request_language(i32 language);
// The requested language (0/1), -1 when none; clears it.
i32 host_take_language_request();

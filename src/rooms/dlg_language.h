// The start-up language box: the two labels of the language-choice table in a framed box drawn
// straight onto the screen over a saved copy of it.
#pragma once
#include "shell/types.h"

constexpr u32 DLG_LANGUAGE_SAVED = 0x8FE4;  // u32: the saved 160x40 screen area at (80, 80)

// Mode 0 saves the screen area and shows the box with the labels of the two 20-byte rows
// {key code, label} of `rows`; mode 1 puts the saved area back and frees it.
void dlg_language_choice(i16 mode, const u8 *rows);

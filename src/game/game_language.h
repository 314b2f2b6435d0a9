// The game's language: the start-up choice and the switch while the game runs.
#pragma once
#include "shell/types.h"

// The start-up language: the command line's, the choice screen, the settings, the UI language.
void game_choose_language();
// Applies a language change the menu bar requested, if any (once per pass of the main loop):
// reloads the text table, re-points every text address stored in the image, reloads the record
// texts and caches and rebuilds the room shown.
void game_apply_language_request();

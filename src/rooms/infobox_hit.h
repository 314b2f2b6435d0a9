// What the two halves of the hover test share: the card's place, the plain-text cards and the
// rooms' rules.
#pragma once
#include "shell/types.h"

// Sets the card's top-left cell and, where non-zero, its width and height; returns the code.
i16 infobox_place(i16 code, i16 x, i16 y, i16 width, i16 height);
// 1 when a plain-text card of this code must be formatted anew: the code changed or a refresh
// was asked for.
int infobox_text_due(i16 code);
// A plain-text card: its text (owned) in slot 0, its layout string in slot 7.
void infobox_text_card(const char *layout, char *text);
// The code under the hit point by the rules of the current room and sub-state, 0 for none.
i16 infobox_room_code();

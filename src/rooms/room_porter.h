// The porter (room 64): a click hears the day's building news, the next one ends the talk.
#pragma once
#include "shell/types.h"

constexpr i16 PORTER_BAILIFF_EVENT = 3;     // the event kind of the bailiff's visit
constexpr i16 PORTER_FILM_AGENCY = 8;       // the bailiff's target when it is the film agency

// The text number of the porter's greeting for the day's event and its player or target.
i16 room_porter_text(i16 event_kind, i16 target);
// The porter's click handler.
void room_porter_click();

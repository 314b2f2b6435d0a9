// The archive's screens and titles that other rooms show.
#pragma once
#include "shell/types.h"

// The shelf list popup of shelf game_vars[2] of the player at cells (x, y): mode 0 opens, 1 closes.
void archive_draw_shelf_popup(i16 x, i16 y, i16 mode, i16 player);
// New text with the title of programme n (a film, or a series as 1000 + n); the caller frees it.
char *archive_film_title(i16 n);
// New text with the title of place k of shelf g of the player; the caller frees it.
char *archive_series_title(i16 g, i16 k, i16 player);

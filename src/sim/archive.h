// The players' archives: buying into shelves or the human's bag, the bag, the checks before a
// shelf item may leave, and the archive's screens and titles that other rooms show.
#pragma once
#include "shell/types.h"

constexpr i16 TEXT_SHELF_EMPTY = 92;

// Gives a programme (a film, or 1000 + a series) to player p for the price: onto its shelf, else
// into the human's bag, else it is lost to the buyer (owner 0). The price is paid in every case.
void archive_buy(i16 item, i16 p, i32 price);
// Moves the bag's items onto the human's shelves where they fit.
void archive_unpack_bag();
// Takes place k off player p's shelf g; the later places move up. The item keeps its owner and
// market state (it is being carried, not sold).
void archive_shelf_remove(i16 p, i16 g, i16 k);
// Removes bag entry k (0-based); the later ones move up.
void archive_bag_remove(i16 k);
// 1 when the human may sell or move place k of its shelf g; 0 after a warning.
i16 archive_may_remove(i16 k, i16 g);
// -1 when the item stands on player p's shelf g, else 0.
i16 archive_contains(i16 p, i16 g, i16 item);

// The archive room's shelf: the name of shelf game_vars[2] and a marker per filled place.
void archive_draw_genre_screen(i16 player);
// The shelf list popup of shelf game_vars[2] of the player at cells (x, y): mode 0 opens, 1 closes.
void archive_draw_shelf_popup(i16 x, i16 y, i16 mode, i16 player);
// The information popup of series game_vars[7]: 0 opens, 1 closes.
void archive_draw_series_info(i16 mode);
// New text with the title of programme n (a film, or a series as 1000 + n); the caller frees it.
char *archive_film_title(i16 n);
// New text with the title of place k of shelf g of the player; the caller frees it.
char *archive_series_title(i16 g, i16 k, i16 player);

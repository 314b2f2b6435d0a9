// Stands in for the title screen's distribution of the new game's stock: each player p gets the
// films of nobody among 1..90 whose number leaves remainder p - 1 by 3, as many per genre shelf
// as fit; live films stay unowned.
#pragma once
#include "sim/records.h"

inline void day_stock_give_films()
{
    for (int f = 1; f <= 90; ++f) {
        FilmRecord *r = film_record(f);
        int p = 1 + f % 3;
        LibraryShelves *lib = library_shelves(p);
        if (r->owner != 0 || r->genre < 1 || r->genre > 10 || r->genre == GENRE_LIVE ||
            lib->count[r->genre] >= SHELF_SLOTS)
            continue;
        r->owner = (u8)p;
        lib->items[r->genre][lib->count[r->genre]++] = (i16)f;
    }
}

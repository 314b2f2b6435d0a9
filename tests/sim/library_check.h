// The ownership invariant of the markets: each owned programme stands exactly once on its owner's
// shelves or in the human's bag, and no offer or auction entry holds a programme someone keeps.
#pragma once
#include "sim/records.h"

#include <gtest/gtest.h>

// Counts where each programme stands, then compares the counts with the owner byte in its record.
// Films and series share one table, so shelves, bag, offers and auction entries can all be looked
// up by the same item number. The counting loops must finish before the comparisons start. A
// failed ASSERT ends only this helper, not the test that called it.
inline u8 library_owner_of(i16 item)
{
    return programme_is_series(item) ? series_record(item - PROGRAMME_SERIES_BASE)->owner
                                     : film_record(item)->owner;
}

// Where every programme stands: on whose shelves and how often, and in the bag.
inline void library_check_ownership(const char *when, int day)
{
    // Films use their own number as index, series follow from FILM_COUNT + 1; index 0 stays
    // unused.
    int shelved[FILM_COUNT + SERIES_COUNT + 1][PLAYER_COUNT + 1] = {};
    int bagged[FILM_COUNT + SERIES_COUNT + 1] = {};
    auto index = [](i16 item) { return programme_is_series(item) ? FILM_COUNT + item - PROGRAMME_SERIES_BASE : item; };
    for (int p = 1; p <= PLAYER_COUNT; ++p) {
        const LibraryShelves *lib = library_shelves(p);
        for (int g = 1; g <= SHELF_SERIES; ++g) {
            ASSERT_LE(lib->count[g], SHELF_SLOTS) << when << day;
            for (int k = 0; k < SHELF_SLOTS; ++k) {
                i16 v = lib->items[g][k];
                // Slots past the count must be zero, so a removal has to close the gap and clear
                // the tail.
                if (k >= lib->count[g]) {
                    EXPECT_EQ(v, 0) << when << day << " p" << p << " g" << g;
                    continue;
                }
                // The series shelf stores bare series numbers; the base turns them into item
                // numbers.
                i16 item = g == SHELF_SERIES ? (i16)(PROGRAMME_SERIES_BASE + v) : v;
                ASSERT_TRUE(programme_exists(item)) << when << day;
                if (g != SHELF_SERIES) {
                    EXPECT_EQ(film_record(item)->genre, g);
                }
                ++shelved[index(item)][p];
            }
        }
    }
    for (int i = 0; i < seg_i16(BAG_COUNT); ++i)
        ++bagged[index(seg_i16(BAG_ITEMS + 2u * (u32)i))];
    // The range runs across the gap between films and series, where index() would be meaningless,
    // so existence is tested first.
    for (i16 item = 1; item <= PROGRAMME_SERIES_BASE + SERIES_COUNT; ++item) {
        if (!programme_exists(item))
            continue;
        int i = index(item);
        u8 o = library_owner_of(item);
        for (int p = 1; p <= PLAYER_COUNT; ++p) {
            // For the human's programme, shelf 1 with bag 0 passes and so does shelf 0 with bag 1.
            // Both or neither fails, and a rival's programme in the bag fails too.
            int want = p == o ? 1 - bagged[i] : 0;
            EXPECT_EQ(shelved[i][p], want) << when << day << " item " << item << " p" << p;
        }
        EXPECT_EQ(bagged[i], o == 1 ? 1 - shelved[i][1] : 0) << when << day << " item " << item;
    }
    for (int k = 1; k <= MARKET_SLOTS; ++k) {
        const FilmOffer *o = film_offer(k);
        if (o->programme != 0 && o->mark >= 0) {
            EXPECT_EQ(shelved[index(o->programme)][0] + bagged[index(o->programme)], 0);
            for (int p = 1; p <= PLAYER_COUNT; ++p)
                EXPECT_EQ(shelved[index(o->programme)][p], 0) << when << day << " offer " << k;
        }
        const AuctionEntry *e = auction_entry(k);
        if (e->programme != 0) {
            // An owner of 0 fails here as well: a programme up for auction needs an owner value
            // above the players.
            EXPECT_GT(library_owner_of(e->programme), PLAYER_COUNT) << when << day << " entry " << k << " item " << e->programme << " mark " << (int)e->owner_mark << " idle " << (int)e->idle_days << " bidder " << (int)e->bidder;
            EXPECT_EQ(bagged[index(e->programme)], 0);
            for (int p = 1; p <= PLAYER_COUNT; ++p)
                EXPECT_EQ(shelved[index(e->programme)][p], 0) << when << day << " entry " << k;
        }
    }
}

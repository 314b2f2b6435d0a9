// The new game's stock: a series of 18..20 and three cultural films for every player, the
// human's first evening planned from it, and data too thin to deal everything.
#include "day_fixture.h"

#include "sim/event.h"

namespace {

class Stock : public DayState {
protected:
    // n cultural films on the market from film 40 on, of the lengths given in turn.
    void cultural_films(int n, std::initializer_list<u8> lengths = {1, 2})
    {
        auto l = lengths.begin();
        for (int i = 0; i < n; ++i, ++l) {
            if (l == lengths.end())
                l = lengths.begin();
            FilmRecord *r = film(40 + i, GENRE_CULTURAL, 50, *l);
            r->market_flags = FILM_ON_MARKET;
        }
    }
    void stock_series(u8 length = 1)
    {
        for (int n = 18; n <= 20; ++n)
            series_record(n)->length = length;
    }
    int films_of(int p)
    {
        int k = 0;
        for (int f = 1; f <= FILM_COUNT; ++f)
            k += film_record(f)->owner == p;
        return k;
    }
    int series_of(int p)
    {
        int k = 0;
        for (int n = 1; n <= SERIES_COUNT; ++n)
            k += series_record(n)->owner == p;
        return k;
    }
};

TEST_F(Stock, every_player_gets_a_series_and_three_cultural_films_and_the_evening_is_planned)
{
    cultural_films(12);
    stock_series();
    film(5, GENRE_CULTURAL, 50, 1);                     // not on the market
    film(6, 2, 50, 1)->market_flags = FILM_ON_MARKET;   // not cultural
    newgame_distribute_stock();
    for (int p = 1; p <= 3; ++p) {
        EXPECT_EQ(films_of(p), 3) << p;
        EXPECT_EQ(series_of(p), 1) << p;
        int n = library_shelves(p)->items[SHELF_SERIES][0];
        EXPECT_GE(n, 18) << p;
        EXPECT_LE(n, 20) << p;
        EXPECT_EQ(library_shelves(p)->count[GENRE_CULTURAL], 3) << p;
    }
    EXPECT_EQ(film_record(5)->owner, 0);
    EXPECT_EQ(film_record(6)->owner, 0);
    const ScheduleGrid *g = schedule_grid(1);
    for (int s = 1; s <= 7; ++s) {
        i16 v = g->programme[s];
        EXPECT_NE(v, 0) << "slot " << s;
        if (programme_is_film(v)) {
            EXPECT_EQ(film_record(v)->owner, 1);
            EXPECT_TRUE(film_record(v)->status_flags & FILM_SCHEDULED);
        } else if (programme_is_series(v)) {
            EXPECT_EQ(series_record(v - PROGRAMME_SERIES_BASE)->owner, 1);
            EXPECT_GE(series_record(v - PROGRAMME_SERIES_BASE)->next_episode, 1);
        }
    }
    EXPECT_EQ(g->programme[8], 0) << "tomorrow stays empty";
    for (int p = 2; p <= 3; ++p)
        EXPECT_EQ(schedule_grid(p)->programme[1], 0) << "rivals plan their own";
}

TEST_F(Stock, thin_data_deals_what_there_is_and_still_ends)
{
    struct Case {
        const char *name;
        int films;
        int free_series;       // of 18..20 (the others owned by player 3 already)
        u8 length;             // of the films and series
        int films_per_player[4];
        int series_per_player[4];
        int evening_slots;     // the human's slots filled
    } cases[] = {
        {"no stock at all", 0, 0, 1, {0, 0, 0, 0}, {0, 0, 0, 3}, 0},
        {"four films, one series", 4, 1, 1, {0, 3, 1, 0}, {0, 1, 0, 2}, 7},
        {"films too long for the evening", 5, 0, 8, {0, 3, 2, 0}, {0, 0, 0, 3}, 0},
        {"one three-hour film only", 1, 0, 3, {0, 1, 0, 0}, {0, 0, 0, 3}, 3},
    };
    for (const Case &c : cases) {
        SetUp();
        cultural_films(c.films, {c.length});
        stock_series(c.length);
        for (int n = 18 + c.free_series; n <= 20; ++n)
            series_record(n)->owner = 3;
        newgame_distribute_stock();
        for (int p = 1; p <= 3; ++p) {
            EXPECT_EQ(films_of(p), c.films_per_player[p]) << c.name << " player " << p;
            EXPECT_EQ(series_of(p), c.series_per_player[p]) << c.name << " player " << p;
        }
        int filled = 0;
        for (int s = 1; s <= 7; ++s)
            filled += schedule_grid(1)->programme[s] != 0;
        EXPECT_EQ(filled, c.evening_slots) << c.name;
    }
}

TEST_F(Stock, only_cultural_films_on_the_market_are_dealt)
{
    // Plenty of cultural films, none of them on the market, and as many on the market of
    // another genre: nobody gets a film, and the evening has only the series to show.
    for (int i = 0; i < 12; ++i) {
        film(40 + i, GENRE_CULTURAL, 50, 1);
        film(60 + i, 2, 50, 1)->market_flags = FILM_ON_MARKET;
    }
    stock_series();
    newgame_distribute_stock();
    for (int p = 1; p <= 3; ++p) {
        EXPECT_EQ(films_of(p), 0) << p;
        EXPECT_EQ(series_of(p), 1) << p;
    }
    for (int s = 1; s <= 7; ++s)
        EXPECT_TRUE(programme_is_series(schedule_grid(1)->programme[s])) << "slot " << s;
}

}  // namespace

// Rules of the day's event pinned step by step: the fuse's exact timing in every state that runs
// it, the start hour by kind, what choosing an event resets and tells the news, the bailiff's
// letter in an office, a bombed studio's booking, and the random film's reach over a shelf.
#include "event_fixture.h"
#include "message_log.h"

#include "sim/records.h"

#include <set>

namespace {

// Each test writes the world it needs, calls one event rule and reads back the game variables,
// floor records, news or messages that the call leaves. The fuse, start and consequence tests set
// the event kind and marker or state word by hand instead of walking the actor there, so every
// count begins at a known value. Loops over cases call SetUp() again because the rules change
// shared memory. A draw is prepared right before the call that uses it, since preparing it moves
// the timer.
class EventRules : public EventWorld {};

TEST_F(EventRules, the_fuse_explodes_on_its_hundredth_count_and_the_repair_ends_at_1050)
{
    // A faction that is merely available (state 1) still runs its bomb's fuse; state 0 runs
    // nothing at all.
    EventWorld::Door seat = find_door(19, 0);
    ASSERT_GT(seat.floor, 0);
    game_var_set(GAME_VAR_EVENT_KIND, EVENT_FACTION_A);
    game_var_set(GAME_VAR_FACTION_A, 0);
    // A nonzero marker is a burning fuse. Starting it at 1 shows that state 0 stops even a fuse
    // already lit, not just a new one.
    game_var_set(GAME_VAR_EVENT_MARKER, 1);
    event_step_actor();
    EXPECT_EQ(game_var(GAME_VAR_EVENT_MARKER), 1) << "state 0: not even the fuse";

    game_var_set(GAME_VAR_FACTION_A, 1);
    game_var_set(GAME_VAR_MARKER_FLOOR, seat.floor);
    game_var_set(GAME_VAR_MARKER_OBJECT, seat.slot);
    game_var_set(GAME_VAR_EVENT_ROOM, 1);
    // The loop makes 98 calls, so the marker goes from 1 to 99. The next call is the hundredth
    // count, and it shows as 1000, never as 100.
    for (int n = 1; n < 99; ++n)
        event_step_actor();
    EXPECT_EQ(game_var(GAME_VAR_EVENT_MARKER), 99);
    EXPECT_EQ(game_var(GAME_VAR_EVENT_ROOM), 1);
    EXPECT_EQ(floor_record(seat.floor)->room[seat.slot], 19) << "not yet exploded";
    event_step_actor();
    EXPECT_EQ(game_var(GAME_VAR_EVENT_MARKER), 1000);
    EXPECT_EQ(game_var(GAME_VAR_EVENT_ROOM), 2);
    EXPECT_EQ(floor_record(seat.floor)->room[seat.slot], ROOM_FREE_STUDIO);
    // Phase 2 lasts fifty counts: 49 calls lead from 1000 to 1049, and the fiftieth writes 0 and
    // phase 3 where 1050 would have stood.
    for (int n = 0; n < 49; ++n)
        event_step_actor();
    EXPECT_EQ(game_var(GAME_VAR_EVENT_MARKER), 1049);
    EXPECT_EQ(game_var(GAME_VAR_EVENT_ROOM), 2);
    event_step_actor();
    EXPECT_EQ(game_var(GAME_VAR_EVENT_MARKER), 0);
    EXPECT_EQ(game_var(GAME_VAR_EVENT_ROOM), 3);
    event_step_actor();
    EXPECT_EQ(game_var(GAME_VAR_EVENT_MARKER), 0) << "an ended fuse stays off";
}

TEST_F(EventRules, only_from_23_00_or_for_the_watchdog_the_actor_starts_without_a_draw)
{
    struct Case {
        i16 hour;
        i16 kind;
        bool lucky;    // the draw of one in 162000 / speed comes up
        bool starts;
    } cases[] = {
        {22, EVENT_BAILIFF, false, false}, {22, EVENT_BAILIFF, true, true},
        {23, EVENT_BAILIFF, false, true},  {22, EVENT_WATCHDOG, false, true},
        {18, EVENT_WATCHDOG, false, true}, {17, EVENT_WATCHDOG, true, false},
    };
    for (const Case &c : cases) {
        SetUp();
        seg_set_i16(GAME_HOUR, c.hour);
        game_var_set(GAME_VAR_EVENT_KIND, c.kind);
        game_var_set(GAME_VAR_WATCHDOG_PLAYER, 2);
        // State 2 is an actor chosen and waiting, 3 one under way. The word belongs to the kind,
        // so setting the wrong one would leave the actor idle in every case.
        game_var_set(c.kind == EVENT_WATCHDOG ? GAME_VAR_WATCHDOG : GAME_VAR_BAILIFF, 2);
        stand(EVENT_FIGURE, 1, 72, FIGURE_NO_DOOR);
        // The fixture's speed of 30 makes the range 162000 / 30 = 5400. Only a 1 starts the actor,
        // so 2 serves as the miss.
        draw_next(162000 / 30, 1, c.lucky ? 1 : 2);
        event_step_actor();
        EXPECT_EQ(state(), c.starts ? 3 : 2) << c.hour << " kind " << c.kind;
        if (!c.starts)
            continue;
        // The start sends it to the lift with the door found on the board.
        EventWorld::Door want = find_door(c.kind == EVENT_WATCHDOG ? ROOM_ARCHIVE : ROOM_OFFICE, 2);
        const FigureRecord *a = actor();
        EXPECT_EQ(a->target_floor, want.floor) << c.hour;
        EXPECT_EQ(a->target_x, FIGURE_LIFT_X);
        EXPECT_EQ(a->substate, 0);
        EXPECT_EQ(a->walk_state, FIGURE_ON_WAY);
    }
}

TEST_F(EventRules, a_chosen_event_forgets_yesterdays_room_and_a_faction_threat_is_news)
{
    for (i16 draw : {7, 8}) {
        SetUp();
        seg_set_i16(NEWS_DAY_LOG_COUNT, 0);
        game_var_set(GAME_VAR_MARKER_FLOOR, 9);
        game_var_set(GAME_VAR_MARKER_OBJECT, 2);
        // The draw decides only because the fixture has day 3 and no debt; days 1 and 2 and a
        // debtor are settled without it.
        draw_next(9, 1, draw);
        event_choose_daily();
        // Draw 7 gives kind 1 and draw 8 kind 2, the order in which the fixture's state() looks up
        // the two faction words.
        i16 kind = (i16)(draw - 6);
        EXPECT_EQ(game_var(GAME_VAR_EVENT_KIND), kind);
        EXPECT_EQ(game_var(GAME_VAR_MARKER_FLOOR), 0);
        EXPECT_EQ(game_var(GAME_VAR_MARKER_OBJECT), 0);
        ASSERT_EQ(seg_i16(NEWS_DAY_LOG_COUNT), 1) << draw;
        const NewsItem *n = news_day_log_item(0);
        EXPECT_EQ(n->story, 166);
        EXPECT_EQ(n->words[0][0], 16);
        EXPECT_EQ(n->words[0][1], kind);
    }
    // The watchdog and the bailiff are not news.
    for (i16 draw : {3, 9}) {
        SetUp();
        seg_set_i16(NEWS_DAY_LOG_COUNT, 0);
        draw_next(9, 1, draw);
        event_choose_daily();
        EXPECT_EQ(seg_i16(NEWS_DAY_LOG_COUNT), 0) << draw;
    }
}

TEST_F(EventRules, the_bailiff_in_an_office_takes_a_film_and_a_bomb_ends_a_studios_booking)
{
    constexpr i16 F = 6, K = 0;
    // The marker must name the same door as the rebuilt room, because the consequences are applied
    // at the marker.
    auto event_at = [&](u8 room, u8 owner, u8 rent, i16 kind) {
        FloorRecord *r = floor_record(F);
        r->room[K] = room;
        r->owner[K] = owner;
        r->rent_index[K] = rent;
        game_var_set(GAME_VAR_MARKER_FLOOR, F);
        game_var_set(GAME_VAR_MARKER_OBJECT, K);
        game_var_set(GAME_VAR_EVENT_KIND, kind);
    };
    seg_set_i16(GAME_HOUR, 20);
    event_at(ROOM_OFFICE, 1, 0, EVENT_BAILIFF);
    FilmRecord *f = film_record(30);
    f->genre = 2;
    f->length = 1;
    f->owner = 1;
    f->price = 80000;
    // Ownership is held twice, in the film's record and on the owner's shelf with its count, so
    // the setup has to fill both.
    library_shelves(1)->items[2][0] = 30;
    library_shelves(1)->count[2] = 1;
    event_apply_consequences();
    EXPECT_EQ(film_record(30)->owner, 0);
    EXPECT_TRUE(message_logged(312)) << "the bailiff's letter, not the bomb's";
    EXPECT_FALSE(message_logged(308));

    // A bomb in the human's studio: the screenplay's shopping list goes with the booking.
    SetUp();
    event_at(ROOM_STUDIO, 1, 4, EVENT_FACTION_B);
    studio_record(4)->renter = 1;
    studio_record(4)->script = 9;
    studio_record(4)->lists = 2;
    shopping_list(1, 0)->script = 9;
    shopping_list(1, 1)->script = 5;
    seg_set_i16(SHOPPING_LIST_COUNTS + 2, 2);
    event_apply_consequences();
    EXPECT_EQ(seg_i16(SHOPPING_LIST_COUNTS + 2), 1);
    // Only the entry for script 9, the one booked in the studio, goes. The entry for script 5
    // moves up from place 1 to 0, leaving no gap, and the count drops from 2 to 1.
    EXPECT_EQ(shopping_list(1, 0)->script, 5);
    EXPECT_EQ(studio_record(4)->lists, 0);
    EXPECT_EQ(studio_record(4)->renter, 255);
}

TEST_F(EventRules, a_random_film_comes_from_any_place_of_a_full_shelf)
{
    LibraryShelves *lib = library_shelves(2);
    for (int k = 0; k < SHELF_SLOTS; ++k)
        lib->items[3][k] = (i16)(60 + k);
    lib->count[3] = SHELF_SLOTS;
    std::set<i16> drawn;
    // Forgetting the generator's state makes each draw depend on its tick alone, so 2000 ticks
    // sample the whole range. Comparing sets fails both for a place that is never drawn and for a
    // number from outside the shelf.
    for (u16 t = 0; t < 2000; ++t) {
        timer_set(t);
        rand_forget_state();
        // The genre argument counts from 1 and the shelf rows from 0, so genre 4 reads items[3].
        drawn.insert(library_random_film(2, 4));
    }
    EXPECT_EQ(drawn, (std::set<i16>{60, 61, 62, 63})) << "every place of a full shelf";
}

}  // namespace

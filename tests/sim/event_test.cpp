// The day's building event on the generated world's building: which visitor the day brings, the
// actor's walk with its waits and the bomb's phases, the notice board it reads, and the start rule.
#include "event_fixture.h"

#include "game/building_figures.h"
#include "sim/broadcast.h"
#include "sim/schedule.h"

namespace {

// Plays the event as the game does: event_choose_daily() picks the visitor, then repeated steps
// move its figure and its state word. The word reads 2 when chosen, 3 on the way, 1000 or more
// while waiting at an occupied room, 4 once inside and 34 when the deed is done; the watchdog's
// rests at 1 until a broadcast raises it to 2. The fuse counts in the same steps, so a bomb's
// phases go on while the actor walks home. The fixture's 23:00 lets a chosen actor start without a
// draw.
class Event : public EventWorld {};

TEST_F(Event, the_day_chooses_its_visitor_by_debt_day_and_draw)
{
    // Debt is looked at first: money below -100000 points the target at player 1 even on day 1,
    // and even when the bailiff is gone and nobody comes. Otherwise days 1 and 2 arm the watchdog
    // without a draw, and from day 3 the draw of nine decides.
    struct Case {
        const char *name;
        i16 day;
        i32 money;
        i16 draw;              // rand_range(9, 1), 0 when not drawn
        i16 faction_a, bailiff;
        i16 kind;              // expected; 9 = yesterday's kind stays
        i16 target;            // game_vars[76]
        i16 watchdog;          // game_vars[97]
    } cases[] = {
        {"day 1 arms the watchdog", 1, 0, 0, 1, 1, EVENT_WATCHDOG, 8, 1},
        {"day 2 arms the watchdog", 2, 0, 0, 1, 1, EVENT_WATCHDOG, 8, 1},
        {"draws 1..6 arm the watchdog", 3, 0, 6, 1, 1, EVENT_WATCHDOG, 8, 1},
        {"draw 7 brings faction A", 3, 0, 7, 1, 1, EVENT_FACTION_A, 8, 0},
        {"a bombed faction's draw arms the watchdog", 3, 0, 7, 0, 1, EVENT_WATCHDOG, 8, 1},
        {"draw 9 brings the bailiff to the film agency", 3, 0, 9, 1, 1, EVENT_BAILIFF, 8, 0},
        {"draw 9 without the bailiff brings nothing", 3, 0, 9, 1, 0, 9, 8, 7},
        {"a debtor gets the bailiff", 1, -100001, 0, 1, 1, EVENT_BAILIFF, 1, 0},
        {"a debtor without the bailiff gets nothing", 5, -100001, 0, 1, 0, 9, 1, 7},
        {"exactly -100,000 is no debt", 1, -100000, 0, 1, 1, EVENT_WATCHDOG, 8, 1},
    };
    for (const Case &c : cases) {
        SetUp();
        seg_set_i16(GAME_DAY, c.day);
        player_record(1)->money = c.money;
        game_var_set(GAME_VAR_FACTION_A, c.faction_a);
        game_var_set(GAME_VAR_BAILIFF, c.bailiff);
        game_var_set(GAME_VAR_EVENT_KIND, 9);   // stands for yesterday's event
        // None of the outcomes writes 7, so finding it afterwards proves the word was left alone,
        // while an armed watchdog gives 1 and another visitor gives 0.
        game_var_set(GAME_VAR_WATCHDOG, 7);
        // The actor is left upstairs behind a door, so its return to the street door, or its
        // staying put when nobody is chosen, can be told apart.
        stand(EVENT_FIGURE, 6, 100, 1);
        if (c.draw)
            draw_next(9, 1, c.draw);
        event_choose_daily();
        EXPECT_EQ(game_var(GAME_VAR_EVENT_KIND), c.kind) << c.name;
        EXPECT_EQ(game_var(GAME_VAR_WATCHDOG_PLAYER), c.target) << c.name;
        EXPECT_EQ(game_var(GAME_VAR_WATCHDOG), c.watchdog) << c.name;
        if (c.kind == EVENT_FACTION_A) {
            EXPECT_EQ(game_var(GAME_VAR_FACTION_A), 2) << c.name;
        }
        if (c.kind == EVENT_BAILIFF) {
            EXPECT_EQ(game_var(GAME_VAR_BAILIFF), 2) << c.name;
        }
        const FigureRecord *a = actor();
        if (c.kind == 9) {
            EXPECT_EQ(a->floor, 6) << c.name << ": the actor stays where it was";
            continue;
        }
        EXPECT_EQ(a->x, 72) << c.name;
        EXPECT_EQ(a->floor, 1) << c.name;
        EXPECT_EQ(a->target_x, 72) << c.name;
        EXPECT_EQ(a->route_mode, ROUTE_STEERED) << c.name;
        EXPECT_EQ(a->target_door, FIGURE_NO_DOOR) << c.name;
        EXPECT_EQ(a->walk_state, FIGURE_ARRIVED) << c.name;
    }
}

TEST_F(Event, the_watchdog_walks_only_after_an_adult_film_before_21_00)
{
    seg_set_i16(GAME_DAY, 1);
    event_choose_daily();
    ASSERT_EQ(game_var(GAME_VAR_EVENT_KIND), EVENT_WATCHDOG);
    // The clock stands at 23:00, when a waiting actor would start without a draw, so it is state 1
    // alone that holds the watchdog back.
    for (int i = 0; i < 200; ++i)
        step();
    EXPECT_EQ(actor()->walk_state, FIGURE_ARRIVED) << "armed, the watchdog waits";
    EXPECT_EQ(actor()->floor, 1);

    FilmRecord *adult = film_record(5);
    adult->genre = 1;
    adult->length = 1;
    adult->topicality = 50;
    adult->topicality_max = 100;
    adult->status_flags = FILM_ADULT;
    // Programme slot k airs at 17 + k, so slot and hour have to change together; otherwise an
    // empty slot would be judged and the word would stay 1 for the wrong reason.
    schedule_grid(2)->programme[4] = 5;     // 21:00: too late to call the watchdog
    seg_set_i16(GAME_HOUR, 21);
    broadcast_evaluate_block(BLOCK_PROGRAMME);
    EXPECT_EQ(game_var(GAME_VAR_WATCHDOG), 1);
    schedule_grid(2)->programme[3] = 5;     // 20:00
    seg_set_i16(GAME_HOUR, 20);
    broadcast_evaluate_block(BLOCK_PROGRAMME);
    EXPECT_EQ(game_var(GAME_VAR_WATCHDOG), 2);
    // The target becomes the owner of the grid that aired the film, and it decides whose archive
    // the walk leads to.
    EXPECT_EQ(game_var(GAME_VAR_WATCHDOG_PLAYER), 2);

    EXPECT_EQ(step(), 3) << "the watchdog starts at once";
    EventWorld::Door archive = find_door(ROOM_ARCHIVE, 2);
    EXPECT_EQ(actor()->target_floor, archive.floor);
    EXPECT_EQ(actor()->target_door, archive.slot);
    EXPECT_TRUE(run_until([&] { return state() == 4; }));
    EXPECT_EQ(actor()->floor, archive.floor);
}

TEST_F(Event, the_actor_waits_for_a_free_room_and_starts_only_when_allowed)
{
    // Before 23:00 the start is a draw of one in 162000 / speed; 17:00 and the ground floor view
    // of the building never start it.
    struct Case {
        // Room and scroll are what the human is looking at. In the building view a scroll of 30
        // still blocks the start, whatever the hour or draw, and 31 no longer does.
        i16 hour, room, scroll;
        bool lucky;
        bool starts;
    } cases[] = {
        {23, ROOM_OFFICE, 0, false, true},   {0, ROOM_OFFICE, 0, false, true},
        {20, ROOM_OFFICE, 0, false, false},  {20, ROOM_OFFICE, 0, true, true},
        {17, ROOM_OFFICE, 0, true, false},   {23, ROOM_BUILDING, 30, true, false},
        {23, ROOM_BUILDING, 31, false, true},
    };
    for (const auto &c : cases) {
        SetUp();
        draw_next(9, 1, 9);
        event_choose_daily();
        ASSERT_EQ(game_var(GAME_VAR_EVENT_KIND), EVENT_BAILIFF);
        // Hour 0 belongs to the same night as 23 and needs no draw either, so a plain comparison
        // with 23 would not do. Hour 17 refuses even a lucky draw.
        seg_set_i16(GAME_HOUR, c.hour);
        seg_set_i16(ROOM_CURRENT, c.room);
        seg_set_i16(BUILDING_VIEW_SCROLL, c.scroll);
        // Set only after the choice has used its own draw, because both depend on the one timer
        // that draw_next moves.
        draw_next(162000 / 30, 1, c.lucky ? 1 : 2);
        event_step_actor();
        EXPECT_EQ(state(), c.starts ? 3 : 2) << c.hour << " " << c.room << " " << c.scroll;
    }

    // The bailiff at the film agency finds a player inside: it steps back and waits at the door.
    SetUp();
    draw_next(9, 1, 9);
    event_choose_daily();
    EventWorld::Door agency = find_door(ROOM_FILM_AGENCY, 0);
    ASSERT_GT(agency.floor, 0);
    // Figure 1 is player 2's. Being at rest with this door as its target is what makes it count as
    // inside.
    stand(1, agency.floor, (i16)(floor_record(agency.floor)->x[agency.slot] + 4), agency.slot);
    ASSERT_TRUE(run_until([&] { return state() >= 1000; }));
    // The waiting state carries the door's slot, 1000 + slot, so the actor knows which door to try
    // again.
    EXPECT_EQ(state(), 1000 + agency.slot);
    for (int i = 0; i < 100; ++i)
        EXPECT_GE(step(), 1000) << "still occupied";
    stand(1, 1, 72, FIGURE_NO_DOOR);
    EXPECT_TRUE(run_until([&] { return state() == 4; }));
    EXPECT_EQ(actor()->floor, agency.floor);
    EXPECT_EQ(actor()->door, agency.slot);
    EXPECT_TRUE(run_until([&] { return state() == 34; }));
    EXPECT_EQ(game_var(GAME_VAR_EVENT_ROOM), 4) << "the bailiff closes the film agency";
    // All three conditions are needed: a walking actor may be on floor 1 or pass x 72 before it
    // has come to rest.
    EXPECT_TRUE(run_until([&] {
        return actor()->floor == 1 && actor()->x == 72 && actor()->walk_state == FIGURE_ARRIVED;
    }));
    // Back home the bailiff is available again with 1, whereas a faction that has bombed ends at 0
    // and is not chosen any more.
    EXPECT_EQ(game_var(GAME_VAR_BAILIFF), 1);
}

TEST_F(Event, a_bomb_is_placed_explodes_and_is_repaired_while_the_room_refuses_entry)
{
    draw_next(9, 1, 7);
    event_choose_daily();
    ASSERT_EQ(game_var(GAME_VAR_EVENT_KIND), EVENT_FACTION_A);
    EventWorld::Door seat = find_door(19, 0);
    ASSERT_GT(seat.floor, 0);
    EXPECT_EQ(step(), 3);
    EXPECT_EQ(actor()->target_floor, seat.floor);
    EXPECT_EQ(actor()->target_door, seat.slot);
    ASSERT_TRUE(run_until([&] { return state() == 4; }));
    // From 5 to 33 the actor just stays inside, 29 steps. The bomb is placed with the step to 34,
    // which is why the marker door is read only after it.
    for (i16 s = 5; s <= 33; ++s)
        EXPECT_EQ(step(), s) << "inside, one state a step";
    EXPECT_EQ(step(), 34);
    EXPECT_EQ(game_var(GAME_VAR_MARKER_FLOOR), seat.floor);
    EXPECT_EQ(game_var(GAME_VAR_MARKER_OBJECT), seat.slot);

    // The human at the event room's door, in each phase of the bomb.
    stand(0, seat.floor, 0, seat.slot);
    // stand() leaves a figure arrived, which would make the human the room's occupant. On the way,
    // it is someone asking to enter.
    building_figure(0)->walk_state = FIGURE_ON_WAY;
    EXPECT_EQ(game_var(GAME_VAR_EVENT_ROOM), 1);
    EXPECT_EQ(event_check_room_entry(0, 0), 304);
    EXPECT_EQ(event_check_room_entry(0, 1), 0) << "the test mode does not see the bomb";
    EXPECT_TRUE(run_until([&] { return game_var(GAME_VAR_EVENT_MARKER) >= 1000; }));
    EXPECT_EQ(game_var(GAME_VAR_EVENT_ROOM), 2);
    EXPECT_EQ(floor_record(seat.floor)->room[seat.slot], ROOM_FREE_STUDIO);
    EXPECT_EQ(floor_record(seat.floor)->owner[seat.slot], 0);
    // This holds the number of a game variable, not a value. The faction's word still drives the
    // walk home and the fuse, and state 0 would stop both, so it is noted here and found at zero
    // once the actor is back.
    EXPECT_EQ(game_var(GAME_VAR_EVENT_CLEARS), GAME_VAR_FACTION_A);
    EXPECT_EQ(event_check_room_entry(0, 0), 305);
    EXPECT_TRUE(run_until([&] { return game_var(GAME_VAR_EVENT_MARKER) == 0; }));
    EXPECT_EQ(game_var(GAME_VAR_EVENT_ROOM), 3);
    EXPECT_EQ(event_check_room_entry(0, 0), 306);

    EXPECT_TRUE(run_until([&] { return actor()->walk_state == FIGURE_ARRIVED; }));
    EXPECT_EQ(actor()->floor, 1);
    EXPECT_EQ(actor()->x, 72);
    EXPECT_EQ(game_var(GAME_VAR_FACTION_A), 0) << "the faction whose seat was bombed is gone";
    // Never chosen again: its draw arms the watchdog.
    draw_next(9, 1, 7);
    event_choose_daily();
    EXPECT_EQ(game_var(GAME_VAR_EVENT_KIND), EVENT_WATCHDOG);
}

TEST_F(Event, the_actor_follows_the_signs_and_a_rebuild_undoes_a_swap)
{
    EventWorld::Door office = find_door(ROOM_OFFICE, 2);
    ASSERT_GT(office.floor, 0);
    // Swap the sign of player 2's office with the first sign of another floor's row.
    i16 other = (i16)(office.floor == 13 ? 12 : office.floor + 1);
    BoardRow *a = board_row(office.floor), *b = board_row(other);
    int ca = -1;
    // A sign is the pair of floor and slot it names. Where it hangs on the board is a separate
    // matter, and the swap relies on that.
    for (int c = 0; c < 4; ++c)
        if (a->sign[c][0] == office.floor && a->sign[c][1] == office.slot)
            ca = c;
    // Without a match ca stays -1 and the swap would write in front of the row. A floor of 0 marks
    // an empty place, which the next check rules out for the other sign.
    ASSERT_GE(ca, 0);
    ASSERT_NE(b->sign[0][0], 0);
    std::swap(a->sign[ca], b->sign[0]);

    // The swapped board comes first, because the rebuild of the second pass wipes the swap out.
    for (bool rebuilt : {false, true}) {
        if (rebuilt)
            room_board_rebuild();
        // A debt of 200000 brings the bailiff without a draw. His word must go back to 1 in each
        // pass, since the step of the pass before moved it on.
        player_record(1)->money = -200000;
        game_var_set(GAME_VAR_BAILIFF, 1);
        event_choose_daily();
        // The debt rule has just set the target to player 1, so this has to follow the choice and
        // precede the step that looks up the door.
        game_var_set(GAME_VAR_WATCHDOG_PLAYER, 2);   // the bailiff's visit is for player 2
        step();
        if (rebuilt) {
            EXPECT_EQ(actor()->target_floor, office.floor);
            EXPECT_EQ(actor()->target_door, office.slot);
            ASSERT_TRUE(run_until([&] { return state() == 4; }));
            EXPECT_EQ(actor()->floor, office.floor);
            EXPECT_EQ(actor()->door, office.slot);
        } else {
            // The actor looks for the sign naming the office but walks to the row where that sign
            // hangs, and its place there, 0, becomes the door.
            EXPECT_EQ(actor()->target_floor, other) << "the swapped sign leads to the other floor";
            EXPECT_EQ(actor()->target_door, 0);
        }
    }

    // A row with an empty place: the door is the sign's rank among the row's filled signs.
    BoardRow *row = board_row(other);
    *row = BoardRow{};
    row->sign[0][0] = (u8)other;
    row->sign[3][0] = (u8)office.floor;
    row->sign[3][1] = (u8)office.slot;
    event_choose_daily();
    game_var_set(GAME_VAR_WATCHDOG_PLAYER, 2);
    step();
    EXPECT_EQ(actor()->target_floor, other);
    // The office's sign hangs in place 3 with places 1 and 2 empty. Only one filled sign stands
    // before it, so the door is 1 and not 3.
    EXPECT_EQ(actor()->target_door, 1);
}

}  // namespace

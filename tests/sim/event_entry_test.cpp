// The door check every figure passes: one table of both modes over the refusals, and the
// human's catch of a figure in its own room with the reward that doubles up to its ceiling.
#include "event_fixture.h"

#include "sim/records.h"

namespace {

constexpr i16 F = 6, K = 0;   // the door the cases rebuild

class EventEntry : public EventWorld {
protected:
    // The door (F, K) leads to the room with the owner and rent index.
    void door(u8 room, u8 owner, u8 rent = 0)
    {
        FloorRecord *r = floor_record(F);
        r->room[K] = room;
        r->owner[K] = owner;
        r->rent_index[K] = rent;
    }
    // The human's figure in front of the door.
    void human_at_door()
    {
        stand(0, F, (i16)(floor_record(F)->x[K] + 4), K);
        building_figure(0)->walk_state = FIGURE_ON_WAY;
    }
};

TEST_F(EventEntry, every_refusal_of_both_modes)
{
    struct Case {
        const char *name;
        u8 room, owner, rent;
        i16 event_room;        // game_vars[81] with the event at this door
        bool busy_studio;
        int occupant;          // figure inside, -1 none
        bool occupant_out;     // its player is out of the game
        bool owner_out;
        i16 enter, test;
    } cases[] = {
        {"free office", ROOM_OFFICE, 1, 0, 0, false, -1, false, false, 0, 0},
        {"bomb placed", 19, 0, 0, 1, false, -1, false, false, 304, 0},
        {"exploded", 19, 0, 0, 2, false, -1, false, false, 305, 0},
        {"under repair", 19, 0, 0, 3, false, -1, false, false, 306, 0},
        {"closed", ROOM_FILM_AGENCY, 0, 0, 4, false, -1, false, false, 311, 0},
        {"screenplay being written", ROOM_STUDIO, 1, 3, 0, true, -1, false, false, 244, 2},
        {"studio free of writers", ROOM_STUDIO, 1, 3, 0, false, -1, false, false, 0, 0},
        {"someone inside", ROOM_FILM_AGENCY, 0, 0, 0, false, 1, false, false, 299, 1},
        {"a rival in the human's own room", ROOM_ARCHIVE, 1, 0, 0, false, 2, false, false, 302, 1},
        {"the actor in the human's own room", ROOM_OFFICE, 1, 0, 0, false, 5, false, false, 302, 1},
        {"a dismissed player's figure is no one", ROOM_FILM_AGENCY, 0, 0, 0, false, 1, true, false, 0, 0},
        {"another player's boss", ROOM_BOSS, 2, 0, 0, false, -1, false, false, 1, 0},
        {"the human's own boss", ROOM_BOSS, 1, 0, 0, false, -1, false, false, 0, 0},
        {"empty room", ROOM_FREE_STUDIO, 0, 0, 0, false, -1, false, false, 303, 2},
        {"haunted", ROOM_OFFICE, 3, 0, 0, false, -1, false, true, 73, 2},
    };
    for (const Case &c : cases) {
        SetUp();
        door(c.room, c.owner, c.rent);
        human_at_door();
        if (c.event_room) {
            game_var_set(GAME_VAR_EVENT_ROOM, c.event_room);
            game_var_set(GAME_VAR_MARKER_FLOOR, F);
            game_var_set(GAME_VAR_MARKER_OBJECT, K);
        }
        studio_record(3)->busy = c.busy_studio;
        if (c.occupant >= 0) {
            stand(c.occupant, F, 20, K);
            if (c.occupant_out)
                player_record(c.occupant + 1)->out_of_game = 1;
        }
        if (c.owner_out)
            player_record(c.owner)->out_of_game = 1;
        EXPECT_EQ(event_check_room_entry(0, 1), c.test) << c.name;
        EXPECT_EQ(event_check_room_entry(0, 0), c.enter) << c.name;
    }
    // The event room's phases refuse only at its own door.
    SetUp();
    door(19, 0);
    human_at_door();
    game_var_set(GAME_VAR_EVENT_ROOM, 1);
    game_var_set(GAME_VAR_MARKER_FLOOR, F);
    game_var_set(GAME_VAR_MARKER_OBJECT, K + 1);
    EXPECT_EQ(event_check_room_entry(0, 0), 0);
}

TEST_F(EventEntry, catching_a_rival_pays_a_reward_that_doubles_up_to_200000)
{
    door(ROOM_ARCHIVE, 1);
    stand(1, F, 20, K);
    const i32 paid[] = {10000, 20000, 40000, 80000, 160000, 200000, 200000};
    i32 money = player_record(1)->money;
    for (i32 reward : paid) {
        human_at_door();
        ASSERT_EQ(event_check_room_entry(0, 0), 302);
        money += reward;
        EXPECT_EQ(player_record(1)->money, money);
        EXPECT_EQ(seg_i32(CATCH_REWARD_SHOWN), reward);
        EXPECT_EQ(game_var(GAME_VAR_MESSAGE_PLAYER), 2) << "player 2 was caught";
    }
    EXPECT_EQ(statistics_today()->entry[1 + STAT_SUNDRY_INCOME], money - 100000);
    EXPECT_EQ(seg_i32(CATCH_REWARDS + 8), 10000) << "the other rival's reward is untouched";

    // Both rivals inside: each pays, the last one names the catch.
    stand(2, F, 30, K);
    human_at_door();
    EXPECT_EQ(event_check_room_entry(0, 0), 302);
    EXPECT_EQ(game_var(GAME_VAR_MESSAGE_PLAYER), 3);
    EXPECT_EQ(player_record(1)->money, money + 200000 + 10000);

    // The event's actor in the human's room: caught, but worth nothing.
    stand(1, 1, 72, FIGURE_NO_DOOR);
    stand(2, 1, 72, FIGURE_NO_DOOR);
    stand(EVENT_FIGURE, F, 20, K);
    human_at_door();
    EXPECT_EQ(event_check_room_entry(0, 0), 302);
    EXPECT_EQ(seg_i32(CATCH_REWARD_SHOWN), 0);
    EXPECT_EQ(player_record(1)->money, money + 210000);

    // A rival is never paid for catching: only the human's figure collects.
    stand(EVENT_FIGURE, 1, 72, FIGURE_NO_DOOR);
    door(ROOM_ARCHIVE, 2);
    stand(0, F, 20, K);
    stand(1, F, 0, K);
    building_figure(1)->walk_state = FIGURE_ON_WAY;
    EXPECT_EQ(event_check_room_entry(1, 0), 302);
    EXPECT_EQ(player_record(2)->money, 100000);
}

}  // namespace

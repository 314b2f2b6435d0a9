// The generated world's building with its notice board, the record arrays allocated, three
// players in the game, the human player 1, on day 3 at 23:00 with the human in its office (so
// the event's actor may start at once), and a chance source the test can fix.
#pragma once
#include "game/building_fixture.h"
#include "rooms/room_board.h"
#include "runtime/clock.h"
#include "runtime/game_vars.h"
#include "runtime/rand.h"
#include "runtime/rand_draw.h"
#include "runtime/timer.h"
#include "sim/event.h"
#include "sim/records.h"

#include <gtest/gtest.h>
#include <functional>

class EventWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        building_test::load_world();
        testhost_set_sleep_advances(0);
        timer_forget_state();
        clock_forget_state();
        timer_set(0);
        seg_set_u32(FILM_RECORDS_FIELD, mem_calloc(FILM_COUNT + 1, sizeof(FilmRecord)));
        seg_set_u32(SERIES_RECORDS_FIELD, mem_calloc(SERIES_COUNT + 1, sizeof(SeriesRecord)));
        seg_set_u32(SCRIPT_RECORDS_FIELD, mem_calloc(SCRIPT_COUNT + 1, sizeof(ScriptRecord)));
        seg_set_u8(RIVAL_PLAYERS, 2);
        seg_set_u8(RIVAL_PLAYERS + 1, 3);
        for (int p = 1; p <= PLAYER_COUNT; ++p) {
            player_record(p)->out_of_game = 0;
            player_record(p)->money = 100000;
            player_record(p)->image = 33;
        }
        seg_set_i16(GAME_SPEED, 30);
        seg_set_i16(GAME_DAY, 3);
        seg_set_i16(GAME_HOUR, 23);
        game_var_set(GAME_VAR_TV_PICTURE_OFF, 1);
        game_var_set(GAME_VAR_TV_FAMILY_OFF, 1);
        game_var_set(GAME_VAR_WATCHED_CHANNEL, 1);
        game_var_set(GAME_VAR_FACTION_A, 1);
        game_var_set(GAME_VAR_FACTION_B, 1);
        game_var_set(GAME_VAR_BAILIFF, 1);
        for (int i = 0; i < 3; ++i)
            seg_set_i32(CATCH_REWARDS + 4u * (u32)i, 10000);
        room_board_rebuild();
        // The players wait at the street door, out of every room.
        for (int i = 0; i < 3; ++i)
            stand(i, 1, 72, FIGURE_NO_DOOR);
    }

    // Figure i at rest at x on the floor, inside the door given (or -1 for none).
    void stand(int i, i16 floor, i16 x, i16 door)
    {
        FigureRecord *f = building_figure(i);
        f->floor = f->target_floor = floor;
        f->x = f->target_x = x;
        f->target_door = door;
        f->door = door < 0 ? 0 : door;
        f->exit_x = 0;
        f->route_mode = ROUTE_STEERED;
        f->walk_state = FIGURE_ARRIVED;
        f->action = FIGURE_IDLE;
        f->substate = 0;
        f->step = 2;
    }

    // The next rand_range(n, salt) draws want: the test host's timer is set to a tick that gives it.
    void draw_next(i16 n, u16 salt, i16 want)
    {
        if (!rand_draw_next(n, salt, want))
            FAIL() << "no tick draws " << want << " of " << n;
    }

    // The door (floor, slot) of the room with the owner (0: any), or {0, -1}.
    struct Door {
        i16 floor, slot;
    };
    Door find_door(i16 room, i16 owner)
    {
        for (i16 f = 1; f <= FLOOR_COUNT; ++f)
            for (i16 k = 0; k < 4; ++k) {
                const FloorRecord *r = floor_record(f);
                if (r->kind[k] >= 1 && r->kind[k] <= 3 && r->room[k] == room && (owner == 0 || r->owner[k] == owner))
                    return {f, k};
            }
        return {0, -1};
    }

    // One simulation step of the event and the building; the actor's state word afterwards.
    i16 step()
    {
        event_step_actor();
        building_step(0);
        return state();
    }
    i16 state()
    {
        static const int WORDS[5] = {0, GAME_VAR_FACTION_A, GAME_VAR_FACTION_B, GAME_VAR_BAILIFF,
                                     GAME_VAR_WATCHDOG};
        i16 k = game_var(GAME_VAR_EVENT_KIND);
        return k >= 1 && k <= 4 ? game_var(WORDS[k]) : 0;
    }
    // Steps until the condition holds; false after the limit.
    bool run_until(const std::function<bool()> &done, int limit = 6000)
    {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return true;
            step();
        }
        return done();
    }
    FigureRecord *actor() { return building_figure(EVENT_FIGURE); }
};

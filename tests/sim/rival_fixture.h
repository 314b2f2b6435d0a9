// A small building for the rival tests on top of the day state: the players' offices on floor 1
// (player 2's, player 3's, the human's, and player 2's news studio), the agencies on floor 2,
// and the three player figures standing idle on floor 1. Rival 0 is player 2, rival 1 player 3.
#pragma once
#include "game/building_figures.h"
#include "sim/finance.h"
#include "sim/records.h"
#include "sim/rival.h"
#include "sim/rival_advert.h"

#include "day_fixture.h"

class RivalState : public DayState {
protected:
    void SetUp() override
    {
        DayState::SetUp();
        door(1, 0, 40, ROOM_OFFICE, 2);
        door(1, 1, 80, ROOM_OFFICE, 3);
        door(1, 2, 120, ROOM_OFFICE, 1);
        door(1, 3, 160, ROOM_NEWS_STUDIO, 2);
        door(2, 0, 40, ROOM_AD_AGENCY, 0);
        door(2, 1, 80, ROOM_FILM_AGENCY, 0);
        door(2, 2, 120, ROOM_PORTER, 0);
        door(2, 3, 160, ROOM_NOTICE_BOARD, 0);
        for (int i = 0; i < 3; ++i) {
            FigureRecord *f = building_figure(i);
            f->floor = f->target_floor = 1;
            f->x = f->target_x = (i16)(10 + 20 * i);
            f->target_door = FIGURE_NO_DOOR;
            f->walk_state = FIGURE_ARRIVED;
            f->route_mode = ROUTE_STEERED;
        }
        seg_set_i16(GAME_DAY, 1);
        game_var_set(GAME_VAR_DIFFICULTY, 2);
        seg_set_u8(RIVAL_CURRENT, 0);
        seg_set_i32(RIVAL_FINE, RIVAL_FINE_START);
        for (int p = 2; p <= 3; ++p)
            rival_advert_need(p)->genre_mask = 0xFFFF;
    }

    void door(int f, int d, u8 x, int room, int owner, int rent = 0)
    {
        FloorRecord *r = floor_record(f);
        r->x[d] = x;
        r->kind[d] = 1;
        r->room[d] = (u8)room;
        r->owner[d] = (u8)owner;
        r->rent_index[d] = (u8)rent;
    }
    // Player p's figure stands idle at door d of floor f.
    void stand_at(int p, int f, int d)
    {
        FigureRecord *r = building_figure(p - 1);
        r->floor = r->target_floor = (i16)f;
        r->target_door = (i16)d;
        r->x = r->target_x = (i16)(floor_record(f)->x[d] + 8);
        r->walk_state = FIGURE_ARRIVED;
    }
    void set_step(int ai, u8 step) { seg_set_u8(RIVAL_STEP + (u32)ai, step); }
    void set_seconds(i16 s) { seg_set_i16(GAME_SECONDS, s); }
    // Film f on shelf g of player p.
    void shelve(int p, int g, i16 item)
    {
        LibraryShelves *lib = library_shelves(p);
        lib->items[g][lib->count[g]++] = item;
        if (g != SHELF_SERIES)
            film_record(item)->owner = (u8)p;
    }
};

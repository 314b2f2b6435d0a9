// A small simulation state for the day, broadcast and money tests: a reset image with the
// record arrays allocated, player 1 the human, three players of image 33, 33, 34 in the game,
// the TV picture and family off, and a game clock the test sets to any game second.
#pragma once
#include "runtime/clock.h"
#include "runtime/mem.h"
#include "runtime/rand.h"
#include "runtime/seg.h"
#include "runtime/seg_init_data.h"
#include "runtime/timer.h"
#include "sim/day.h"
#include "sim/records.h"
#include "runtime/game_data_setup.h"
#include "runtime/res.h"
#include "testhost/testhost.h"

#include <gtest/gtest.h>

class DayState : public ::testing::Test {
protected:
    void SetUp() override
    {
        testhost_reset();
        testhost_set_sleep_advances(0);
        timer_forget_state();
        clock_forget_state();
        rand_forget_state();
        day_forget_state();
        seg_reset();
        mem_reset_arena();
        seg_set_u32(FILM_RECORDS_FIELD, mem_calloc(FILM_COUNT + 1, sizeof(FilmRecord)));
        seg_set_u32(SERIES_RECORDS_FIELD, mem_calloc(SERIES_COUNT + 1, sizeof(SeriesRecord)));
        seg_set_u32(SCRIPT_RECORDS_FIELD, mem_calloc(SCRIPT_COUNT + 1, sizeof(ScriptRecord)));
        seg_set_i16(HUMAN_PLAYER, 1);
        seg_set_u8(RIVAL_PLAYERS, 2);
        seg_set_u8(RIVAL_PLAYERS + 1, 3);
        static const i16 IMAGES[4] = {0, 33, 33, 34};
        for (int p = 1; p <= PLAYER_COUNT; ++p) {
            player_record(p)->image = IMAGES[p];
            station_block(p)->totals.reach = 1000;
        }
        seg_set_i16(GAME_SPEED, 30);
        game_var_set(GAME_VAR_TV_PICTURE_OFF, 1);
        game_var_set(GAME_VAR_TV_FAMILY_OFF, 1);
        set_time(17, 0);
    }

    void TearDown() override { res_forget_data_files(); }

    // The generated data files, for rules that load pictures (the figure banks of a day start).
    void install_data()
    {
        const GameDataFiles &f = generated_data_files();
        ASSERT_GE(f.file1.size(), RES_DIR_BYTES) << "generated data missing";
        res_install_data_files(f.file1.data(), (u32)f.file1.size(), f.file2.data(),
                               (u32)f.file2.size());
    }

    // The clock stands at game second s of the day (the timer stays still).
    void set_clock(i32 s)
    {
        seg_set_i32(GAME_SECONDS_ACC, s * 50);
        timer_set(0);
    }
    // Hour and minute without the clock.
    void set_time(i16 hour, i16 minute)
    {
        seg_set_i16(GAME_HOUR, hour);
        seg_set_i16(GAME_MINUTE, minute);
    }
    // Film f with a genre, topicality (its value) and length.
    FilmRecord *film(int f, u8 genre, i8 topicality, u8 length = 1)
    {
        FilmRecord *r = film_record(f);
        r->genre = genre;
        r->topicality = topicality;
        r->topicality_max = 100;
        r->length = length;
        return r;
    }
    // Every genre holds the whole audience in every slot, so values pass the demand step as they are.
    void full_demand()
    {
        for (int g = 1; g <= 15; ++g)
            for (int s = 1; s <= 7; ++s)
                seg_set_u8(GENRE_DEMAND + 8u * (u32)g + (u32)s, 100);
    }
    void image(int p, i16 v) { player_record(p)->image = v; }
    i16 image(int p) { return player_record(p)->image; }
};

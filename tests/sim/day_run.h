// A run of whole game days in process from the new-game state with the automatic planning and
// the stand-in stock: the rivals plan from their shelves, the human's spots air, and each day's
// images, schedule shift and balance identity are checked as it passes.
#pragma once
#include "game/game_phase_boot.h"
#include "runtime/txt_table.h"
#include "sim/res_game_data.h"
#include "sim/save_walk.h"
#include "sim/schedule.h"

#include "day_fixture.h"
#include "day_stock.h"

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

class DayRun : public DayState {
protected:
    void TearDown() override
    {
        unsetenv("QUENBO_AUTOPLAN");
        unsetenv("QUENBO_DAYLOG");
        DayState::TearDown();
    }

    // Start-up as the game does it, then the new-game state and the title screen's human.
    void start()
    {
        DayState::SetUp();
        install_data();
        seg_set_i16(GAME_LANGUAGE, LANG_ENGLISH);
        game_init_data();
        res_load_game_data();
        std::vector<u8> state(SAVE_STREAM_SIZE);
        ASSERT_EQ(res_read_all(43, state.data()), (i32)SAVE_STREAM_SIZE);
        ASSERT_EQ(save_walk_read(state.data(), SAVE_STREAM_SIZE), (i32)SAVE_STREAM_SIZE);
        player_record(1)->money = 200000;
        player_record(1)->image = 34;
        game_var_set(GAME_VAR_TV_PICTURE_OFF, 1);
        game_var_set(GAME_VAR_TV_FAMILY_OFF, 1);
        setenv("QUENBO_AUTOPLAN", "1", 1);
        setenv("QUENBO_DAYLOG", "1", 1);
        give_stock();
        seg_set_i16(GAME_DAY, 0);
        day_start();
    }

    // The new game's stock stands in for the title screen's distribution: each player gets the
    // films of nobody among 1..90 whose number leaves remainder p - 1 by 3, four per shelf at
    // most, and the human signs the first contract of level 1.
    void give_stock()
    {
        day_stock_give_films();
        for (int c = 1; c <= CONTRACT_COUNT; ++c)
            if (ad_contract(c)->level == 1 && ad_contract(c)->state == 0) {
                ad_contract(c)->state = 1;
                contract_list_entry(1, 1)->contract = (i16)c;
                contract_list_entry(1, 1)->deadline_day = 30;
                seg_set_i16(CONTRACT_COUNTS + 2, 1);
                contract = (i16)c;
                break;
            }
    }

    // The rivals plan tomorrow from their shelves, and the human's empty advert cells of today
    // get its contract: the grids the daily shift and the advert block work on.
    void plan()
    {
        for (int p = 2; p <= PLAYER_COUNT; ++p) {
            const LibraryShelves *lib = library_shelves(p);
            ScheduleGrid *g = schedule_grid(p);
            int pick = seg_i16(GAME_DAY) + p;
            for (int s = 8; s <= 14;) {
                int genre = 1 + pick++ % 10;
                if (lib->count[genre] == 0) {
                    ++s;
                    continue;
                }
                i16 f = lib->items[genre][0];
                int length = film_record(f)->length;
                if (length < 1 || s + length > 15) {
                    ++s;
                    continue;
                }
                g->programme[s] = f;
                for (int t = s + 1; t < s + length; ++t)
                    g->programme[t] = PROGRAMME_CONTINUATION;
                s += length;
            }
        }
        ScheduleGrid *h = schedule_grid(1);
        for (int s = 1; s <= 7 && contract != 0; ++s)
            if (h->advert[s] == 0 && seg_i16(CONTRACT_COUNTS + 2) > 0)
                h->advert[s] = contract;
    }

    // The images after a programme block: each 0..100, together 100.
    void check_images(int day, int slot)
    {
        int sum = 0;
        for (int p = 1; p <= PLAYER_COUNT; ++p) {
            EXPECT_GE(image(p), 0) << day << " " << slot;
            EXPECT_LE(image(p), 100) << day << " " << slot;
            sum += image(p);
        }
        EXPECT_EQ(sum, 100) << "day " << day << " slot " << slot;
    }

    // One day in clock steps of 30 game seconds, then the change of day as the clock step runs
    // it (the end-of-day walks and screens aside).
    void run_day(int day)
    {
        plan();
        int programme_blocks = 0;
        for (i32 t = 0; t < CLOCK_DAY_SECONDS; t += 30) {
            set_clock(t);
            u8 before = seg_u8(BROADCAST_PHASE);
            clock_step(0);
            if (seg_u8(BROADCAST_PHASE) == 2 && before != 2) {
                check_images(day, clock_hour_slot());
                ++programme_blocks;
            }
        }
        EXPECT_EQ(programme_blocks, 7) << day;
        ScheduleGrid before[4];
        std::memcpy(before, schedule_grid(0), sizeof before);
        set_time(17, 0);
        day_start();
        set_clock(0);
        for (int p = 1; p <= PLAYER_COUNT; ++p)
            for (int s = 1; s <= 7; ++s) {
                EXPECT_EQ(schedule_yesterday(p)->programme[s], before[p].programme[s]);
                // The human's today is the automatic planning's after the shift.
                if (p != 1) {
                    EXPECT_EQ(schedule_grid(p)->programme[s], before[p].programme[s + 7]) << day;
                }
                EXPECT_EQ(schedule_grid(p)->programme[s + 7], 0);
            }
        // Money at the snapshot less the day's opening balance is the day's income less its costs.
        const StatisticsBlock *y = statistics_yesterday();
        i32 income = 0, costs = 0;
        for (int k = 1; k <= 16; ++k)
            (k >= STAT_FILMS_SOLD && k <= STAT_ADVERTISING ? income : costs) += y->entry[1 + k];
        EXPECT_EQ(statistics_today()->entry[0] - y->entry[0], income - costs) << day;
        openings.push_back(statistics_today()->entry[0]);
        for (int s = 1; s <= 7; ++s)
            aired += schedule_yesterday(1)->advert[s] > ADVERT_FAILED + CONTRACT_COUNT;
        paid += y->entry[1 + STAT_ADVERTISING];
    }

    // What a test does after each change of day (the new day's offers are out).
    virtual void after_day(int) {}

    // The days; the day lines and the state they end in.
    std::string run(std::vector<u8> *end_state, int day_count)
    {
        testing::internal::CaptureStderr();
        start();
        openings.push_back(statistics_today()->entry[0]);
        for (int day = 1; day <= day_count; ++day) {
            run_day(day);
            after_day(day);
        }
        std::string err = testing::internal::GetCapturedStderr();
        end_state->assign(seg_image, seg_image + SEG_IMAGE_SIZE);
        const u8 *films = mem_at<u8>(seg_u32(FILM_RECORDS_FIELD));
        end_state->insert(end_state->end(), films, films + (FILM_COUNT + 1) * sizeof(FilmRecord));
        const u8 *series = mem_at<u8>(seg_u32(SERIES_RECORDS_FIELD));
        end_state->insert(end_state->end(), series, series + (SERIES_COUNT + 1) * sizeof(SeriesRecord));
        std::stringstream lines(err);
        std::string line, days;
        while (std::getline(lines, line))
            if (line.rfind("DAY ", 0) == 0)
                days += line + "\n";
        return days;
    }

    std::vector<i32> openings;
    i16 contract = 0;
    int aired = 0;
    i32 paid = 0;
};

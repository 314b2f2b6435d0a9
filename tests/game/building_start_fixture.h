// The building as a game starts it, for tests that enter rooms from there: the players, figures
// and floors of resource 208, player 1 the human on figure 0, a room view, the clock running at
// speed 30 in the building with the simulation held.
#pragma once
#include "runtime/game_data_setup.h"

#include "game/building_figures.h"
#include "game/building_model.h"
#include "game/game_main.h"
#include "runtime/clock.h"
#include "runtime/gfx_bitmap.h"
#include "sim/records.h"

#include <cstring>
#include <gtest/gtest.h>

class BuildingStartTest : public GameDataTest {
protected:
    void building_start_state();
};

inline void BuildingStartTest::building_start_state()
{
    u32 length = 0;
    const u8 *t = resource_bytes(208, &length);
    ASSERT_EQ(length, 6084u);
    std::memcpy(seg_ptr(PLAYER_RECORDS), t + 216, 92);
    std::memcpy(seg_ptr(BUILDING_FIGURES), t + 4068, 180);
    std::memcpy(seg_ptr(BUILDING_FLOORS), t + 4248, 1708);
    seg_set_i16(HUMAN_PLAYER, 1);
    seg_set_i16(BUILDING_HUMAN_FIGURE, 0);
    seg_set_u32(GFX_ROOM_VIEW, gfx_new_bitmap(320, 120));
    seg_set_i16(GAME_SPEED, 30);
    game_var_set(GAME_VAR_STEP_RATE, 12);
    clock_resume();
    seg_set_i16(ROOM_CURRENT, ROOM_BUILDING);
    seg_set_i16(GAME_PHASE, GAME_PHASE_RUNNING);
    seg_set_i16(GAME_SIM_HOLD, 1);
}

// A room on the generated data: the data files, texts and news records loaded, the coverage maps
// allocated, player 1 the human with players 2 and 3 as rivals, and the room built by its set-up
// so that its own sheets lie in the room slots. Clicks go through the hotspot table.
#pragma once
#include "runtime/game_data_setup.h"
#include "rooms/hit_point_fixture.h"

#include "game/game_main.h"
#include "game/game_phase_boot.h"
#include "game/room_manager.h"
#include "game/room_setup.h"
#include "rooms/room_dispatch.h"
#include "runtime/clock.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/image_fields.h"
#include "runtime/input_pointer.h"
#include "runtime/seg_init_data.h"
#include "ui/ui_popup.h"
#include "ui/ui_window.h"

#include <cstring>

class RoomData : public GameDataTest {
protected:
    void SetUp() override
    {
        GameDataTest::SetUp();
        testhost_set_sleep_advances(1);
        game_init_data();
        res_load_game_data();
        seg_set_i16(HUMAN_PLAYER, 1);
        seg_set_u8(RIVAL_PLAYERS, 2);
        seg_set_u8(RIVAL_PLAYERS + 1, 3);
        for (int p = 1; p <= PLAYER_COUNT; ++p) {
            player_record(p)->channel_name = txt_entry(CHANNEL_NAME_TEXTS[p]);
            player_record(p)->money = 1000000;
            player_record(p)->image = 30;
        }
        seg_set_u32(GFX_ROOM_VIEW, gfx_new_bitmap(320, 120));
        u32 raw = res_load(RES_COVERAGE_MAP);
        u32 base = mem_calloc_large((i32)COVERAGE_MAP_BLOCK_BYTES, 1);
        std::memcpy(mem_ptr(base), mem_ptr(raw), COVERAGE_MAP_RES_BYTES);
        mem_free(raw);
        seg_set_u32(COVERAGE_MAP_FIELD, base);
        seg_set_u32(PLAYER_COVERAGE_FIELD, mem_calloc_large((i32)COVERAGE_MAP_BLOCK_BYTES, 1));
        clock_resume();
        seg_set_i16(GAME_PHASE, GAME_PHASE_RUNNING);
        seg_set_i16(GAME_SIM_HOLD, 1);
        seg_set_i16(GAME_HOUR, 18);
        seg_set_i16(GAME_DAY, 2);
    }
    void TearDown() override
    {
        room_free_bitmaps();
        GameDataTest::TearDown();
    }
    // The room of the owner as its set-up leaves it.
    void enter(i16 room, i16 owner)
    {
        game_var_set(GAME_VAR_ROOM_OWNER, owner);
        room_free_bitmaps();
        seg_set_i16(ROOM_CURRENT, room);
        room_set_substate(0);
        room_set_up(room);
    }
    // A click at (x, y) of the hit point, whatever rides on the pointer.
    void click(i16 x, i16 y)
    {
        put_hit_point(x, y);
        room_dispatch_click();
    }
    // Whether a warning box came up since the last call; the box is put away again.
    bool warned()
    {
        if (room_current() == ROOM_POPUP_WARNING) {
            room_back();
            return true;
        }
        return false;
    }
    i32 money(int p = 1) { return player_record(p)->money; }
    bool carrying() { return input_carried_image()->entry != 0; }
};

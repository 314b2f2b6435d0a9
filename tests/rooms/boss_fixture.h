// The boss's room in a running game on the generated data: the new-game state, the human (player
// 1, named "n") standing at his boss's door, the fixture font and tile sets of the interface tests,
// so that the texts drawn into the room view can be read back, and short texts of our own for
// the boss's lines ("a154" for text 154, with the directives the game passes).
#pragma once
#include "runtime/game_data_setup.h"
#include "ui/ui_fixture.h"

#include "game/building_figures.h"
#include "game/building_model.h"
#include "game/game_main.h"
#include "game/game_phase_boot.h"
#include "game/room_manager.h"
#include "rooms/dlg_speech.h"
#include "rooms/room_boss.h"
#include "runtime/clock.h"
#include "runtime/gfx_draw.h"
#include "runtime/seg_init_data.h"
#include "sim/save_game.h"
#include "ui/ui_window.h"

#include <cstring>
#include <string>

class BossRoom : public GameDataTest {
protected:
    void SetUp() override
    {
        GameDataTest::SetUp();
        testhost_set_sleep_advances(1);
        // The button held, so the dismissal's fall scene, which waits for a click, runs through.
        testhost_set_mouse(0, 0, 1);
        game_init_data();
        res_load_game_data();
        ASSERT_EQ(save_load_game(RES_NEW_GAME_STATE), 0);
        seg_set_i16(HUMAN_PLAYER, 1);
        seg_set_i16(BUILDING_HUMAN_FIGURE, 0);
        std::strcpy(mem_at<char>(player_record(1)->name), "n");
        seg_set_u32(GFX_ROOM_VIEW, gfx_new_bitmap(320, 120));
        u32 ui = ui_fixture::make_sheet(30, 1, 8, [](i16 e) {
            if (e >= 4 && e <= 12)
                return ui_fixture::tile_colour(0, e - 4);
            if (e >= 13 && e <= 21)
                return ui_fixture::tile_colour(1, e - 13);
            return ui_fixture::entry_colour(150, e);
        });
        gfx_set_tile_sets(ui);
        seg_set_u32(TXT_FONT_SHEET, ui_fixture::make_font());
        clock_resume();
        seg_set_i16(ROOM_CURRENT, ROOM_BUILDING);
        seg_set_i16(GAME_PHASE, GAME_PHASE_RUNNING);
        seg_set_i16(GAME_SIM_HOLD, 1);
        seg_set_i16(GAME_DAY, 2);
        seg_set_i16(AWARD_CYCLE, 1);  // a collecting day: no award is announced
        human()->image = 40;
        for (i16 n = 154; n <= 170; ++n)
            set_text(n, ("a" + std::to_string(n)).c_str());
        set_text(155, "a155#s");
        set_text(158, "a158h#d");
        set_text(159, "a159s#d");
        set_text(164, "a164#s");
        set_text(166, "a166#s");
        set_text(72, "a72");
        set_text(TEXT_AWARD_NEWS, "news");
        for (i16 n = 171; n <= 202; ++n)
            set_text(n, ("b" + std::to_string(n)).c_str());
        for (i16 n : {44, 50, 52, 56, 58, 60, 61})
            set_text(n, ("b" + std::to_string(n)).c_str());
    }

    static constexpr i16 TEXT_AWARD_NEWS = 340;

    void set_text(i16 n, const char *s)
    {
        u32 h = mem_calloc((u16)(std::strlen(s) + 1), 1);
        std::memcpy(mem_ptr(h), s, std::strlen(s));
        seg_set_u32(TXT_TABLE + 4u * (u32)n, h);
    }
    PlayerRecord *human() { return player_record(1); }

    // Into the boss's room by its door on the human's floor, as the day's walk does.
    void enter(i16 review)
    {
        FigureRecord *f = building_figure(0);
        f->floor = 5;
        f->target_door = 2;
        game_var_set(GAME_VAR_BOSS_REVIEW, review);
        room_enter(ROOM_BOSS);
    }
    // A click in the room view with the action code of the area under it.
    void click(i16 code = 0)
    {
        seg_set_i16(ROOM_CLICK_CODE, code);
        room_boss_click();
    }

    // The characters of the room view's row y from x0 up to x1, read off the fixture font.
    static std::string view_text(int y, int x0, int x1)
    {
        std::string out;
        u8 last = 0;
        for (int x = x0; x < x1; ++x) {
            u8 v = ui_fixture::view_at(x, y);
            char c = 0;
            for (int code = 1; code < 256 && v >= 1 && v <= 118; ++code)
                if (seg_u8(TXT_GLYPH_INDEX + code) == v) {
                    c = (char)code;
                    break;
                }
            if (c != 0 && v != last)
                out += c;
            last = c != 0 ? v : 0;
        }
        return out;
    }
    // The first line of the boss's speech or line, and the answer line below it.
    static std::string boss_says() { return view_text(22, 152, 312); }
    static std::string answer_shown() { return view_text(86, 172, 312); }
    static i16 window_boxes() { return seg_i16(WINDOW_STACK_COUNT); }
};

// The title room's clicks and the start of a new game.
#include "rooms/room_title.h"

#include "game/building_figures.h"
#include "game/game_main.h"
#include "game/game_phase_boot.h"
#include "game/room_manager.h"
#include "rooms/dlg_new_game.h"
#include "rooms/room_dispatch.h"
#include "rooms/room_office.h"
#include "rooms/room_save_load.h"
#include "runtime/clock.h"
#include "runtime/gfx_present.h"
#include "runtime/hotspot_codes.h"
#include "runtime/input_pointer.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "runtime/seg_init_data.h"
#include "sim/day.h"
#include "sim/event.h"
#include "sim/records.h"
#include "sim/rival.h"
#include "ui/ui_widgets.h"

#include <cstring>

namespace {

constexpr i16 NAME_CELLS = 8;
constexpr i16 NAME_Y = 46;

void choose_human(i16 p)
{
    seg_set_i16(HUMAN_PLAYER, p);
    // Figures count from 0 and players from 1, so player 2 has figure 1.
    seg_set_i16(BUILDING_HUMAN_FIGURE, (i16)(p - 1));
    game_var_set(GAME_VAR_WATCHED_CHANNEL, p);
    dlg_new_game_setup(0);
    gfx_present();
    dlg_player_lamps();
}

// Typing starts from an empty name, so Escape leaves the name empty.
void type_name(i16 p)
{
    // The name field is a memory handle; with 0 there is no buffer to clear or edit.
    u32 name = player_record(p)->name;
    if (name == 0)
        return;
    std::memset(mem_ptr(name), 0, PLAYER_NAME_BYTES);
    dlg_new_game_setup(p);
    // The three name fields lie 96 pixels apart, at x 32, 128 and 224. The editor writes straight
    // into the player's buffer, so the redraw afterwards needs no copying back.
    ui_edit_line((i16)(96 * p - 64), NAME_Y, NAME_CELLS, static_cast<char *>(mem_ptr(name)),
                 PLAYER_NAME_BYTES);
    dlg_new_game_setup(0);
    gfx_present();
}

void choose_difficulty(i16 d)
{
    game_var_set(GAME_VAR_DIFFICULTY, d);
    dlg_new_game_setup(0);
    gfx_present();
}

}  // namespace

void room_title_click()
{
    i16 code = seg_i16(ROOM_CLICK_CODE);
    switch (code) {
    case TITLE_CLICK_PLAY_AS_1: case TITLE_CLICK_PLAY_AS_2: case TITLE_CLICK_PLAY_AS_3:
        // The player number is the distance from the first code, so the three codes of each group
        // must stay consecutive and in order.
        choose_human((i16)(code - TITLE_CLICK_PLAY_AS_1 + 1));
        break;
    case TITLE_CLICK_NAME_1: case TITLE_CLICK_NAME_2: case TITLE_CLICK_NAME_3:
        type_name((i16)(code - TITLE_CLICK_NAME_1 + 1));
        break;
    case TITLE_CLICK_QUIT: room_set_current(ROOM_QUIT); break;
    case TITLE_CLICK_DIFFICULTY_1: case TITLE_CLICK_DIFFICULTY_2: case TITLE_CLICK_DIFFICULTY_3:
        choose_difficulty((i16)(code - TITLE_CLICK_DIFFICULTY_1 + 1));
        break;
    case TITLE_CLICK_START: room_title_start_game(); break;
    case TITLE_CLICK_LOAD: room_enter(ROOM_SAVE_LOAD); break;
    default: break;
    }
}

// Sets up the players, then the random seed, the stock and the rivals, and starts the first day.
// The human must already be chosen, since money, figures and the rivals' list all depend on it.
void room_title_start_game()
{
    ui_pointer_hide();
    i16 human = human_player();
    // Difficulties 1 and 2 share the normal sum and 3 uses the hard one. The stars multiply it:
    // none leaves it as it is, two triple it.
    i32 rival_money = (game_var(GAME_VAR_DIFFICULTY) > 2 ? RIVAL_MONEY_HARD : RIVAL_MONEY) *
                      (i32)(game_rival_money_stars() + 1);
    u32 rival = 0;
    for (i16 p = 1; p <= PLAYER_COUNT; ++p) {
        FigureRecord *f = building_figure(p - 1);
        PlayerRecord *rec = player_record(p);
        if (p == human) {
            f->step = 4;
            rec->money = START_MONEY;
            seg_set_i32(BOSS_CREDIT, START_MONEY);  // the start capital is a credit of the boss
        } else {
            // The rivals are packed in ascending order without a gap for the human: with three
            // players and the human as 2, the entries are 1 and 3.
            seg_set_u8(RIVAL_PLAYERS + rival++, (u8)p);
            f->step = 3;
            rec->money = rival_money;
        }
    }
    seg_set_i16(BUILDING_HUMAN_FIGURE, (i16)(human - 1));
    player_record(human)->image = START_IMAGE;

    clock_stop();
    // The seed comes from the elapsed time, read while the clock is stopped. It has to be set
    // before the stock, the rivals and the day are prepared, or draws made there would not follow
    // from it.
    seg_set_i32(RAND_GAME_SEED, seg_i32(GAME_SECONDS_ACC));
    clock_restart();

    newgame_distribute_stock();
    rival_ai_init();
    const u8 visits[4] = {1, 3, 0, 2};
    std::memcpy(seg_ptr(VISIT_COUNTERS), visits, sizeof visits);
    day_start();
    // The phase changes last, when players, stock, rivals and the first day are all in place.
    seg_set_i16(GAME_PHASE, GAME_PHASE_STARTING);
}

// The dismissal: the player falls down the lift shaft past the floors to the ground, drifting
// left as it falls; a rival then leaves the game, the human's game ends with the final picture
// and the title screen.
#include "sim/event.h"

#include "audio/music.h"
#include "game/building_model.h"
#include "game/building_paint.h"
#include "game/building_view.h"
#include "game/game_main.h"
#include "game/game_pending.h"
#include "game/room_manager.h"
#include "rooms/dlg_new_game.h"
#include "runtime/clock.h"
#include "runtime/game_vars.h"
#include "runtime/gfx_present.h"
#include "runtime/gfx_reveal.h"
#include "runtime/gfx_sheet.h"
#include "runtime/image_fields.h"
#include "runtime/input.h"
#include "runtime/mem.h"
#include "runtime/timer.h"
#include "runtime/txt_format.h"
#include "runtime/txt_table.h"
#include "sim/day.h"
#include "sim/day_monitor.h"
#include "sim/records.h"
#include "sim/save_game.h"
#include "ui/ui_popup.h"
#include "ui/ui_status.h"

#include <initializer_list>

namespace {

constexpr i32 RES_SHAFT_TILES = 28;
constexpr i32 RES_CABIN = 29;
constexpr i32 RES_FALL_FRAMES = 24;   // + the player
constexpr i32 RES_FINAL_PICTURE = 30;
constexpr i16 TEXT_MEANWHILE = 301;
constexpr i16 FRAME_TICKS = 3;
constexpr i16 FALL_STEP = 3;
constexpr i16 LANDING_FRAMES = 12;
constexpr i16 HUMAN_PICTURE_TICKS = 100;
constexpr i16 FIGURE_STOP_X = 20;

// Per player: five {x, step} pairs; the figure moves left by the step of the first pair whose x
// it is still above.
constexpr u8 DRIFT[4][5][2] = {
    {},
    {{105, 5}, {70, 4}, {35, 3}, {20, 2}, {0, 0}},
    {{130, 5}, {110, 4}, {85, 3}, {55, 2}, {20, 1}},
    {{130, 4}, {100, 3}, {60, 2}, {20, 1}, {0, 0}},
};

struct Scene {
    u32 tiles = 0;
    u32 cabin = 0;
    u32 frames = 0;
    u32 picture = 0;
};

i16 drift_step(i16 p, i16 x)
{
    for (const auto &d : DRIFT[p])
        if (x > d[0])
            return d[1];
    return 0;
}

u32 entry(u32 sheet, i16 i) { return sheet ? gfx_sheet_entry(sheet, i) : 0; }

void blit(u32 e, i16 x, i16 y)
{
    if (e)
        gfx_blit_entry(e, building_room_view(), x, y);
}

// Waits until the given number of ticks has passed since *last, then moves *last on.
void wait_ticks(u16 *last, i16 ticks)
{
    while ((u16)(timer_read_idle() - *last) < (u16)ticks) {
    }
    *last = timer_read_idle();
}

void wait_click()
{
    while (input_poll() == INPUT_EVENT_NONE)
        timer_read_idle();
}

Scene scene;

void present_scene() { gfx_present(); }

// The fall from the cabin down to the ground floor, then the landing.
void play_fall(i16 p)
{
    i16 x = 165, cabin_y = 63, frame = 1;
    u16 last = timer_read_idle();
    while (view_scroll() >= 0) {
        event_draw_shaft();
        blit(entry(scene.cabin, 1), 166, cabin_y);
        blit(entry(scene.frames, frame), x, 62);
        present_scene();
        frame = (i16)(frame % 8 + 1);
        cabin_y = (i16)(cabin_y - FALL_STEP);
        x = (i16)(x - drift_step(p, x));
        seg_set_i16(BUILDING_VIEW_SCROLL, (i16)(view_scroll() - FALL_STEP));
        wait_ticks(&last, FRAME_TICKS);
    }
    seg_set_i16(BUILDING_VIEW_SCROLL, 0);
    for (i16 k = 0; k < LANDING_FRAMES; ++k) {
        event_draw_shaft();
        blit(entry(scene.frames, frame), x, (i16)(59 + FALL_STEP * k));
        present_scene();
        if (x >= FIGURE_STOP_X + 1)
            --x;
        wait_ticks(&last, FRAME_TICKS);
    }
    blit(entry(scene.cabin, 2), 6, 83);
    present_scene();
}

void free_scene()
{
    for (u32 *h : {&scene.tiles, &scene.cabin, &scene.frames, &scene.picture}) {
        if (*h)
            mem_free(*h);
        *h = 0;
    }
}

// The human's end: the final picture, then back to the title with the new-game state.
void end_game()
{
    u16 last = timer_read_idle();
    wait_ticks(&last, HUMAN_PICTURE_TICKS);
    static const i16 PIECE_X[4] = {14, 84, 159, 236};
    for (i16 k = 0; k < 4; ++k)
        blit(entry(scene.picture, (i16)(k + 1)), PIECE_X[k], 29);
    gfx_reveal_bitmap(room_view(), 0, 0, GFX_ROOM_VIEW_WIDTH, GFX_ROOM_VIEW_ROWS, REVEAL_FROM_CENTRE, 2);
    wait_click();
    music_leave_room(ROOM_QUIT, 0);
    save_load_game(RES_NEW_GAME_STATE);
    seg_set_i16(GAME_PHASE, 0);
    room_set_current(ROOM_BUILDING);
    seg_set_i16(ROOM_STACK_TOP, 0);
    ui_status_text(txt_text(TEXT_CLOCK_START), CLOCK_STATUS_Y);
}

// The building again after a rival's fall.
void show_building()
{
    dlg_player_lamps();
    seg_set_i16(BUILDING_REDRAW_ALL, 1);
    building_step(view_scroll());
    gfx_reveal_bitmap(room_view(), 0, 0, GFX_ROOM_VIEW_WIDTH, GFX_ROOM_VIEW_ROWS, REVEAL_FROM_CENTRE, 2);
}

}  // namespace

void event_draw_shaft()
{
    building_draw_side_panels();
    building_clip(4, 113, 320);
    i16 scroll = view_scroll();
    for (i16 r = 1; r <= 5; ++r) {
        i16 y = (i16)(30 * r - 67 + scroll % 30);
        i16 d = r == 5 && scroll < 30 ? 5 : 2;
        blit(entry(scene.tiles, d), 56, y);
        blit(entry(scene.tiles, (i16)(d + 1)), 240, y);
        for (i16 x = 80; x <= 200; x = (i16)(x + 40))
            blit(entry(scene.tiles, (i16)(d - 1)), x, y);
    }
}

void event_dismiss_player()
{
    i16 p = game_var(GAME_VAR_DISMISSAL);
    if (p < 1 || p > PLAYER_COUNT)
        return;
    bool human = p == human_player();
    clock_freeze();
    if (human) {
        ui_status_text(txt_text(TEXT_CLOCK_DONE), CLOCK_STATUS_Y);
        broadcast_show_monitor_picture(MONITOR_TEST_PICTURE);
        if (game_var(GAME_VAR_SHUTTER_STATE) != 0)
            game_var_set(GAME_VAR_SHUTTER, 1);
        ui_status_text(seg_str(UI_VIEWERS_BLANK), UI_STATUS_Y_MONEY);
    } else {
        char *text = txt_format(txt_text(TEXT_MEANWHILE), mem_at<char>(player_record(p)->name));
        ui_warning_string(text);
        mem_free(mem_handle(text));
        wait_click();
        room_back_to_building();
    }
    ui_status_text(seg_str(UI_VIEWERS_BLANK), CLOCK_STATUS_Y);
    scene.tiles = gfx_load_sheet(RES_SHAFT_TILES);
    scene.cabin = gfx_load_sheet(RES_CABIN);
    scene.frames = gfx_load_sheet(RES_FALL_FRAMES + p);
    if (human)
        scene.picture = gfx_load_sheet(RES_FINAL_PICTURE);
    seg_set_i16(BUILDING_VIEW_SCROLL, (i16)(90 * p));
    play_fall(p);
    if (human) {
        end_game();
    } else {
        event_remove_rival(p);
        game_var_set(GAME_VAR_DISMISSAL, 0);
        show_building();
    }
    free_scene();
    game_var_set(GAME_VAR_DISMISSAL, 0);
    clock_unfreeze();
}

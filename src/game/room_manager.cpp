// The room manager: entering and leaving screens through the room stack, with the clock frozen
// and the pointer hidden while the screen changes, and the walk to the boss.
#include "game/room_manager.h"

#include "audio/music.h"
#include "game/building_figures.h"
#include "game/building_lift.h"
#include "game/building_model.h"
#include "game/building_view.h"
#include "game/frame_pump.h"
#include "game/game_main.h"
#include "game/game_pending.h"
#include "game/room_anim.h"
#include "game/room_setup.h"
#include "runtime/clock.h"
#include "runtime/game_vars.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_draw.h"
#include "runtime/gfx_present.h"
#include "runtime/gfx_reveal.h"
#include "runtime/gfx_sheet.h"
#include "runtime/input_pointer.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "shell/host_log.h"
#include "sim/day.h"
#include "sim/records.h"
#include "ui/ui_popup.h"
#include "ui/ui_status.h"

#include <cstddef>

namespace {

constexpr u32 BUILDING_SHEET_FIELDS[] = {BUILDING_IMAGE, BUILDING_VIEW_BITMAP, BUILDING_ROOF_SHEET,
                                         BUILDING_SIDE_SHEET};

i16 stack_top() { return seg_i16(ROOM_STACK_TOP); }
u32 stack_entry(i16 i) { return ROOM_STACK + 2u * (u32)i; }

FigureRecord *human_figure() { return building_figure(seg_i16(BUILDING_HUMAN_FIGURE)); }

// The owner byte of the door the human's figure is at. A target that names no door (the lift
// panel's -2) reads the byte before the column, as the game does.
i16 door_owner()
{
    const FigureRecord *f = human_figure();
    return floor_column_byte(f->floor, offsetof(FloorRecord, owner), f->target_door);
}

void reveal_room_view(i16 mode)
{
    gfx_clip_room_view();
    gfx_clip_room_view();
    gfx_reveal_bitmap(room_view(), 0, 0, 320, 120, mode, 1);
}

// Back in the building: its images are made anew, it is drawn once and one frame is pumped
// before the clock may step again.
void rebuild_building()
{
    game_var_set(GAME_VAR_NO_CLOCK_STEP, 1);
    clock_stop();
    seg_set_u32(BUILDING_VIEW_BITMAP, gfx_new_bitmap(136, 56));
    seg_set_u32(BUILDING_IMAGE, gfx_new_bitmap(208, 150));
    seg_set_u32(BUILDING_ROOF_SHEET, gfx_sheet_from_cache(2));
    seg_set_u32(BUILDING_SIDE_SHEET, gfx_sheet_from_cache(clock_hour_slot() > 3 ? 1 : 0));
    clock_restart();
    seg_set_i16(BUILDING_REDRAW_ALL, 1);
    game_var_set(GAME_VAR_INFOBOX_REFRESH, 1);
    i16 scroll = view_scroll();
    building_draw_floors(scroll);
    building_step(scroll);
    reveal_room_view(1);
    game_frame_pump();
    game_var_set(GAME_VAR_NO_CLOCK_STEP, 0);
}

}  // namespace

i16 room_owner() { return game_var(GAME_VAR_ROOM_OWNER); }

void room_free_bitmaps()
{
    for (u32 off : BUILDING_SHEET_FIELDS)
        mem_free_ptr(seg_ptr(off));
    for (u32 k = 0; k < 10; ++k)
        mem_free_ptr(seg_ptr(ROOM_SHEETS + 4 * k));
}

void room_enter(i16 r)
{
    // The stack holds entries 1..9; a deeper push would overwrite the view top behind it.
    if (stack_top() >= ROOM_STACK_MAX) {
        host_log("room_enter: room stack full, screen %d not entered", r);
        return;
    }
    clock_freeze();
    ui_pointer_hide();
    game_var_set(GAME_VAR_INFOBOX_SHOWN, 0);
    i16 top = (i16)(stack_top() + 1);
    seg_set_i16(ROOM_STACK_TOP, top);
    seg_set_i16(stack_entry(top), room_current());
    room_set_current(r);
    if (r <= 0) {
        ui_pointer_show();
        clock_unfreeze();
        return;
    }
    i16 owner = door_owner();
    game_var_set(GAME_VAR_ROOM_OWNER, owner);
    music_leave_room(r, owner);
    room_free_bitmaps();
    // The film agency's song starts only once its picture of the hour is drawn.
    if (r != ROOM_FILM_AGENCY)
        music_enter_room(r, owner);
    room_set_up(r);
    if (r == ROOM_FILM_AGENCY)
        music_enter_room(ROOM_FILM_AGENCY, owner);
    game_var_set(GAME_VAR_INFOBOX_REFRESH, 1);
    if (room_current() != ROOM_SHOPPING_LIST) {
        reveal_room_view(2);
        if (room_current() == ROOM_LIFT_PANEL)
            game_var_set(GAME_VAR_LIFT_PANEL_SECONDS, clock_get_seconds(nullptr));
    }
    ui_pointer_show();
    clock_unfreeze();
}

void room_leave()
{
    // An empty stack has nothing below; popping it would read before the first entry.
    if (stack_top() <= 0) {
        host_log("room_leave: room stack empty, screen %d kept", room_current());
        return;
    }
    clock_freeze();
    ui_pointer_hide();
    game_var_set(GAME_VAR_INFOBOX_SHOWN, 0);
    i16 top = stack_top();
    i16 below = seg_i16(stack_entry(top));
    seg_set_i16(ROOM_STACK_TOP, (i16)(top - 1));
    i16 old = room_current();
    room_set_current(below);
    if (old < 0)
        gfx_present();  // the popup's own close restored the picture under it
    if (old > 0) {
        i16 owner = room_owner();  // a room stacked over another shares its owner
        room_animate(2);
        music_leave_room(below, owner);
        room_free_bitmaps();
        music_enter_room(below, owner);
        room_set_up(below);
        if (below > 0)
            reveal_room_view(1);
        else if (below == ROOM_BUILDING)
            rebuild_building();
    }
    ui_pointer_show();
    clock_unfreeze();
}

void room_back_to_building()
{
    // Where Escape walks on without changing the sub-state: the boss's review and answer sets.
    auto progress = [] {
        return (i32)game_var(GAME_VAR_BOSS_REVIEW_STEP) << 16 | (u16)game_var(GAME_VAR_BOSS_MENU_STATE);
    };
    while (room_current() != ROOM_BUILDING && room_current() != ROOM_TITLE) {
        i16 room = room_current(), top = stack_top();
        u16 sub = room_substate();
        i32 step = progress();
        room_back();
        // A dialog whose Escape changes nothing would hold this loop for ever.
        if (room_current() == room && stack_top() == top && room_substate() == sub && progress() == step)
            break;
    }
}

void room_back()
{
    i16 cur = room_current();
    if (cur == ROOM_BUILDING || cur == ROOM_TITLE)
        return;
    if (cur == ROOM_PAUSE) {
        // The pause costs no game time: the folded time goes back to where it stood.
        clock_stop();
        seg_set_i32(GAME_SECONDS_ACC, seg_i32(PAUSE_SAVED_SECONDS));
        clock_restart();
        room_leave();
        clock_step(1);
        return;
    }
    if (cur == ROOM_SAVE_LOAD) {
        if (!room_save_load_back())
            return;
    } else if (cur >= 1 && cur <= 64 && room_substate() != 0) {
        room_escape_dialog(cur, room_substate());
        return;
    }

    if (room_current() >= 0)
        room_animate(2);
    if (room_current() == ROOM_POPUP_STUDIO) {
        ui_message_box(1, nullptr);
        room_leave();
    }
    if (room_leave_actions(room_current())) {
        room_leave();
        if (room_current() == ROOM_BUILDING)
            room_step_out_of_door();
    }
    if (seg_i16(GAME_PHASE) != GAME_PHASE_TITLE)
        ui_show_money();
}

void room_step_out_of_door()
{
    FigureRecord *f = human_figure();
    f->target_door = FIGURE_NO_DOOR;
    f->anim = 0;
    f->exit_x = f->target_x;
}

void room_walk_to_boss()
{
    i16 human = human_player();
    FigureRecord *f = human_figure();
    f->target_door = 2;
    f->target_x = FIGURE_LIFT_X;
    f->target_floor = (i16)(3 * human + 2);
    f->action = FIGURE_WALK;
    while (human_figure()->walk_state != FIGURE_ARRIVED)
        game_frame_pump();
    room_enter(ROOM_BOSS);
    for (int i = 0; i < PLAYER_COUNT; ++i) {
        if (i == seg_i16(BUILDING_HUMAN_FIGURE))
            continue;
        FigureRecord *o = building_figure(i);
        o->action = FIGURE_IDLE;
        o->walk_state = FIGURE_ARRIVED;
        o->x = o->target_x;
        o->floor = o->target_floor;
        o->substate = 0;
    }
    seg_set_i16(BUILDING_LIFT_QUEUE_COUNT, 0);
}

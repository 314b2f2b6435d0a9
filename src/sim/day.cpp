// The clock step and the hour's work: the end of the day at 01:00, the hourly work and the
// three broadcast blocks, and the refresh of the clock line and the time-dependent screens.
#include "sim/day.h"

#include "runtime/clock.h"
#include "runtime/game_vars.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_draw.h"
#include "runtime/gfx_present.h"
#include "runtime/input_pointer.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "runtime/txt_format.h"
#include "runtime/txt_table.h"
#include "shell/host_clock.h"
#include "sim/broadcast.h"
#include "sim/day_hooks.h"
#include "sim/day_monitor.h"
#include "sim/news.h"
#include "sim/records.h"
#include "sim/schedule.h"
#include "sim/studio.h"
#include "sim/txt_cache.h"

namespace {
constexpr u16 PLANNER_STATISTICS = 7;

// Port-only: the hour slot whose blocks `broadcast_phase` counts, 0 while unknown (start, load).
struct TickState {
    i16 pending_slot = 0;
};
TickState tick;

bool tv_family_on() { return game_var(GAME_VAR_TV_FAMILY_OFF) == 0; }

// The room view comes back after the day change: 01:00 is over and 17:00 begins.
void reveal_new_day()
{
    gfx_clip_room_view();
    gfx_clip_room_view();
    gfx_reveal_bitmap(room_view(), 0, 0, 320, 120, 2, 2);
    ui_status_text(txt_text(TEXT_CLOCK_START), CLOCK_STATUS_Y);
    ui_show_viewers();
    ui_show_money();
}

// Steps 1..6 of the day's end: every room left, the closing walk, the new day's rules, the
// reveal, the walk to the boss and a fresh clock.
void change_day()
{
    game_var_set(GAME_VAR_MESSAGE_TEXT, 0);
    broadcast_show_monitor_picture(MONITOR_TEST_PICTURE);
    seg_set_i16(GAME_SIM_HOLD, 1);
    ui_status_text(txt_text(TEXT_CLOCK_DONE), CLOCK_STATUS_Y);
    ui_show_viewers();
    ui_pointer_hide();
    room_back_to_building();
    day_finish();
    seg_set_i16(GAME_HOUR, 17);
    day_start();
    studio_hourly_jobs();
    building_step(0);
    reveal_new_day();
    room_walk_to_boss();
    clock_stop();
    clock_reset();
    clock_read(nullptr);
    seg_set_i16(GAME_SIM_HOLD, 0);
    if (seg_i16(UI_POINTER_COUNTER) != 0 || game_var(GAME_VAR_POINTER_SHAPE) != POINTER_ARROW) {
        seg_set_i16(UI_POINTER_COUNTER, 0);
        game_var_set(GAME_VAR_POINTER_SHAPE, POINTER_ARROW);
    }
    ui_pointer_show();
}

// Screens that follow a rated block: shutter, information cards, monitor, family, money.
void after_block()
{
    clock_freeze();
    i16 minute = seg_i16(GAME_MINUTE);
    if (minute > 54 && clock_hour_slot() > 0 && tv_family_on()) {
        game_var_set(GAME_VAR_SHUTTER_STATE, 0);
        game_var_set(GAME_VAR_SHUTTER, 1);
    }
    game_var_set(GAME_VAR_INFOBOX_REFRESH, 1);
    game_var_set(GAME_VAR_PANEL_REDRAW, 1);
    if (game_var(GAME_VAR_TV_PICTURE_OFF) == 0)
        infobox_load_programme_title();
    broadcast_update_monitor();
    if (minute >= 5 && minute <= 54 && tv_family_on())
        broadcast_setup_screen(0);
    ui_show_money();
    clock_unfreeze();
}

void show_clock(i16 force)
{
    i16 minute = seg_i16(GAME_MINUTE);
    if (minute == seg_i16(CLOCK_SHOWN_MINUTE) && force != 1)
        return;
    char *text = txt_format(seg_str(CLOCK_FORMAT), seg_i16(GAME_HOUR), minute);
    ui_status_text(text, CLOCK_STATUS_Y);
    mem_free(mem_handle(text));
    seg_set_i16(CLOCK_SHOWN_MINUTE, minute);
}

void refresh_planner(i16 minute)
{
    u16 sub = room_substate();
    bool redrawn = false;
    if (sub == 0 || sub == 3 || sub == 4 || sub == 6) {
        if (minute == 0 || minute == 5 || minute == 55) {
            room_planner_refresh();
            redrawn = true;
        }
    } else if (sub == PLANNER_STATISTICS && game_var(GAME_VAR_CHART_PERIOD) == 1) {
        if (minute == 5) {
            ui_pointer_shape(POINTER_BUSY);
            txt_cache_fill_films(TXT_CACHE_HOURLY, game_var(GAME_VAR_CHART_PLAYER));
            txt_cache_fill_series(TXT_CACHE_HOURLY, game_var(GAME_VAR_CHART_PLAYER));
            ui_pointer_shape(0);
        }
        if (minute == 5 || minute == 0) {
            dlg_statistics_chart();
            redrawn = true;
        }
    }
    if (redrawn)
        game_var_set(GAME_VAR_INFOBOX_REFRESH, 1);
}

void refresh_rooms()
{
    i16 minute = seg_i16(GAME_MINUTE);
    if (minute == seg_i16(CLOCK_REFRESHED_MINUTE))
        return;
    i16 room = room_current();
    if (room == ROOM_PLANNER) {
        refresh_planner(minute);
    } else if (room == ROOM_AD_AGENCY && minute > 54) {
        ui_bag_panel(2, 3);
        game_var_set(GAME_VAR_INFOBOX_REFRESH, 1);
    } else if (room == ROOM_NEWS_STUDIO && minute == 0) {
        u16 sub = room_substate();
        if (sub == 0) {
            news_draw_subscriptions(room_owner());
            gfx_present();
        } else if ((sub == 1 || sub == 2) && room_owner() == human_player()) {
            news_draw_agency(2);
            gfx_present();
        }
    }
    seg_set_i16(CLOCK_REFRESHED_MINUTE, minute);
}

void hourly_work()
{
    news_age(85, 85);
    news_generate(1, 0);
    if (room_current() == ROOM_NEWS_STUDIO) {
        ui_pointer_shape(POINTER_BUSY);
        txt_cache_free_news();
        txt_cache_fill_news(room_owner());
        ui_pointer_shape(0);
    }
    studio_hourly_jobs();
    seg_set_i16(LAST_HOUR_SLOT, (i16)(seg_i16(LAST_HOUR_SLOT) + 1));
}

}  // namespace

i16 clock_hour_slot() { return hour_slot_of(seg_i16(GAME_HOUR)); }

void broadcast_forget_pending_slot() { tick = TickState{}; }

i16 clock_first_open_programme_slot()
{
    return (i16)(clock_hour_slot() + (seg_i16(GAME_MINUTE) > 4 ? 1 : 0));
}

i16 clock_first_open_advert_slot()
{
    return (i16)(clock_hour_slot() + (seg_i16(GAME_MINUTE) > 54 ? 1 : 0));
}

i32 day_clock_seconds()
{
    // The same parts clock_read adds, in 32 bits: the folded time and the running span.
    u32 whole = seg_u16(CLOCK_SPAN_TICKS) / 50u;
    u32 s = (u32)seg_i32(GAME_SECONDS_ACC) / 50u +
            whole * (u32)(i32)seg_i16(GAME_SPEED) * (u32)host_clock_multiplier();
    return s >= (u32)CLOCK_DAY_SECONDS ? CLOCK_DAY_SECONDS : (i32)s;
}

void clock_step(i16 force)
{
    if (room_current() == ROOM_PAUSE || game_var(GAME_VAR_CLOCK_FROZEN) != 0)
        return;
    clock_read(nullptr);
    // Mended: the 16-bit reading wraps negative after a long stall late in the day, which kept
    // the day from ending; the 32-bit reading is held at 01:00 instead.
    i32 seconds = day_clock_seconds();
    if (seconds != seg_i16(GAME_SECONDS)) {
        seg_set_i16(GAME_SECONDS, (i16)seconds);
        clock_set_time_of_day((i16)seconds);
    }
    if (seconds > CLOCK_DAY_SECONDS - 1) {
        change_day();
        force = 1;
    }
    if (broadcast_minute_tick())
        after_block();
    show_clock(force);
    refresh_rooms();
}

i16 broadcast_minute_tick()
{
    i16 ran = 0;
    i16 slot = clock_hour_slot();
    if (seg_i16(LAST_HOUR_SLOT) < slot) {
        hourly_work();
        ran = 1;
    }
    // Slots above 7 (01:00 and later) have no cells to rate: only a clock past the day's end
    // could show them.
    if (slot <= 0 || slot > SLOT_LAST_BROADCAST)
        return ran;
    i16 minute = seg_i16(GAME_MINUTE);
    u8 phase = seg_u8(BROADCAST_PHASE);
    // Mended: a clock that jumps from one hour into a later one (a stall) left the phase of the
    // old hour, so the new hour's news and programme were skipped and its adverts judged on old
    // viewers, or, from an hour whose adverts had run, not rated at all. The new hour starts
    // from its news; the old hour's missed blocks stay unrated.
    if (tick.pending_slot > 0 && slot != tick.pending_slot)
        phase = 0;
    tick.pending_slot = slot;
    i16 block = 0;
    if (minute > 54) {
        if (phase <= 2)
            block = (i16)(phase + 1);
    } else if (minute >= 5) {
        if (phase == 3)
            phase = 0;
        if (phase <= 1)
            block = (i16)(phase + 1);
    } else {
        if (phase >= 2)
            phase = 0;
        if (phase == 0)
            block = 1;
    }
    if (block == 0) {
        seg_set_u8(BROADCAST_PHASE, phase);
        return ran;
    }
    broadcast_evaluate_block(block);
    if (block == 1) {
        ui_show_viewers();
    } else if (block == 2) {
        ui_show_viewers();
        broadcast_apply_wear();
    } else {
        schedule_mark_planned();
    }
    seg_set_u8(BROADCAST_PHASE, (u8)(phase + 1));
    return 1;
}

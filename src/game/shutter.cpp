// The status-panel window's shutter: one stage a simulation step, and in between the slats drawn
// at the position the last samples give for the next present, so the shutter rolls smoothly.
#include "game/shutter.h"

#include "game/game_phase_boot.h"
#include "runtime/game_vars.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_draw.h"
#include "runtime/input_pointer.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "runtime/timer.h"
#include "shell/host.h"
#include "shell/host_clock.h"
#include "shell/host_log.h"
#include "ui/ui_status.h"

#include <cstring>

namespace {

// game_vars[23] holds the position and [24] the state (their shared names read the other way).
constexpr int POSITION = GAME_VAR_SHUTTER_STATE;
constexpr int STATE = GAME_VAR_SHUTTER;
constexpr i16 SLAT_ROWS = 5;
constexpr i64 STEP_US = 80000;
constexpr i64 RESTART_AFTER_US = 120000;
constexpr i64 EARLY_US = 40000;
constexpr i64 BETWEEN_LAG_US = 96000;
constexpr i16 COVER_X = 189;  // the pointer's hit point right of this and below 110 covers it
constexpr i16 COVER_Y = 110;

struct ShutterState {
    i32 sample_count = 0;
    i16 sample_pos[3] = {};  // newest first
    u64 sample_us[3] = {};
    i32 smooth = 0;
    bool have_background = false;
    u8 background[SHUTTER_WINDOW_WIDTH * SHUTTER_WINDOW_ROWS] = {};
    int framelog = -1;  // -1 until QUENBO_FRAMELOG is looked at
};
ShutterState sh;

u32 panel_entry(i16 n) { return gfx_sheet_entry(seg_u32(UI_PANEL_SHEET), n); }

void clip_rows(i16 bottom) { *gfx_clip() = ClipWindow{1, 0, 0, SHUTTER_WINDOW_WIDTH, bottom}; }

void draw_frame(u32 t)
{
    gfx_blit_entry(panel_entry(9), t, 0, 0);
    gfx_blit_entry(panel_entry(10), t, 94, 0);
    gfx_blit_entry(panel_entry(11), t, 0, 51);
}

// A closing ends once it reaches the closed position; one asked while an opening had just begun
// at 7 ends too, instead of counting on until its position wraps.
void move_one_stage()
{
    i16 p = game_var(POSITION);
    if (game_var(STATE) == SHUTTER_CLOSING) {
        p = (i16)(p + 1);
        if (p >= SHUTTER_SHUT) {
            p = SHUTTER_SHUT;
            game_var_set(STATE, SHUTTER_IDLE_CLOSED);
        }
    } else if (game_var(STATE) == SHUTTER_OPENING) {
        p = (i16)(p - 1);
        if (p <= 0) {
            p = 0;
            game_var_set(STATE, SHUTTER_OPEN);
        }
    }
    game_var_set(POSITION, p);
}

void restart_samples(i16 p, u64 n)
{
    sh.sample_pos[0] = sh.sample_pos[1] = p;
    sh.sample_us[0] = n;
    sh.sample_us[1] = n - (u64)STEP_US;
    sh.sample_count = 2;
}

// A step that lands near its nominal time is stamped one eighth of the way from there towards
// its real time, so the in-between frames keep an even pace; an early or long-late one is
// stamped when it ran.
void sample(i16 p)
{
    u64 n = timer_now_us();
    if (sh.sample_count == 0 || p - sh.sample_pos[0] > 1 || sh.sample_pos[0] - p > 1) {
        restart_samples(p, n);
    } else if (p == sh.sample_pos[0]) {
        return;
    } else {
        i64 age = (i64)(n - sh.sample_us[0]);
        u64 stamp;
        // Long after the last sample the newest becomes the previous one, re-stamped a step
        // before now, and the older one is dropped.
        bool restart = age > RESTART_AFTER_US;
        if (restart) {
            stamp = n;
            sh.sample_us[0] = n - (u64)STEP_US;
        } else if (age < EARLY_US) {
            stamp = n;
        } else {
            stamp = sh.sample_us[0] + (u64)(STEP_US + (age - STEP_US) / 8);
        }
        sh.sample_pos[2] = sh.sample_pos[1];
        sh.sample_us[2] = sh.sample_us[1];
        sh.sample_pos[1] = sh.sample_pos[0];
        sh.sample_us[1] = sh.sample_us[0];
        sh.sample_pos[0] = p;
        sh.sample_us[0] = stamp;
        sh.sample_count = restart ? 2 : sh.sample_count < 3 ? sh.sample_count + 1 : 3;
    }
    sh.smooth = 1;
    if (sh.framelog < 0)
        sh.framelog = host_env_present("QUENBO_FRAMELOG") ? 1 : 0;
    if (sh.framelog)
        host_log("SHUTTER %d bei %u ms", p, host_ticks_ms());
}

bool between_due() { return sh.smooth && sh.have_background && sh.sample_count >= 2; }

void put_window(u32 bitmap)
{
    gfx_put_screen(bitmap, SHUTTER_WINDOW_X / 8, SHUTTER_WINDOW_Y);
}

}  // namespace

u32 shutter_compose()
{
    u32 t = gfx_new_bitmap(SHUTTER_WINDOW_WIDTH, SHUTTER_WINDOW_ROWS);
    if (!t)
        return 0;
    GfxImage img = gfx_image(t);
    // A new bitmap is colour 0 throughout, its first 8-pixel column included.
    gfx_copy_bitmap(seg_u32(PANEL_WINDOW_BITMAP), t, 0, 0);
    if (game_var(STATE) != SHUTTER_IDLE_CLOSED)
        for (i16 j = 0; j < 5; ++j)
            family_animate(j, t);
    clip_rows(SHUTTER_WINDOW_ROWS);
    gfx_blit_entry(panel_entry(2), t, 84, 4);
    move_one_stage();
    std::memcpy(sh.background, img.pixels, sizeof sh.background);
    sh.have_background = true;
    i16 p = game_var(POSITION);
    sample(p);
    clip_rows(SHUTTER_WINDOW_ROWS);
    for (i16 i = 0; i < p; ++i) {
        gfx_blit_entry(panel_entry(8), t, 0, (i16)(SLAT_ROWS * i));
        gfx_blit_entry(panel_entry(8), t, 0, (i16)(53 - SLAT_ROWS * i));
    }
    draw_frame(t);
    return t;
}

void shutter_update()
{
    u32 t = shutter_compose();
    if (!t)
        return;
    bool covered = input_hotspot_x() > COVER_X && input_hotspot_y() >= COVER_Y &&
                   seg_i16(UI_POINTER_COUNTER) >= 1;
    if (covered)
        ui_pointer_hide();
    put_window(t);
    mem_free(t);
    if (between_due())
        shutter_draw_between();
    if (covered)
        ui_pointer_show();
}

void shutter_step()
{
    if (game_var(STATE) != SHUTTER_IDLE_CLOSED)
        shutter_update();
}

void shutter_draw_between()
{
    if (sh.sample_count < 2 || !sh.have_background)
        return;
    i64 t = (i64)timer_next_present_us() - BETWEEN_LAG_US;
    bool older = t < (i64)sh.sample_us[1] && sh.sample_count == 3;
    int k = older ? 1 : 0;
    i64 ps = (i64)sh.sample_us[k], qs = (i64)sh.sample_us[k + 1];
    i32 pp = sh.sample_pos[k], qp = sh.sample_pos[k + 1];
    i64 e = 1, g;
    if (ps > qs) {
        e = ps - qs;
        g = t - qs < 0 ? 0 : t - qs > e ? e : t - qs;
    } else {
        g = t > qs ? 1 : 0;
    }
    i32 m = (i32)((g * (pp - qp) * 1280 / e + qp * 1280 + 128) >> 8);
    if (!older && t >= ps && (pp == 0 || pp > 5))
        sh.smooth = 0;

    u32 w = gfx_new_bitmap(SHUTTER_WINDOW_WIDTH, SHUTTER_WINDOW_ROWS);
    GfxImage img = gfx_image(w);
    if (!img.pixels)
        return;
    std::memcpy(img.pixels, sh.background, sizeof sh.background);
    clip_rows(SHUTTER_WINDOW_ROWS);
    for (i32 y = m - SLAT_ROWS; y >= -4; y -= SLAT_ROWS)
        gfx_blit_entry(panel_entry(8), w, 0, (i16)y);
    for (i32 y = SHUTTER_WINDOW_ROWS - m; y <= 57; y += SLAT_ROWS)
        gfx_blit_entry(panel_entry(8), w, 0, (i16)y);
    draw_frame(w);
    put_window(w);
    mem_free(w);
}

void shutter_frame_hook()
{
    if (between_due())
        shutter_draw_between();
}

void shutter_forget_state() { sh = ShutterState{}; }
i32 shutter_sample_count() { return sh.sample_count; }
i16 shutter_sample_position(i32 k) { return sh.sample_pos[k]; }
u64 shutter_sample_stamp(i32 k) { return sh.sample_us[k]; }
i32 shutter_smoothing() { return sh.smooth; }

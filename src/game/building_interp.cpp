// The building's in-between frames: once per host frame the view is redrawn at the scroll and
// cabin height between the two recorded steps around a moment just past, and the sub-pixel
// remainder goes to the shell as overlay strips and layers. The game state is left as it was.
#include "game/building_interp.h"

#include "game/building_figures.h"
#include "game/building_lift.h"
#include "game/building_model.h"
#include "game/building_paint.h"
#include "game/building_sign.h"
#include "game/building_view.h"
#include "game/building_view_figures.h"
#include "game/room_manager.h"
#include "runtime/clock.h"
#include "runtime/game_vars.h"
#include "runtime/gfx_palette.h"
#include "runtime/seg.h"
#include "runtime/seg_init_data.h"
#include "runtime/timer.h"
#include "shell/host.h"
#include "shell/host_log.h"
#include "sim/day.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr i32 BAND_FIRST = 3;     // the row above the band, row 0 of every layer
constexpr i32 BAND_ROWS = 110;    // rows 3..112 of the room view
constexpr i32 BAND_BYTES = BAND_ROWS * 320;
constexpr i16 PANEL_WIDTH = 72;
constexpr i16 PANEL_ROWS = 110;
constexpr i16 MAX_SLIDE = 8;      // a larger jump between two steps is shown at once
constexpr u64 PRESENT_LEAD_US = 16000;
constexpr i16 DAY = 1;
constexpr i16 NIGHT = 2;

// Work buffers, made once; the whole image, the building image and the view's band are kept
// here while the view is drawn at the in-between position.
struct InterpState {
    u8 plain[BAND_BYTES] = {};      // A: the band without the signs and tenants
    u8 overlaid[BAND_BYTES] = {};   // B: the band with them
    u8 mask[BAND_BYTES] = {};       // 1 where B shows the signs' own pixels
    u8 view_band[BAND_BYTES] = {};  // the room view's band before the call
    u8 image[65536] = {};           // seg_image before the call
    u8 building[BUILDING_IMAGE_WIDTH * BUILDING_IMAGE_ROWS] = {};
    int framelog = -1;  // -1 until QUENBO_FRAMELOG is looked at
    i32 fakefrac = -1;  // -1 until QUENBO_FAKEFRAC is looked at
};
InterpState st;

u8 *view_band()
{
    GfxImage v = gfx_image(building_room_view());
    if (!v.pixels || v.stride != 320 || v.rows < BAND_FIRST + BAND_ROWS)
        return nullptr;
    return v.pixels + BAND_FIRST * 320;
}

// The pair of recorded steps around T: P the newer, Q the older; G of E microseconds have passed.
struct Pair {
    const BuildingStepEntry *p;
    const BuildingStepEntry *q;
    i64 g;
    i64 e;
};

Pair pick_pair(const BuildingStepEntry *h, int count, i64 t)
{
    int k = 0;
    while (k + 2 < count && t < (i64)h[k + 1].stamp)
        ++k;
    Pair r{&h[k], &h[k + 1], 0, 1};
    i64 ps = (i64)r.p->stamp, qs = (i64)r.q->stamp;
    if (ps > qs) {
        r.e = ps - qs;
        r.g = t <= qs ? 0 : t - qs > r.e ? r.e : t - qs;
    } else {
        r.g = t > qs ? 1 : 0;
    }
    return r;
}

i32 interpolated_scroll(const Pair &w)
{
    i32 ps = w.p->scroll, qs = w.q->scroll;
    if (std::abs(ps - qs) > MAX_SLIDE)
        return ps * 256;
    return (i32)(qs * 256 + (i64)(ps - qs) * 256 * w.g / w.e);
}

i16 interpolated_cabin(const Pair &w, i32 o)
{
    i32 t = w.p->cabin_y, u = w.q->cabin_y;
    i32 v = std::abs(t - u) <= MAX_SLIDE ? (i32)(u + (i64)(t - u) * w.g / w.e) : t;
    // A cabin that kept its place in the view moves with the view.
    if (w.p->cabin_y - w.p->scroll == w.q->cabin_y - w.q->scroll && w.p->scroll != w.q->scroll)
        return (i16)(w.p->cabin_y - w.p->scroll + (o >> 8));
    return (i16)v;
}

// The lift words for a cabin at height c: a cabin at a floor with its doors open keeps the floor.
void place_cabin(i16 c, const Pair &w, i16 saved_y)
{
    if (c == saved_y)
        return;
    i16 floor = seg_i16(LIFT_FLOOR);
    if (seg_i16(LIFT_DOOR) != 0) {
        seg_set_i16(LIFT_OFFSET, (i16)(floor * BUILDING_FLOOR_ROWS - c));
        return;
    }
    bool up = w.q->cabin_y < w.p->cabin_y || (w.q->cabin_y == w.p->cabin_y && c < saved_y);
    if (up) {
        seg_set_i16(LIFT_FLOOR, (i16)(c / BUILDING_FLOOR_ROWS));
        seg_set_i16(LIFT_OFFSET, (i16)-(c % BUILDING_FLOOR_ROWS));
    } else {
        seg_set_i16(LIFT_FLOOR, (i16)((c + 29) / BUILDING_FLOOR_ROWS));
        seg_set_i16(LIFT_OFFSET, (i16)(29 - (c + 29) % BUILDING_FLOOR_ROWS));
    }
}

void redraw(i16 scroll)
{
    building_draw_floors(scroll);
    building_draw_side_panels();
    building_blit_view();
    building_clip(4, 113, 320);
    int n = 0;
    const FigureDrawState *drawn = building_drawn_figures(&n);
    for (int i = 0; i < n; ++i) {
        FigureRecord *f = building_figure(drawn[i].figure);
        f->anim = drawn[i].anim;
        f->action = drawn[i].action;
        building_draw_figure(drawn[i].figure, drawn[i].frame);
    }
}

// The signs and tenants drawn over the band, and a mask of their own pixels: drawn once over
// the band and once over the band with every byte moved by 128, the pixels that came out the
// same both times are theirs.
bool overlay_pixels(u8 *band)
{
    std::memcpy(st.plain, band, BAND_BYTES);
    building_draw_overlays();
    building_draw_tenants();
    std::memcpy(st.overlaid, band, BAND_BYTES);
    for (i32 i = 0; i < BAND_BYTES; ++i)
        band[i] = (u8)(st.plain[i] - 128);
    building_draw_overlays();
    building_draw_tenants();
    bool any = false;
    for (i32 i = 0; i < BAND_BYTES; ++i) {
        st.mask[i] = st.overlaid[i] == band[i];
        any = any || st.mask[i];
    }
    std::memcpy(band, st.plain, BAND_BYTES);
    return any;
}

// The building's own row just above the visible window enters the band as the view slides.
void add_strip(i32 o)
{
    i32 f = o & 255;
    if (f == 0)
        return;
    GfxImage g = gfx_image(building_field(BUILDING_IMAGE));
    i32 r = seg_i16(BUILDING_VIEW_TOP) * BUILDING_FLOOR_ROWS - (o >> 8) - 110;
    if (!g.pixels || r < 0 || r >= BUILDING_IMAGE_ROWS || r >= g.rows)
        return;
    gfx_overlay_add_strip(56, 4, BUILDING_IMAGE_WIDTH, 109, f, g.pixels + r * g.stride);
}

// The side entry's first 109 - j rows from row j + 1, its first row repeated above them.
void fill_panel(u32 panel, u32 entry, i16 j)
{
    GfxImage p = gfx_image(panel), e = gfx_image(entry);
    if (!p.pixels || !e.pixels || j < 0)
        return;
    i32 width = e.stride < p.stride ? e.stride : p.stride;
    i32 top = j < 109 ? j : 109;
    for (i32 y = 0; y <= top && y < p.rows; ++y)
        std::memcpy(p.pixels + y * p.stride, e.pixels, (size_t)width);
    for (i32 k = 0; k < 109 - j && k < e.rows && j + 1 + k < p.rows; ++k)
        std::memcpy(p.pixels + (j + 1 + k) * p.stride, e.pixels + k * e.stride, (size_t)width);
}

void blit_piece(u32 sheet_field, i16 entry, u32 target, i16 x, i16 y)
{
    u32 e = building_entry(sheet_field, entry);
    const SpriteEntry *s = mem_at<SpriteEntry>(e);
    if (!s)
        return;
    building_clip(0, PANEL_ROWS, PANEL_WIDTH);
    gfx_blit_area(e, target, x, y, 0, 0, (i16)(8 * s->width8), s->rows);
}

// The side panels move at a fraction of the view's speed, each with its own sub-pixel shift;
// near the ground the street pieces slide with the view.
void add_side_panels(i32 o, i16 scroll)
{
    i16 speed = game_var(GAME_VAR_LIFT_SPEED);
    if (speed <= 0)
        return;
    u32 panels[4];
    for (u32 &b : panels)
        b = gfx_new_bitmap(PANEL_WIDTH, PANEL_ROWS);
    i16 j = (i16)(scroll / speed);
    fill_panel(panels[0], building_entry(BUILDING_SIDE_SHEET, 2), j);
    fill_panel(panels[1], building_entry(BUILDING_SIDE_SHEET, 1), j);
    if (scroll < 23)
        blit_piece(BUILDING_SHEET_PIECES, 2, panels[3], 0, (i16)(scroll + 88));
    if (scroll <= 11)
        blit_piece(BUILDING_SHEET_PIECES, 3, panels[2], 4, (i16)(scroll + 99));
    if (scroll < 34)
        blit_piece(BUILDING_SHEET_OBJECTS, 27, panels[2], 29, (i16)(scroll + 77));
    i32 panel_fraction = o / speed - j * 256;
    gfx_overlay_add_bitmap(0, 4, 56, 109, panel_fraction, panels[0], 0);
    gfx_overlay_add_bitmap(264, 4, 56, 109, panel_fraction, panels[1], 0);
    if (scroll < 34) {
        gfx_overlay_add_bitmap(0, 4, 56, 109, o & 255, panels[2], 1);
        gfx_overlay_add_bitmap(264, 4, 56, 109, o & 255, panels[3], 1);
    }
    // The shell copied them: the bitmaps go back to the arena at once.
    for (u32 b : panels)
        mem_free(b);
}

bool would_switch_day_and_night()
{
    i16 wanted = clock_hour_slot() > 3 ? NIGHT : DAY;
    return seg_i16(BUILDING_DAY_NIGHT) != wanted;
}

}  // namespace

BuildingInterpPosition building_interp_position(const BuildingStepEntry *h, int count, i64 t,
                                                i32 fakefrac)
{
    if (count < 2)
        return BuildingInterpPosition{h[0].scroll * 256, h[0].cabin_y};
    Pair w = pick_pair(h, count, t);
    i32 o = interpolated_scroll(w);
    if (fakefrac != 0)
        o = (o & ~255) | (fakefrac & 255);
    return BuildingInterpPosition{o, interpolated_cabin(w, o)};
}

i16 building_render_interpolated(i16 a)
{
    int count = 0;
    const BuildingStepEntry *h = building_step_history(&count);
    // The switch between day and night loads other sheets: the next step makes it.
    if (count < 3 || room_current() != ROOM_BUILDING || seg_i16(GAME_SIM_HOLD) == 2 ||
        would_switch_day_and_night())
        return a;
    u8 *band = view_band();
    GfxImage building = gfx_image(building_field(BUILDING_IMAGE));
    if (!band || !building.pixels || building.bytes != sizeof st.building)
        return a;

    i64 step_us = (i64)timer_ticks_to_us((u32)clock_step_ticks());
    i64 t = (i64)timer_next_present_us() - (i64)PRESENT_LEAD_US - step_us;
    Pair w = pick_pair(h, count, t);
    if (st.fakefrac < 0)
        st.fakefrac = host_env_int("QUENBO_FAKEFRAC");
    // Standing still at the newest step, the frame in between is the step's own picture: the
    // screen keeps it and no overlay is needed.
    if (w.p == &h[0] && w.p->scroll == w.q->scroll && w.p->cabin_y == w.q->cabin_y &&
        st.fakefrac == 0 && view_scroll() == h[0].scroll && building_cabin_y() == h[0].cabin_y) {
        gfx_overlay_clear();
        return a;
    }
    BuildingInterpPosition at = building_interp_position(h, count, t, st.fakefrac);
    i32 o = at.scroll256;
    i16 cabin = at.cabin_y;
    if (st.framelog < 0)
        st.framelog = host_env_present("QUENBO_FRAMELOG") ? 1 : 0;
    if (st.framelog)
        host_log("R %llu %ld %d %llu", (unsigned long long)t, (long)o, cabin,
                 (unsigned long long)timer_now_us());

    // Everything the painters touch is put back afterwards: the image, the building image and
    // the view's band.
    std::memcpy(st.image, seg_image, sizeof st.image);
    std::memcpy(st.building, building.pixels, sizeof st.building);
    std::memcpy(st.view_band, band, BAND_BYTES);

    i16 scroll = (i16)(o >> 8);
    i16 saved_y = building_cabin_y();
    seg_set_i16(BUILDING_VIEW_SCROLL, scroll);
    place_cabin(cabin, w, saved_y);
    redraw(scroll);
    bool any = overlay_pixels(band);
    gfx_overlay_clear();
    add_strip(o);
    add_side_panels(o, scroll);
    if (any)
        gfx_overlay_add_masked(0, 4, 320, 109, st.overlaid, st.mask, 320);

    ScreenRect r{building_room_view(), 0, 4, 40, 109, 0, 4};
    gfx_put_rect(&r);
    gfx_overlay_commit();

    std::memcpy(seg_image, st.image, sizeof st.image);
    std::memcpy(building.pixels, st.building, sizeof st.building);
    std::memcpy(band, st.view_band, BAND_BYTES);
    return 0;
}

void building_interp_forget_state() { st.framelog = st.fakefrac = -1; }

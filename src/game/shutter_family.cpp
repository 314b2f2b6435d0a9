// The TV family in the status-panel window: the living room, the five members as the broadcast
// screen poses them, and their small movements while the shutter is not closed.
#include "game/shutter.h"

#include "game/game_phase_boot.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_draw.h"
#include "runtime/rand.h"
#include "runtime/seg.h"
#include "runtime/seg_init_data.h"
#include "sim/day_monitor.h"
#include "ui/ui_status.h"

namespace {

constexpr u32 MEMBER5_FRAMES = 0x0D9C;  // 17 bytes: member 5's frames in state 2
constexpr u16 SALT_BLINK = 1;

u32 window() { return seg_u32(PANEL_WINDOW_BITMAP); }

// The clip is shared by all drawing, so whoever draws next sets it again, as shutter_compose does
// after the family.
void clip_window() { *gfx_clip() = ClipWindow{1, 0, 0, SHUTTER_WINDOW_WIDTH, SHUTTER_WINDOW_ROWS}; }

// Entry n of the member's own sheet into the target at (x, y).
void piece(const FamilyFigure *f, i16 n, u32 target, i16 x, i16 y)
{
    // Entry 0 stands for no picture, which lets tables and variants leave a gap without a test at
    // the call.
    if (n > 0)
        gfx_blit_entry(gfx_sheet_entry(f->sheet, n), target, x, y);
}

void panel_piece(i16 n, u32 target, i16 x, i16 y)
{
    gfx_blit_entry(gfx_sheet_entry(seg_u32(UI_PANEL_SHEET), n), target, x, y);
}

bool in(i16 v, i16 lo, i16 hi) { return v >= lo && v <= hi; }

void animate_member1(FamilyFigure *f, u32 t)
{
    if (f->state == 0)
        return;
    // The state doubles as the mouth's counter: it runs 1..8 and wraps to 1, so it cannot fall
    // back to 0, which means no animation.
    f->state = (i16)(f->state + 1);
    f->counter_b = (i16)(f->counter_b + 1);
    // Entry 5 shows at 44 and 45, then the counter restarts at 1: two steps in every 44.
    if (f->counter_b > 43) {
        piece(f, 5, t, (i16)(f->x + 7), 9);
        if (f->counter_b >= 45)
            f->counter_b = 1;
    }
    i16 mouth = 2;
    if (f->state > 8) {
        f->state = 1;
    } else {
        // Two steps per mouth: states 3 and 4 give k = 2 and entry 3, states 7 and 8 give k = 4
        // and entry 4, the others entry 2.
        i16 k = (i16)((f->state + 1) / 2);
        mouth = k == 2 ? 3 : k == 4 ? 4 : 2;
    }
    piece(f, mouth, t, (i16)(f->x + 10), 16);
    // At most one of the two calls acts, since each tests for a different variant.
    shutter_blink(0, t, 4, 8, 7, 13);
    shutter_blink(0, t, 6, 10, 7, 13);
}

void animate_member2(FamilyFigure *f, u32 t)
{
    if (f->state == 1) {
        f->counter_a = (i16)(f->counter_a + 1);
        // Remainders 48 and 49 pass, so entry 11 shows for two steps in 50.
        if (f->counter_a % 50 > 47)
            piece(f, 11, t, (i16)(f->x + 8), 11);
        shutter_blink(1, t, 2, 10, 8, 17);
        shutter_blink(1, t, 4, 12, 8, 17);
        return;
    }
    if (f->state != 2)
        return;
    // The ranges below test the old count c, the thresholds the new count n, one higher.
    i16 c = f->counter_a, n = (i16)(c + 1);
    bool reset = false;
    // Counts up to 125 play once; after that 126..185 repeats, 60 steps a round.
    if (n > 185) {
        n = 126;
        reset = true;
    }
    f->counter_a = n;
    if (n <= 85) {
        piece(f, 2, t, (i16)(f->x + 8), 7);
        // In new counts, entry 4 shows at 76..80 and entry 5 at 81..85.
        if (in(c, 75, 79))
            piece(f, 4, t, (i16)(f->x + 7), 24);
        else if (in(c, 80, 84))
            piece(f, 5, t, (i16)(f->x + 7), 24);
        return;
    }
    // Entry 13 belongs to new counts 126..155. On the wrap c is still 185 although n is 126, so
    // the reset flag is needed to pick it.
    piece(f, reset || in(c, 125, 154) ? 13 : 3, t, (i16)(f->x + 8), 7);
    piece(f, 6, t, (i16)(f->x + 7), 24);
    if (n > 90)
        piece(f, 7, t, (i16)(f->x + 12), 44);
    if (n > 155)
        piece(f, 8, t, (i16)(f->x + 7), 24);
}

void animate_member3(FamilyFigure *f, u32 t)
{
    if (f->state == 1) {
        if (f->counter_a > 100) {
            f->counter_a = 1;
        } else {
            f->counter_a = (i16)(f->counter_a + 1);
            // The count peaks at 101, so entry 10 shows at 43, 44, 88 and 89.
            if (f->counter_a % 45 > 42)
                piece(f, 10, t, (i16)(f->x + 6), 9);
        }
        shutter_blink(2, t, 11, 11, 6, 8);
        shutter_blink(2, t, 12, 12, 6, 8);
    } else if (f->state == 2) {
        // The zeros are pauses: piece draws nothing, and just the head from entry 15 is seen.
        static const i16 MOUTHS[8] = {2, 3, 2, 3, 0, 2, 0, 3};
        f->counter_a = f->counter_a >= 135 ? (i16)1 : (i16)(f->counter_a + 1);
        piece(f, 15, t, (i16)(f->x + 6), 5);
        // Fifteen steps per table place. Counts 1..15 give -1 and no mouth, 16..30 give 0, and
        // 121..135 give 7, the last place.
        i16 v = (i16)((f->counter_a + 14) / 15 - 2);
        if (v >= 0 && v <= 7)
            piece(f, MOUTHS[v], t, (i16)(f->x + 8), 14);
    } else if (f->state == 3) {
        i16 u = f->counter_a, entry;
        // Entries 4, 5 and 6 play once for 75 steps each. Entries 7 and 8 then alternate every 30
        // steps, as the count goes back to 226 and not to the start.
        if (u + 1 > 285) {
            f->counter_a = 226;
            entry = 7;
        } else {
            f->counter_a = (i16)(u + 1);
            entry = u + 1 <= 225 ? (i16)(3 + (u + 75) / 75) : (i16)(6 + (u - 195) / 30);
        }
        piece(f, entry, t, (i16)(f->x + 6), 4);
    }
}

void animate_member4(FamilyFigure *f, u32 t)
{
    if (f->state == 0)
        return;
    // The limit sets how long the mouth moves, as it starts after 78: 6 steps at 84, 15 at 93, 24
    // at 102.
    i16 limit = f->variant == 6 || f->variant == 7 ? 84 : f->variant == 5 ? 93 : 102;
    f->state = (i16)(f->state + 1);
    if (f->state > limit)
        f->state = 1;
    else if (f->state % 40 > 36)
        piece(f, 10, t, (i16)(f->x + 7), 9);
    shutter_blink(3, t, 6, 6, 7, 0);
    shutter_blink(3, t, 7, 7, 7, 0);
    shutter_blink(3, t, 9, 9, 7, 0);
    // Three steps per picture, in the order 3, 4, 2: state 79 gives 3, 82 gives 4, 85 gives 2.
    if (f->state > 78)
        piece(f, (i16)(2 + ((f->state - 73) / 3 - 1) % 3), t, (i16)(f->x + 2), 12);
}

void animate_member5(FamilyFigure *f, u32 t)
{
    if (f->state == 0)
        return;
    // Place 0 is not used, as a runs 1..4. Place 4 repeats place 2, so the movement swings back
    // through the middle.
    static const i16 LEGS[5] = {0, 8, 9, 10, 9};
    static const i16 BODY[5] = {0, 14, 16, 18, 16};
    f->counter_a = (i16)(f->counter_a + 1);
    i16 a = 1;
    if (f->counter_a > 40) {
        f->counter_a = 1;
    } else {
        if (f->counter_a > 36)
            piece(f, 11, t, (i16)(f->x + 7), 16);
        // Five steps per pose: remainders 0..4 of 20 give 1, 15..19 give 4.
        a = (i16)((f->counter_a % 20 + 5) / 5);
    }
    piece(f, LEGS[a], t, (i16)(f->x + 2), 38);
    piece(f, BODY[a], t, f->x, 11);
    // The body is two entries side by side, the right one numbered one above the left.
    piece(f, (i16)(BODY[a] + 1), t, (i16)(f->x + 16), 11);
    if (f->state == 2) {
        i16 b = f->counter_b, frame;
        // 51 is 17 frames of three steps. The old count 50 reads byte 16, the last one, so a
        // longer limit would need a longer table.
        if (b + 1 > 51) {
            f->counter_b = 1;
            frame = seg_u8(MEMBER5_FRAMES);
        } else {
            f->counter_b = (i16)(b + 1);
            frame = seg_u8(MEMBER5_FRAMES + (u32)(b / 3));
        }
        piece(f, frame, t, (i16)(f->x + 1), 24);
    }
}

}  // namespace

void shutter_blink(i16 j, u32 target, i16 variant, i16 entry, i16 dx, i16 dy)
{
    FamilyFigure *f = family_figure(j);
    // Returns before the counter is touched, so calls for other variants do not use up a running
    // blink.
    if (f->variant != variant)
        return;
    if (f->blink > 0) {
        f->blink = (i16)(f->blink - 1);
        piece(f, entry, target, (i16)(f->x + dx), dy);
    } else if (rand_range(50, SALT_BLINK) == 1) {
        // The starting step draws nothing; the next ten do, as the counter falls from 10 to 0.
        f->blink = 10;
    }
}

void family_animate(i16 j, u32 target)
{
    // shutter_compose passes a fresh copy of the panel window, so these pieces last one step and
    // the stored pose stays unchanged.
    clip_window();
    FamilyFigure *f = family_figure(j);
    switch (j) {
    case 0: animate_member1(f, target); break;
    case 1: animate_member2(f, target); break;
    case 2: animate_member3(f, target); break;
    case 3: animate_member4(f, target); break;
    case 4: animate_member5(f, target); break;
    default: break;
    }
}

void family_draw_background()
{
    u32 t = window();
    if (!t)
        return;
    clip_window();
    // Thirteen columns, 8 pixels apart, span the 104-pixel window.
    for (i16 x = 0; x <= 96; x = (i16)(x + 8)) {
        panel_piece(6, t, x, 0);
        panel_piece(6, t, x, 8);
        panel_piece(7, t, x, 50);
    }
    for (i16 x = 31; x <= 63; x = (i16)(x + 8))
        panel_piece(5, t, x, 14);
    // Drawn after the strip of entry 5, so these two lie on top where they meet it.
    panel_piece(3, t, 0, 14);
    panel_piece(4, t, 67, 14);
}

void family_draw_figure(i16 j)
{
    u32 t = window();
    if (!t || j < 0 || j > 4)
        return;
    clip_window();
    const FamilyFigure *f = family_figure(j);
    i16 x = f->x, v = f->variant;
    switch (j) {
    case 0: {
        // Variants 4 and 6 share their entries with 2 and 3, but are the two that animate_member1
        // lets blink.
        static const i16 FACES[7] = {0, 5, 6, 7, 6, 9, 7};
        piece(f, 1, t, x, 4);
        if (v != 0)
            piece(f, v >= 1 && v <= 6 ? FACES[v] : (i16)(v + 4), t, (i16)(x + 7), 13);
        // Here counter_a is a stage and the pieces add up: 5 draws entries 11, 12, 13 and 14.
        // Stage 7 puts entry 16 in place of 13.
        i16 d = f->counter_a;
        if (d >= 2)
            piece(f, 11, t, x, 28);
        if (d >= 3)
            piece(f, 12, t, x, 37);
        if (d >= 4 && d <= 6)
            piece(f, 13, t, x, 45);
        if (d == 5)
            piece(f, 14, t, (i16)(x + 12), 47);
        if (d == 6)
            piece(f, 15, t, (i16)(x + 1), 46);
        if (d == 7)
            piece(f, 16, t, x, 45);
        break;
    }
    case 1:
        piece(f, 1, t, x, 18);
        // In state 2 the head is left out, because animate_member2 draws it at the same spot on
        // each step.
        if (f->state == 1) {
            piece(f, 9, t, (i16)(x + 8), 7);
            if (v == 5)
                piece(f, 13, t, (i16)(x + 8), 17);
        }
        break;
    case 2:
        piece(f, 1, t, x, 11);
        if (f->state == 1) {
            piece(f, 9, t, (i16)(x + 6), 5);
            // Entry 9 is already drawn, and 11 and 12 are the blink pictures that animate_member3
            // adds.
            if (v != 9 && v != 11 && v != 12)
                piece(f, v, t, (i16)(x + 6), 8);
        } else if (f->state == 2) {
            piece(f, 15, t, (i16)(x + 6), 5);
        }
        break;
    case 3:
        piece(f, 1, t, x, 0);
        // Entries 6, 7 and 9 are blink pictures, so those variants rest on 5, 5 and 8 instead.
        piece(f, v == 6 || v == 7 ? (i16)5 : v == 9 ? (i16)8 : v, t, (i16)(x + 7), 0);
        break;
    case 4:
        piece(f, 1, t, (i16)(x + 7), 11);
        if (v != 0)
            piece(f, v, t, (i16)(x + 7), 19);
        piece(f, 2, t, (i16)(x + 1), 35);
        // State 2 gets no picture here; animate_member5 draws its frames at this same position.
        if (f->state == 1)
            piece(f, 3, t, (i16)(x + 1), 24);
        break;
    default: break;
    }
}

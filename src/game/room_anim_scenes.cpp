// The longer scenes of the room animation: the archive's visitor, the screenplay agency's clerk
// with the screenplays he throws onto the desk and his rebuff, and the film agency's dealer with
// the clerk who comes by every 500 steps.
#include "game/game_pending.h"
#include "game/room_anim.h"
#include "game/room_anim_parts.h"
#include "rooms/room_agency.h"
#include "runtime/clock.h"
#include "runtime/game_vars.h"
#include "runtime/gfx_present.h"
#include "runtime/input_pointer.h"
#include "runtime/rand.h"
#include "runtime/seg_init_data.h"
#include "runtime/timer.h"

namespace {

using namespace room_anim;

constexpr u16 SALT_VISITOR = 1;
constexpr u16 SALT_DEALER = 0x0C00;  // the clerk's own chance, apart from the dealer's offers
constexpr i16 REGION_ARCHIVE = 1, REGION_SCRIPT_AGENCY = 3, REGION_FILM_AGENCY = 5;
constexpr i16 VISITOR_PASSES = 10;
constexpr i16 VISITOR_LAST = 34;
constexpr i16 REBUFF_START = 10001;
constexpr i16 REBUFF_BOX = 10006;
constexpr i16 REBUFF_WRAP = 30000;
constexpr i16 CLERK_LAST = 860;
constexpr i16 FILM_DEALER_LAST = 500;
constexpr u32 ROOM_SHEETS_SLOT7 = ROOM_SHEETS + 28;  // the first flyer's scratch bitmap
constexpr u32 ROOM_SHEETS_SLOT8 = ROOM_SHEETS + 32;  // the second's

// ---- The archive's visitor, drawn straight into the 56x45 background at (232, 12).

i16 visitor_frame_steps(i16 f)
{
    if (f <= 5 || f >= 30)
        return 5;
    if (f <= 9 || f >= 26)
        return 3;
    return 1;
}

void visitor_draw(i16 f)
{
    auto at = [](i16 n, i16 x, i16 y) {
        u32 e = entry(3, n);
        if (e && slot(5)) {
            clip_to(slot(5));
            gfx_blit_entry(e, slot(5), x, y);
        }
    };
    if (f <= 5) {
        at((i16)(8 + f), 2, 0);
    } else if (f <= 9) {
        at((i16)(16 + f), 10, 17);
    } else if (f <= 25) {
        at((i16)(1 + (f - 1) % 8), 10, 17);
        at((i16)(14 + (f - 9) % 8), 22, 37);
    } else if (f == 26) {
        at(13, 2, 0);
        at(25, 10, 17);
    } else if (f <= 29) {
        at((i16)(51 - f), 10, 17);
    } else {
        at((i16)(43 - f), 2, 0);
    }
    if (!slot(5))
        return;
    ui_pointer_hide();
    gfx_put_on_view(slot(5), 232, 12);
    gfx_refresh_region(REGION_ARCHIVE);
    ui_pointer_show();
}

// ---- The screenplay agency's clerk.

const i16 FIRST_FLIGHT_Y[18] = {35, 27, 19, 15, 15, 15, 15, 16, 20, 24, 28, 33, 41, 49, 57, 67, 83, 99};
const i16 SECOND_FLIGHT_Y[17] = {30, 22, 14, 10, 10, 10, 10, 11, 15, 19, 23, 28, 36, 44, 52, 62, 78};

void clerk_idle(i16 p)
{
    static const i16 IDLE[3][3] = {{4, 24, 18}, {5, 25, 17}, {6, 25, 19}};
    if (!refill(6, 5))
        return;
    const i16 *row = IDLE[p / 2 % 3];
    draw(6, 3, 3, 24, 28);
    draw(6, 3, row[0], row[1], row[2]);
    show(6, 208, 32, REGION_SCRIPT_AGENCY);
}

void clerk_throw(i16 p)
{
    if (p % 4 != 0 || !refill(6, 5))
        return;
    i16 r = (i16)((p - 799) / 4);
    draw(6, 3, 2, 25, 12);
    if (r <= 2)
        draw(6, 3, 3, 24, 28);
    const u8 *row = seg_ptr(ROOM_SCRIPT_AGENCY_FRAMES + 3u * (u32)r);
    draw(6, 3, row[0], row[1], row[2]);
    show(6, 208, 32, REGION_SCRIPT_AGENCY);
}

// The clerk turned to the player, with the mouth of step d of his rebuff.
void clerk_rebuff(i16 d)
{
    if (!refill(6, 5))
        return;
    draw(6, 3, 23, 6, 0);
    draw(6, 3, 3, 24, 28);
    draw(6, 3, 4, 24, 18);
    if (d == 1 || d == 5)
        draw(6, 3, 24, 17, 10);
    else if (d >= 2 && d <= 4)
        draw(6, 3, 25, 17, 10);
    show(6, 208, 32, REGION_SCRIPT_AGENCY);
}

// The grab under the flyer and its frame are clipped: the room view's clip, not whatever the
// building's step or the clerk left set, or rows of the saved background stay stale.
void flyer(u32 field, i16 width, i16 rows, u32 scratch, i16 x, i16 y, i16 n)
{
    gfx_clip_room_view();
    gfx_saveunder_place(field, width, rows, scratch, x, y, n);
    ui_pointer_show();
}

void land_screenplay()
{
    gfx_saveunder_remove(ROOM_FLYER_SECOND);
    ui_pointer_show();
    for (int j = 0; j < 5; ++j) {
        i16 x = game_var(42 + j);
        if (x < 0) {
            game_var_set(42 + j, (i16)-x);
            break;
        }
    }
    room_draw_desk_items();
    gfx_present();
}

void clerk_step()
{
    i16 p = (i16)(pos() + 1);
    if (p > CLERK_LAST) {
        set_pos(1);
        return;  // the step that wraps draws nothing
    }
    set_pos(p);
    if (p < 799 || p > 830) {
        if (p % 2 == 0)
            clerk_idle(p);
    } else {
        clerk_throw(p);
    }
    if (p >= 812 && p <= 829) {
        i16 k = (i16)(p - 812);
        flyer(ROOM_FLYER_FIRST, 24, 12, ROOM_SHEETS_SLOT7, (i16)(232 - 8 * k), FIRST_FLIGHT_Y[k],
              (i16)(10 + (93 - k) % 8));
    } else if (p == 830) {
        gfx_saveunder_remove(ROOM_FLYER_FIRST);
        ui_pointer_show();
    }
    if (p >= 824 && p <= 840) {
        i16 k = (i16)(p - 824);
        flyer(ROOM_FLYER_SECOND, 32, 20, ROOM_SHEETS_SLOT8, (i16)(232 - 8 * k), SECOND_FLIGHT_Y[k],
              (i16)(18 + (94 - k) % 5));
    } else if (p == 841) {
        land_screenplay();
    }
}

// ---- The film agency's dealer, and the clerk who passes by.

void dealer_step(i16 p)
{
    if (!refill(6, 5))
        return;
    // What lies on the counter in front of the dealer stays in the picture.
    clip_to(slot(6));
    gfx_copy_area(room_view(), slot(6), 56, 48, 72, 66, 16, 5);
    if (p % 3 == 0)
        seg_set_i16(ROOM_ANIM_CHOICE, (i16)(rand_range(3, SALT_DEALER) - 1));
    i16 r = seg_i16(ROOM_ANIM_CHOICE);
    if (r > 0)
        draw(6, 4, r, 4, 22);
    i16 q = (i16)(p % 56 / 2);
    if (q == 25 || q == 27)
        draw(6, 4, 3, 14, 13);
    else if (q == 26)
        draw(6, 4, 4, 14, 13);
    show(6, 16, 18, REGION_FILM_AGENCY);
}

// Eight frames, three step periods apart, in which nothing else of the game moves.
void clerk_passes()
{
    static const i16 AT[6][2] = {{16, 24}, {16, 21}, {16, 19}, {18, 16}, {16, 14}, {4, 0}};
    u16 wait = (u16)(3 * clock_step_ticks());
    for (i16 frame = 1; frame <= 8; ++frame) {
        while ((u16)(timer_read_idle() - seg_u16(CLOCK_FRAME_TICK)) < wait) {
        }
        seg_set_u16(CLOCK_FRAME_TICK, timer_read_idle());
        if (!slot(6))
            continue;
        gfx_grab_view(slot(6), 16, 18);
        if (frame <= 6)
            draw(6, 4, (i16)(frame + 4), AT[frame - 1][0], AT[frame - 1][1]);
        else
            draw(6, 4, 11, 4, 0);
        ui_pointer_hide();
        gfx_refresh_region(REGION_FILM_AGENCY);
        ui_pointer_show();
    }
}

}  // namespace

namespace room_anim {

void archive_visitor()
{
    u16 s = room_substate();
    if (s != 0 && s != 3 && s != 4)
        return;
    i16 f = pos();
    if (f == 0) {
        if (rand_range(500, SALT_VISITOR) != 1)
            return;
        f = 1;
        set_pos(1);
        seg_set_i16(ROOM_ANIM_DELAY, 0);
        seg_set_i16(ROOM_ANIM_CHOICE, 0);
    }
    visitor_draw(f);
    i16 d = (i16)(seg_i16(ROOM_ANIM_DELAY) + 1);
    if (d < visitor_frame_steps(f)) {
        seg_set_i16(ROOM_ANIM_DELAY, d);
        return;
    }
    seg_set_i16(ROOM_ANIM_DELAY, 0);
    if (f == 25) {
        i16 passes = (i16)(seg_i16(ROOM_ANIM_CHOICE) + 1);
        seg_set_i16(ROOM_ANIM_CHOICE, passes);
        set_pos(passes < VISITOR_PASSES ? (i16)10 : (i16)26);
    } else {
        set_pos(f >= VISITOR_LAST ? (i16)0 : (i16)(f + 1));
    }
}

void script_agency_scene()
{
    i16 p = pos();
    u16 s = room_substate();
    if (p > 9999) {
        if (s <= SCRIPT_AGENCY_CARRY_HELD) {
            set_pos(2);
            clerk_idle(2);
            return;
        }
        clerk_rebuff((i16)((p - 9999) / 3 % 20));
        // A box left open for hours keeps the counter in its range instead of wrapping.
        p = p >= REBUFF_WRAP ? (i16)(REBUFF_BOX + 1) : (i16)(p + 1);
        set_pos(p);
        if (p == REBUFF_BOX) {
            dlg_agency_rebuff(0);
            gfx_present();
            room_set_substate(SCRIPT_AGENCY_REBUFF);
        }
        return;
    }
    // A screenplay already in the air lands before the clerk turns round.
    if (s == SCRIPT_AGENCY_AGENT && p < 800) {
        set_pos(REBUFF_START);
        clerk_rebuff(0);
        return;
    }
    clerk_step();
}

void film_agency_step()
{
    u16 s = room_substate();
    if (s != FILM_AGENCY_IDLE && s != FILM_AGENCY_CARRY_OFFER && s != FILM_AGENCY_CARRY_BAGGED)
        return;
    i16 p = (i16)(pos() + 1);
    if (p > FILM_DEALER_LAST) {
        set_pos(1);
        clerk_passes();
        return;
    }
    set_pos(p);
    dealer_step(p);
}

}  // namespace room_anim

// The rooms' scenery animation: one step per simulation step for the room shown, each drawn
// into its work bitmap over the clean background the room set-up grabbed, and the reset that
// every room exit makes.
#include "game/room_anim.h"

#include "game/game_pending.h"
#include "game/room_anim_parts.h"
#include "game/room_manager.h"
#include "rooms/room_shop.h"
#include "runtime/game_vars.h"
#include "runtime/input_pointer.h"
#include "runtime/mem.h"
#include "runtime/rand.h"
#include "runtime/seg_init_data.h"

namespace room_anim {

void clip_to(u32 bitmap)
{
    const BitmapBlock *b = mem_at<BitmapBlock>(bitmap);
    // The stored width is in units of 8 pixels, so 6 means 48. Without a bitmap the clip window is
    // empty.
    i16 w = b ? (i16)(8 * b->width8) : 0, h = b ? b->rows : 0;
    *gfx_clip() = ClipWindow{1, 0, 0, w, h};
}

// Wipes the previous step's drawing by copying the clean background over the work bitmap. False
// means that one of the two is missing, and the callers then leave the step undrawn although their
// counter has advanced.
bool refill(int work, int background)
{
    if (!slot(work) || !slot(background))
        return false;
    gfx_copy_to_origin(slot(background), slot(work));
    return true;
}

void draw(int work, int s, i16 n, i16 x, i16 y)
{
    u32 e = entry(s, n);
    if (!e || !slot(work))
        return;
    // The clip window is shared, so it is set to this work bitmap before each blit; parts reaching
    // over the edge are cut off.
    clip_to(slot(work));
    gfx_blit_entry(e, slot(work), x, y);
}

void show(int work, i16 x, i16 y, i16 region)
{
    if (!slot(work))
        return;
    // The pointer is off the screen while the picture beneath it changes, and comes back only
    // after the region is refreshed.
    ui_pointer_hide();
    gfx_put_on_view(slot(work), x, y);
    gfx_refresh_region(region);
    ui_pointer_show();
}

}  // namespace room_anim

using namespace room_anim;

namespace {

// Salts of the scenery's own chances, apart from the rules' ones (small numbers).
constexpr u16 SALT_NEWS = 0x0A00;
constexpr u16 SALT_STUDIO = 0x0B00;
constexpr u16 OFFICE_BASE = 0;
constexpr u16 SUPERMARKET_BASE = 0;
constexpr u16 SUPERMARKET_MENU = 1;
constexpr u16 SUPERMARKET_LIST = 2;
constexpr u16 SUPERMARKET_FETCHING = 6;  // the shopkeeper brings the catalogue
constexpr u16 STUDIO_CASTING = 3;
constexpr i16 REGION_NEWS = 4, REGION_STUDIO = 6, REGION_OFFICE = 7, REGION_SUPERMARKET = 8,
              REGION_ESTATE = 9;

// The counter counts 1..last and starts again at `restart`.
i16 count_on(i16 last, i16 restart = 1)
{
    // After a reset the position is 0, so the first step is 1. With last 92 and restart 12, steps
    // 1 to 11 play once and 12 to 92 then repeat.
    i16 p = (i16)(pos() + 1);
    if (p > last)
        p = restart;
    set_pos(p);
    return p;
}

// A random 0..n-1 every `every` steps, kept in room_anim_choice between them.
i16 every_steps(i16 p, i16 every, i16 n, u16 salt)
{
    // Between the multiples of `every` the earlier choice is returned. After a reset that is 0,
    // for which the callers draw nothing.
    if (p % every == 0)
        seg_set_i16(ROOM_ANIM_CHOICE, (i16)(rand_range(n, salt) - 1));
    return seg_i16(ROOM_ANIM_CHOICE);
}

void office()
{
    // The counter moves only in the human player's own office with nothing else open there.
    if (room_owner() != human_player() || room_substate() != OFFICE_BASE)
        return;
    i16 p = count_on(319);
    // Steps 1 to 279 are still. From 280 to 319 the entry is drawn on even steps and left out on
    // odd ones, so it blinks 20 times and ends on the clean background.
    if (p < 280 || !refill(6, 5))
        return;
    if (p % 2 == 0)
        draw(6, 0, 8, 11, 2);
    show(6, 120, 69, REGION_OFFICE);
}

// The ticker light; under the popup the monitor also changes its picture every 4 steps, never
// showing the same one twice in a row.
void news_studio(bool under_popup)
{
    i16 p = count_on(1000);
    if (!refill(4, 3))
        return;
    // The light is on for 4 steps out of 35.
    if (p % 35 >= 21 && p % 35 <= 24)
        draw(4, 2, 1, 6, 0);
    if (under_popup) {
        i16 last = seg_i16(ROOM_ANIM_LAST);
        if (p % 4 == 0) {
            i16 pick = last;
            // Up to 16 draws, each with its own salt, look for a picture other than the last one.
            // If all of them repeat it, the next number is taken, with 6 going on to 0.
            for (u16 k = 0; pick == last && k < 16; ++k)
                pick = (i16)(rand_range(7, (u16)(SALT_NEWS + k)) - 1);
            if (pick == last)
                pick = (i16)((last + 1) % 7);
            seg_set_i16(ROOM_ANIM_LAST, pick);
            last = pick;
        }
        // Picture 0, like the -1 left by a reset, is the bare background; 1 to 6 are entries 2 to
        // 7.
        if (last > 0)
            draw(4, 2, (i16)(last + 1), 6, 6);
    }
    show(4, 232, 49, REGION_NEWS);
}

void studio()
{
    i16 p = count_on(120);
    if (!refill(6, 5))
        return;
    draw(6, 4, 1, 4, 0);
    draw(6, 4, 2, 4, 49);
    if (p >= 98)
        draw(6, 4, 6, 24, 8);
    if (room_substate() == STUDIO_CASTING) {
        // Choices 1 to 4 are entries 7 to 10; 0 adds nothing.
        i16 r = every_steps(p, 6, 5, SALT_STUDIO);
        if (r > 0)
            draw(6, 4, (i16)(6 + r), 24, 17);
    }
    // Three entries take turns for 12 steps each: step 11 shows 15, step 12 shows 16 and step 24
    // shows 17.
    draw(6, 4, (i16)(15 + p / 12 % 3), 41, 4);
    show(6, 0, 30, REGION_STUDIO);
}

// The studio under a message box: the crew turns to the box, then waits.
void studio_under_popup()
{
    // The turn in steps 1 to 11 plays once, and the waiting loop then runs from 12 to 92.
    i16 p = count_on(92, 12);
    if (!refill(6, 5))
        return;
    if (p <= 11) {
        // Rows of three bytes hold entry, x and y. Steps 1 and 2 use row 0, 3 to 5 row 1, 6 to 8
        // row 2 and 9 to 11 row 3.
        const u8 *row = seg_ptr(ROOM_STUDIO_POPUP_FRAMES + 3u * (u32)(p / 3));
        if (row[0] >= 1 && row[0] <= 3)
            draw(6, 4, 1, 4, 0);
        draw(6, 4, row[0], row[1], row[2]);
    } else {
        draw(6, 4, 5, 7, 1);
        i16 r = every_steps(p, 4, 5, SALT_STUDIO);
        if (r > 0)
            draw(6, 4, (i16)(10 + r), 26, 16);
    }
    show(6, 0, 30, REGION_STUDIO);
}

void estate_agent()
{
    i16 p = count_on(46);
    if (!refill(3, 2))
        return;
    // Visible only in the last 6 of the 46 steps.
    if (p >= 41) {
        i16 k = game_var(GAME_VAR_ESTATE_PILE_SHEET);
        // Held to 0..3 so that the table read stays within its four pairs of coordinates.
        k = k < 0 ? (i16)0 : k > 3 ? (i16)3 : k;
        const u8 *at = seg_ptr(ROOM_ESTATE_AGENT_FRAMES + 2u * (u32)k);
        draw(3, 1, 2, at[0], at[1]);
    }
    show(3, 248, 40, REGION_ESTATE);
}

void supermarket()
{
    u16 s = room_substate();
    if (s != SUPERMARKET_BASE && s != SUPERMARKET_MENU && s != SUPERMARKET_LIST &&
        s != SUPERMARKET_FETCHING)
        return;
    // While the catalogue is being fetched the limit is far beyond step 27, so the counter does
    // not start over before the arrival.
    i16 p = s == SUPERMARKET_BASE ? count_on(41) : s == SUPERMARKET_FETCHING ? count_on(32767)
                                                                              : count_on(31);
    if (!refill(6, 5))
        return;
    draw(6, 4, 1, 12, 54);
    if (s == SUPERMARKET_FETCHING) {
        // The catalogue arrives at step 27; a counter already past it arrives at once.
        i16 k = (i16)(p / 4 > 6 ? 6 : p / 4);
        const u8 *at = seg_ptr(ROOM_SUPERMARKET_FRAMES + 2u * (u32)k);
        // The entry changes every 4 steps, from 3 up to 9, which step 24 reaches.
        draw(6, 4, (i16)(k + 3), at[0], at[1]);
        show(6, 0, 20, REGION_SUPERMARKET);
        if (p >= 27) {
            // The sub-state changes before the menu opens, so the next step already takes the
            // menu's branch and does not deliver the catalogue again.
            room_set_substate(SUPERMARKET_MENU);
            dlg_supermarket_menu(0);
        }
        return;
    }
    draw(6, 4, 9, 6, 1);
    if (s == SUPERMARKET_BASE) {
        // Steps 1 to 7 and 40 to 41 give 0 and draw nothing extra; from 8 to 39 entries 1 to 4
        // follow each other every 8 steps.
        i16 k = (i16)(p / 8 % 5);
        if (k > 0)
            draw(6, 1, k, 17, 0);
    } else {
        i16 k = (i16)(p / 10 % 3);
        const u8 *at = seg_ptr(0x0D66 + 2u * (u32)k);
        draw(6, 4, (i16)(10 + k), at[0], at[1]);
    }
    show(6, 0, 20, REGION_SUPERMARKET);
}

// The screen below a popup.
i16 room_below()
{
    i16 top = seg_i16(ROOM_STACK_TOP);
    // An empty stack or an index out of range gives 0 instead of reading outside the stack.
    return top >= 1 && top <= ROOM_STACK_MAX ? seg_i16(ROOM_STACK + 2u * (u32)top) : (i16)0;
}

void free_flyer(u32 field)
{
    SaveUnderSlot *s = seg_at<SaveUnderSlot>(field);
    if (s->saved)
        mem_free(s->saved);
    // Cleared after freeing, so a second reset does not free the same block again.
    s->saved = 0;
}

}  // namespace

void room_animate(i16 mode)
{
    if (mode == ROOM_ANIM_RESET) {
        set_pos(0);
        seg_set_i16(ROOM_ANIM_CHOICE, 0);
        // -1 differs from every picture number, so the first pick under a popup is free.
        seg_set_i16(ROOM_ANIM_LAST, -1);
        free_flyer(ROOM_FLYER_FIRST);
        free_flyer(ROOM_FLYER_SECOND);
        free_flyer(ROOM_FLYER_SPARE);
        return;
    }
    // While the infobox is shown the counter stands still too, and the animation goes on
    // afterwards where it stopped.
    if (game_var(GAME_VAR_INFOBOX_SHOWN) != 0)
        return;
    switch (room_current()) {
    case ROOM_OFFICE: office(); break;
    case ROOM_NEWS_STUDIO:
        if (room_substate() == 0)
            news_studio(false);
        break;
    case ROOM_POPUP_LEAVE:
        // A popup covers the room but the scenery goes on: the screen below decides which variant
        // runs, and other rooms stay still.
        if (room_below() == ROOM_NEWS_STUDIO)
            news_studio(true);
        else if (room_below() == ROOM_STUDIO)
            studio_under_popup();
        break;
    case ROOM_ARCHIVE: archive_visitor(); break;
    case ROOM_STUDIO: studio(); break;
    case ROOM_FILM_AGENCY: film_agency_step(); break;
    case ROOM_SCRIPT_AGENCY: script_agency_scene(); break;
    case ROOM_ESTATE_AGENT: estate_agent(); break;
    case ROOM_SUPERMARKET: supermarket(); break;
    default: break;
    }
}

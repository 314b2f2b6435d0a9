// The agencies' screens: the dealer's shelf of the film agency, the advertising agency's racks
// and the screenplay agency's desk. Each keeps the clean background of its area in a room slot
// its room's set-up leaves free (the room manager frees it on leaving) and draws the offers
// over it again after every change.
#include "sim/market.h"

#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_draw.h"
#include "runtime/image_fields.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "runtime/seg_init_data.h"
#include "sim/records.h"

namespace {

constexpr int SLOT_SCRIPT_DESK = 3;  // sheet of the screenplay stacks
constexpr int SLOT_AD_ICONS = 1;
constexpr int SLOT_FILM_SPINES = 3;
constexpr int SLOT_FILM_BACKGROUND = 7;
constexpr int SLOT_SCRIPT_BACKGROUND = 4;
constexpr int SLOT_AD_BACKGROUND = 4;
constexpr i8 SCRIPT_MARK_HIDDEN = 99;

u32 slot_field(int k) { return ROOM_SHEETS + 4u * (u32)k; }
u32 slot_entry(int k, i16 i) { return gfx_sheet_entry(room_sheet((u32)k), i); }

// Puts the kept background of the area back, keeping it first when the slot is empty (or
// anew when `fresh`).
void restore_area(int k, i16 x, i16 y, i16 w, i16 h, bool fresh)
{
    gfx_clip_room_view();
    u32 kept = seg_u32(slot_field(k));
    if (kept != 0 && !fresh) {
        gfx_put_on_view(kept, x, y);
        return;
    }
    if (kept != 0)
        mem_free_ptr(seg_ptr(slot_field(k)));
    kept = gfx_new_bitmap(w, h);
    seg_set_u32(slot_field(k), kept);
    if (kept != 0)
        gfx_grab_view(kept, x, y);
}

}  // namespace

void market_draw_film_agency(i16 mode)
{
    restore_area(SLOT_FILM_BACKGROUND, 72, 59, 112, 44, mode == 0);
    for (int i = 1; i <= MARKET_SLOTS; ++i) {
        const FilmOffer *o = film_offer(i);
        if (o->programme == 0 || o->mark < 0)
            continue;
        u32 row = FILM_AGENCY_OFFER_RECTS + 8u * (u32)i;
        gfx_blit_to_view(slot_entry(SLOT_FILM_SPINES, (i16)i), seg_i16(row), seg_i16(row + 2));
    }
}

void market_draw_ad_agency()
{
    restore_area(SLOT_AD_BACKGROUND, 72, 43, 136, 70, false);
    for (int j = 1; j <= MARKET_SLOTS; ++j) {
        const AdOffer *o = ad_offer(j);
        if (o->contract == 0 || o->mark < 0)
            continue;
        i16 x, y;
        if (j <= 3) {
            x = (i16)(107 + 8 * (j - 1));
            y = 76;
        } else if (j <= 7) {
            x = (i16)(127 + 8 * (j - 4));
            y = 61;
        } else {
            x = (i16)(153 + 8 * (j - 8));
            y = 43;
        }
        gfx_blit_to_view(slot_entry(SLOT_AD_ICONS, 1), x, y);
    }
}

void market_draw_script_agency()
{
    restore_area(SLOT_SCRIPT_BACKGROUND, 88, 31, 64, 33, false);
    for (int k = 1; k <= SCRIPT_OFFER_SLOTS; ++k) {
        const ScriptOffer *o = script_offer(k);
        if (o->script == 0 || o->mark < 0 || o->mark == SCRIPT_MARK_HIDDEN)
            continue;
        gfx_blit_to_view(slot_entry(SLOT_SCRIPT_DESK, (i16)k), (i16)(84 + 7 * k), 35);
    }
}

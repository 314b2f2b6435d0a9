// The hover test, once per frame-pump pass outside the building: what lies under the pointer
// over the status panel, and the order of the pass. The rooms' rules are in infobox_hit_rooms.cpp.
#include "rooms/infobox.h"
#include "rooms/infobox_hit.h"

#include "game/room_manager.h"
#include "rooms/room_dispatch.h"
#include "runtime/game_vars.h"
#include "runtime/image_fields.h"
#include "runtime/input_pointer.h"
#include "runtime/seg.h"
#include "runtime/txt_format.h"
#include "runtime/txt_table.h"
#include "sim/day.h"
#include "sim/records.h"

#include <initializer_list>

namespace {

// Each hover pass clears the card record, finds the hotspot, then asks either the status panel or
// the room's rules for a code and hands it to infobox_show. The card's cell position travels
// beside the code in INFOBOX_X and INFOBOX_Y, so a rule calls infobox_place as it returns.
// Plain-text rules also fill their slots before that. The last code, room and sub-state survive
// the clearing and let the next pass tell a new card from one already shown.
constexpr i16 TEXT_DAY = 81;  // "#d. day"

void clear_record()
{
    for (u32 f : {INFOBOX_X, INFOBOX_Y, INFOBOX_WIDTH, INFOBOX_HEIGHT, INFOBOX_ARG, INFOBOX_SIGN_X,
                  INFOBOX_SIGN_Y, INFOBOX_ITEM, INFOBOX_LOOP, INFOBOX_INDEX, INFOBOX_SCRIPT,
                  INFOBOX_EPISODE, INFOBOX_POINTER_HIDDEN, INFOBOX_FORCE_PRESENT})
        seg_set_i16(f, 0);
    // Frees slots 0 to 7, so a text the last pass prepared but did not draw is not lost.
    infobox_slots_free(0xFFu);
}

int pointer_shown() { return seg_i16(UI_POINTER_COUNTER) == 1; }

i16 status_panel_code()
{
    // Only x is tested here, because the caller has already required a row below 120.
    if (input_hotspot_x() <= 119 && clock_hour_slot() >= 1 && seg_i16(GAME_SIM_HOLD) == 0)
        return infobox_place(7000, 1, 6, 15, 7);
    if (input_pointer_in_rect(153, 128, 194, 137))
        return infobox_place(17000, 17, 9, 8, 4);
    if (input_pointer_in_rect(153, 148, 194, 158))
        return infobox_place(18000, 12, 7, 14, 6);
    if (input_pointer_in_rect(153, 181, 194, 190)) {
        if (infobox_text_due(5000))
            infobox_text_card(seg_str(INFOBOX_LAYOUT_ONE_ROW), txt_format(txt_text(TEXT_DAY), seg_i16(GAME_DAY)));
        return infobox_place(5000, 16, 12, 6, 1);
    }
    return 0;
}

}  // namespace

i16 infobox_place(i16 code, i16 x, i16 y, i16 width, i16 height)
{
    seg_set_i16(INFOBOX_X, x);
    seg_set_i16(INFOBOX_Y, y);
    // A zero keeps the field as it stands, which is 0 after clear_record.
    if (width != 0)
        seg_set_i16(INFOBOX_WIDTH, width);
    if (height != 0)
        seg_set_i16(INFOBOX_HEIGHT, height);
    return code;
}

int infobox_text_due(i16 code)
{
    return code != seg_i16(INFOBOX_LAST_CODE) || game_var(GAME_VAR_INFOBOX_REFRESH) != 0;
}

void infobox_text_card(const char *layout, char *text)
{
    infobox_slot_set(0, text);
    infobox_slot_borrow(INFOBOX_LAYOUT_SLOT, layout);
}

void infobox_hit_test()
{
    clear_record();
    seg_set_i16(ROOM_CLICK_CODE, room_find_hotspot(1));
    i16 hy = input_hotspot_y();
    // Returning before infobox_show leaves the present card and its last code untouched.
    if (hy <= 119 && !pointer_shown() && input_carried_image()->entry == 0)
        return;
    if (seg_i16(GAME_SIM_HOLD) != 0)
        return;
    // Forgetting the last code makes the first card in the new room count as new, even when its
    // code is the same.
    if (room_current() != seg_i16(INFOBOX_LAST_ROOM) || room_substate() != seg_u16(INFOBOX_LAST_SUBSTATE)) {
        seg_set_i16(INFOBOX_LAST_ROOM, room_current());
        seg_set_u16(INFOBOX_LAST_SUBSTATE, room_substate());
        seg_set_i16(INFOBOX_LAST_CODE, 0);
        game_var_set(GAME_VAR_INFOBOX_SHOWN, 0);
    }
    i16 code = hy > 120 && pointer_shown() ? status_panel_code() : infobox_room_code();
    infobox_show(code);
}

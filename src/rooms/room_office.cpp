// The office's click handler.
#include "rooms/room_office.h"

#include "game/room_manager.h"
#include "rooms/blocks.h"
#include "rooms/dlg_new_game.h"
#include "rooms/dlg_office.h"
#include "rooms/room_dispatch.h"
#include "rooms/room_planner.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_draw.h"
#include "runtime/gfx_present.h"
#include "runtime/hotspot_codes.h"
#include "runtime/seg.h"
#include "sim/day_monitor.h"
#include "sim/records.h"
#include "ui/ui_popup.h"
#include "ui/ui_widgets.h"

namespace {

// Sends an office click to another room, a dialog or the blocks game. An open notice takes the
// next click whatever it hits; otherwise the click code picks the action, and some actions need
// the human to own the office. The blocks buttons do not move a piece themselves: they leave a
// pending move in GAME_VAR_BLOCKS_MOVE.
u32 office_entry(i16 i) { return gfx_sheet_entry(room_sheet(0), i); }

// The falling-blocks buttons: pending move and the pressed picture.
void press_blocks_button(i16 code)
{
    struct Button {
        i16 move, entry, x, y;
    };
    // The rows must stand in the order of the click codes from OFFICE_CLICK_BLOCKS_ROTATE_ON up;
    // the code after it takes the second row, which leaves move 1 and draws entry 19.
    static const Button buttons[4] = {{2, 18, 189, 89}, {1, 19, 202, 89}, {3, 20, 189, 101},
                                      {4, 21, 202, 101}};
    const Button &b = buttons[code - OFFICE_CLICK_BLOCKS_ROTATE_ON];
    game_var_set(GAME_VAR_BLOCKS_MOVE, b.move);
    gfx_blit_to_view(office_entry(b.entry), b.x, b.y);
    gfx_present();
}

}  // namespace

void room_office_click()
{
    if (room_substate() == OFFICE_NOTICE_SHOWN) {
        gfx_present();
        room_set_substate(0);
        return;
    }
    i16 o = game_var(GAME_VAR_ROOM_OWNER);
    int own = o == human_player();
    switch (seg_i16(ROOM_CLICK_CODE)) {
    case OFFICE_CLICK_STATION_MAP: room_enter(ROOM_STATION_MAP); break;
    case OFFICE_CLICK_PLANNER: room_enter(ROOM_PLANNER); break;
    case OFFICE_CLICK_SAFE:
        if (own) {
            gfx_blit_to_view(office_entry(1), 63, 12);
            gfx_present();
            room_enter(ROOM_SAVE_LOAD);
        }
        break;
    case OFFICE_CLICK_NOTICE:
        // The owner is checked first because it becomes part of the variable's index; 0 there
        // means no notice to show.
        if (o >= 1 && o <= PLAYER_COUNT && game_var(GAME_VAR_NOTICE_BASE + o) != 0) {
            dlg_player_notice(o);
            room_set_substate(OFFICE_NOTICE_SHOWN);
        }
        break;
    case OFFICE_CLICK_BLOCKS_FASTER:
        // A click shortens the delay by 1 down to a floor of 1: 3, 2, 1, 1.
        game_var_set(GAME_VAR_BLOCKS_DELAY, game_var(GAME_VAR_BLOCKS_DELAY) > 2
                                                ? (i16)(game_var(GAME_VAR_BLOCKS_DELAY) - 1)
                                                : (i16)1);
        break;
    case OFFICE_CLICK_DOOR: room_back(); break;
    case OFFICE_CLICK_BLOCKS_ROTATE_ON:
    case OFFICE_CLICK_BLOCKS_ROTATE_BACK:
    case OFFICE_CLICK_BLOCKS_LEFT:
    case OFFICE_CLICK_BLOCKS_RIGHT: press_blocks_button(seg_i16(ROOM_CLICK_CODE)); break;
    case OFFICE_CLICK_COMPUTER:
        if (own && game_var(GAME_VAR_BLOCKS_ENABLED) != 0) {
            game_var_set(GAME_VAR_BLOCKS_PHASE, 0);
            dlg_blocks_screen(0);
            gfx_present();
            room_set_substate(OFFICE_BLOCKS_OPEN);
        }
        break;
    // Uses the same pending-move variable as the four buttons but draws no pressed picture.
    case OFFICE_CLICK_BLOCKS_DROP: game_var_set(GAME_VAR_BLOCKS_MOVE, 5); break;
    default: break;
    }
}

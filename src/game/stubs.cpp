// Game-flow routines that are not built yet.
#include "game/game_pending.h"
#include "game/room_anim.h"
#include "game/shutter.h"
#include "rooms/room_agency.h"
#include "rooms/room_shop.h"
#include "runtime/game_vars.h"
#include "runtime/gfx_present.h"
#include "runtime/image_fields.h"
#include "shell/stub.h"
#include "shell/types.h"

namespace {

// The shutter's position (word 23) runs from 0 open to 6 shut; its request word (24) is 0 once
// it is closed, 1 while it closes, 2 while it opens, 3 when open.
constexpr i16 SHUTTER_SHUT = 6;
constexpr i16 SHUTTER_CLOSED = 0;
constexpr i16 SHUTTER_CLOSING = 1;

}  // namespace

// The status-panel shutter does not move, but a requested closing ends at once: the restart and
// the load wait for the closed state, and nothing else would ever set it.
void shutter_step()
{
    QUENBO_STUB("shutter_step");
    if (game_var(GAME_VAR_SHUTTER) == SHUTTER_CLOSING) {
        game_var_set(GAME_VAR_SHUTTER_STATE, SHUTTER_SHUT);
        game_var_set(GAME_VAR_SHUTTER, SHUTTER_CLOSED);
    }
}
void shutter_frame_hook() { QUENBO_STUB("shutter_frame_hook"); }

// The room's scenery stands still. Only the turns that open a box are kept, at once, as the
// scene's last frame would: the screenplay agent's rebuff after a click on him (sub-state 3),
// so the box can be closed and the room left again; the supermarket's menu once the clerk has
// been clicked (sub-state 6).
void room_animate(i16 mode)
{
    QUENBO_STUB("room_animate");
    if (mode == 2)
        return;
    if (room_current() == ROOM_SUPERMARKET && room_substate() == SUPERMARKET_CLERK) {
        dlg_supermarket_menu(0);
        room_set_substate(SUPERMARKET_MENU);
        return;
    }
    if (room_current() != ROOM_SCRIPT_AGENCY || room_substate() != SCRIPT_AGENCY_AGENT)
        return;
    dlg_agency_rebuff(0);
    gfx_present();
    room_set_substate(SCRIPT_AGENCY_REBUFF);
}

// Estate-agent piles: nothing is shown yet.
void room_draw_estate_piles() { QUENBO_STUB("room_draw_estate_piles"); }

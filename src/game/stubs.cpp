// Game-flow routines that are not built yet.
#include "game/game_pending.h"
#include "game/room_anim.h"
#include "rooms/room_agency.h"
#include "rooms/room_shop.h"
#include "runtime/game_vars.h"
#include "runtime/gfx_present.h"
#include "runtime/image_fields.h"
#include "shell/stub.h"
#include "shell/types.h"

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

// The estate agent's rental plan: a click on a studio's sign asks whether the human gives up
// its own studio or rents a free one; a studio busy with a production takes the answer when the
// production ends. Also the agent's piles, which grow with the rents.
#include "rooms/room_studio.h"

#include "game/building_board.h"
#include "game/room_manager.h"
#include "rooms/room_dispatch.h"
#include "runtime/gfx_present.h"
#include "runtime/hotspot_codes.h"
#include "runtime/image_fields.h"
#include "runtime/input_pointer.h"
#include "runtime/seg.h"
#include "runtime/txt_format.h"
#include "runtime/txt_table.h"
#include "sim/records.h"
#include "sim/studio.h"
#include "ui/ui_popup.h"
#include "ui/ui_status.h"

namespace {

constexpr i16 TEXT_GIVE_UP = 116;
constexpr i16 TEXT_FOR_RENT = 118;
constexpr i16 PILES_MAX = 10;

// The notices for a request that waits for the production to end. The text table has no
// wording of its own for them.
const char *waiting_notice(bool rent)
{
    bool german = seg_i16(GAME_LANGUAGE) == LANG_GERMAN;
    if (rent)
        return german ? "Das Studio produziert noch. Es ist Ihres, sobald die Produktion beendet ist."
                      : "The studio is still producing. It will be yours as soon as the production is finished.";
    return german ? "Das Studio produziert noch. Es wird frei, sobald die Produktion beendet ist."
                  : "The studio is still producing. It will be given up as soon as the production is finished.";
}

i16 question_studio() { return seg_i16(RENTAL_QUESTION_STUDIO); }

// The sign under the hit point: its box opens when the studio can be given up or rented.
void sign_click()
{
    i16 x = input_hotspot_x(), y = input_hotspot_y();
    for (i16 f = 1; f <= FLOOR_COUNT; ++f) {
        const FloorRecord *r = floor_record(f);
        for (i16 k = 0; k < 4 && r->kind[k] >= 1 && r->kind[k] <= 3; ++k) {
            i16 sx = 0, sy = 0;
            building_sign_screen_pos(f, k, &sx, &sy);
            if (x < sx || x > sx + 9 || y < sy || y > sy + 10)
                continue;
            i16 s = r->rent_index[k];
            seg_set_i16(RENTAL_QUESTION_STUDIO, s);
            if (s < 1 || s > STUDIO_COUNT)
                return;
            const StudioRecord *st = studio_record(s);
            if ((i8)st->pending > 0)
                return;  // a rent waits for the production; a waiting release asks again
            if (st->renter == human_player()) {
                ui_yes_no_box(txt_format(txt_text(TEXT_GIVE_UP), st->size), 0);
                room_set_substate(RENTAL_RELEASE_QUESTION);
            } else if (st->renter == STUDIO_FREE) {
                ui_yes_no_box(txt_format(txt_text(TEXT_FOR_RENT), st->rent * 3 / 2, st->size), 0);
                room_set_substate(RENTAL_RENT_QUESTION);
            }
            // The box is drawn into the room view; put it on the screen now, which also takes away
            // a card resting there (a card's leaving the sub-state does not erase it).
            gfx_present();
            return;  // the signs do not overlap
        }
    }
}

void answer(i16 code, bool rent)
{
    if (code != RENTAL_CLICK_YES && code != RENTAL_CLICK_NO)
        return;
    ui_yes_no_box(nullptr, 1);
    room_set_substate(RENTAL_IDLE);
    i16 s = question_studio();
    if (code == RENTAL_CLICK_NO || s < 1 || s > STUDIO_COUNT) {
        gfx_present();
        return;
    }
    // No test of the money: a rent the human cannot pay takes it below zero.
    if (rent)
        studio_request_rent(human_player(), s);
    else
        studio_request_release(s);
    room_rental_draw();
    gfx_present();
    if (rent)
        ui_show_money();
    i8 pending = (i8)studio_record(s)->pending;
    if (rent ? pending == human_player() : pending == -1)
        ui_warning_string(waiting_notice(rent));
}

}  // namespace

void room_rental_click()
{
    i16 code = seg_i16(ROOM_CLICK_CODE);
    switch (room_substate()) {
    case RENTAL_IDLE: sign_click(); break;
    case RENTAL_RELEASE_QUESTION: answer(code, false); break;
    case RENTAL_RENT_QUESTION: answer(code, true); break;
    default: break;
    }
    room_estate_pile_count();
}

i16 room_estate_pile_count()
{
    i32 rents = 0;
    for (int s = 1; s <= STUDIO_COUNT; ++s)
        rents += studio_record(s)->rent;
    i32 base = seg_i32(ESTATE_BASE_RENT);
    i32 step = base / 10 == 0 ? 1 : base / 10;
    i32 n = (i32)(((i64)rents - base + 1) / step + 1);
    if (n > PILES_MAX)
        n = PILES_MAX;
    game_var_set(GAME_VAR_ESTATE_PILES, (i16)n);
    return (i16)n;
}

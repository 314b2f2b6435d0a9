// The porter's desk: the greeting names the human, and the bailiff's news its victim.
#include "rooms/room_porter.h"

#include "rooms/dlg_speech.h"
#include "runtime/game_vars.h"
#include "runtime/image_fields.h"
#include "runtime/mem.h"
#include "runtime/txt_format.h"
#include "runtime/txt_table.h"
#include "sim/records.h"

namespace {

// Chooses the porter's text from the day's event and its target, then runs the talk as two
// alternating clicks. In sub-state 0 a click formats and shows the text and moves to 1; in any
// other it ends the speech and goes back to 0.
constexpr i16 TEXT_BAILIFF_AT_YOURS = 314;
constexpr i16 TEXT_BAILIFF_AT_RIVALS = 315;
constexpr i16 TEXT_BAILIFF_AT_AGENCY = 316;
constexpr i16 TEXT_BORING_DAY = 317;

const char *name_of(i16 p) { return mem_at<char>(player_record(p)->name); }

}  // namespace

i16 room_porter_text(i16 event_kind, i16 target)
{
    if (event_kind != PORTER_BAILIFF_EVENT)
        return TEXT_BORING_DAY;
    // Tested before the range of players, which the human's own number would also pass.
    if (target == human_player())
        return TEXT_BAILIFF_AT_YOURS;
    if (target >= 1 && target <= PLAYER_COUNT)
        return TEXT_BAILIFF_AT_RIVALS;
    if (target == PORTER_FILM_AGENCY)
        return TEXT_BAILIFF_AT_AGENCY;
    return TEXT_BORING_DAY;
}

void room_porter_click()
{
    if (room_substate() != 0) {
        dlg_porter_speech(1, nullptr);
        room_set_substate(0);
        return;
    }
    i16 target = game_var(GAME_VAR_WATCHDOG_PLAYER);
    i16 n = room_porter_text(game_var(GAME_VAR_EVENT_KIND), target);
    const char *human = name_of(human_player());
    // The target's name is fetched only for the rivals' text, since only there is the target known
    // to be a player's number; the agency's 8 must not index the player records.
    char *text = n == TEXT_BAILIFF_AT_RIVALS ? txt_format(txt_text(n), human, name_of(target))
                                             : txt_format(txt_text(n), human);
    dlg_porter_speech(0, text);
    room_set_substate(1);
}

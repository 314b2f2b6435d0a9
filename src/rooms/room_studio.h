// The rooms of a player's programme stock and production: the archive (eleven genre shelves and
// the bag, between which the human moves films and series), the studio (a screenplay booked,
// shopping lists written, a critique and the start of a production) and the estate agent's
// rental plan (studios rented and given up). The click handlers are in rooms/room_dispatch.h.
#pragma once
#include "shell/types.h"

// Archive sub-states.
constexpr u16 ARCHIVE_IDLE = 0;
constexpr u16 ARCHIVE_GENRE_MENU = 1;
constexpr u16 ARCHIVE_SERIES_TOOL = 2;
constexpr u16 ARCHIVE_CARRY_SHELF = 3;
constexpr u16 ARCHIVE_CARRY_BAG = 4;
// Studio sub-states.
constexpr u16 STUDIO_IDLE = 0;
constexpr u16 STUDIO_CARRY_HELD = 1;    // a screenplay from the holdings
constexpr u16 STUDIO_CARRY_BOOKED = 2;  // the screenplay taken out of the studio
constexpr u16 STUDIO_MENU = 3;
constexpr u16 STUDIO_CRITIQUE = 4;
// Rental-plan sub-states.
constexpr u16 RENTAL_IDLE = 0;
constexpr u16 RENTAL_RELEASE_QUESTION = 1;
constexpr u16 RENTAL_RENT_QUESTION = 2;

// The screenplay a swap took out of the studio, and its episode.
constexpr u32 STUDIO_SWAPPED_SCRIPT = 0x8EF7;
constexpr u32 STUDIO_SWAPPED_EPISODE = 0x8EE7;
// The studio whose question box is open on the rental plan.
constexpr u32 RENTAL_QUESTION_STUDIO = 0x8EF5;

// Archive: the carried programme onto its shelf, or into the bag; both end the carrying.
void room_archive_drop_to_shelf();
void room_archive_drop_to_bag();
// When the archive is shown: its programme texts are built again for its owner.
void room_archive_refresh_hook();

// Studio: the carried screenplay into the holdings, or booked into the studio; the studio's
// screenplay taken out onto the pointer; the carried one booked in exchange for the studio's.
void room_studio_drop_to_bag();
void room_studio_drop_to_studio();
void room_studio_take_script();
void room_studio_swap_script();
// The studio menu box (0 open, 1 close, 2 redraw) with the episodes that have lists.
void dlg_studio_menu(i16 mode);
// The production manager's critique of the planned episode in its box over the menu.
void room_studio_critique();
// The critique's two texts for studio s: the headline and the second line (0 for none).
struct StudioCritique {
    i16 headline, second, remark;  // remark: the text the second line's "#s" names, or 0
};
StudioCritique room_studio_critique_texts(i16 s);

// The estate agent's piles: 1 and one more for every tenth by which the rents have grown past
// their starting sum, at most 10; also stored in game_vars[52].
i16 room_estate_pile_count();

// What a rival's dismissal takes from it: its place in the game, its transmitter budget, its
// contracts, the ownership of its programmes (their shelf entries and schedule cells stay), its
// sweetheart's affection, its studios and its figure in the building.
#include "sim/event.h"

#include "game/building_figures.h"
#include "game/building_lift.h"
#include "runtime/game_vars.h"
#include "runtime/image_fields.h"
#include "runtime/seg.h"
#include "sim/records.h"
#include "sim/rival.h"
#include "sim/studio.h"

#include <cstring>

namespace {

constexpr u8 STUDIO_RELEASED = 255;

void free_contracts(i16 p)
{
    i16 count = seg_i16(CONTRACT_COUNTS + 2u * (u32)p);
    for (int j = 1; j <= CONTRACT_LIST_SLOTS; ++j) {
        ContractListEntry *e = contract_list_entry(p, j);
        if (j <= count && e->contract >= 1 && e->contract <= CONTRACT_COUNT)
            ad_contract(e->contract)->state = 0;
        std::memset(e, 0, sizeof *e);
    }
    seg_set_i16(CONTRACT_COUNTS + 2u * (u32)p, 0);
}

void disown_programmes(i16 p)
{
    const LibraryShelves *lib = library_shelves(p);
    for (int g = 1; g <= SHELF_SERIES; ++g)
        for (int k = 0; k < SHELF_SLOTS; ++k) {
            i16 v = lib->items[g][k];
            if (g == SHELF_SERIES && v >= 1 && v <= SERIES_COUNT)
                series_record(v)->owner = 0;
            else if (g < SHELF_SERIES && v >= 1 && v <= FILM_COUNT)
                film_record(v)->owner = 0;
        }
}

}  // namespace

void event_remove_rival(i16 p)
{
    player_record(p)->out_of_game = 1;
    seg_set_i32(RIVAL_BUDGETS + RIVAL_BUDGET_BYTES * (u32)p + 4u * RIVAL_POT_TRANSMITTERS, 0);
    free_contracts(p);
    if (game_var(GAME_VAR_WATCHED_CHANNEL) == p)
        game_var_set(GAME_VAR_WATCHED_CHANNEL, human_player());
    disown_programmes(p);
    player_record(p)->affection = 0;
    for (i16 s = 1; s <= STUDIO_COUNT; ++s) {
        StudioRecord *r = studio_record(s);
        if (r->renter != p)
            continue;
        r->busy = 0;
        r->script = 0;
        r->renter = STUDIO_RELEASED;
        studio_request_release(s);
    }
    FigureRecord *f = building_figure(p - 1);
    f->floor = 0;
    f->target_door = FIGURE_NO_DOOR;
    building_lift_queue_remove((i16)(p - 1));
}

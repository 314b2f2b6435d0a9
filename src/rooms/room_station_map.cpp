// The transmitter map: placing new transmitters, the half-country transmitters, the players'
// networks and coverage, and the sell mode with its auction box. Purchases and sales stay marked
// until the map is left (the commit of the room's leave actions).
#include "rooms/room_station_map.h"

#include "game/room_manager.h"
#include "rooms/dlg_station_auction.h"
#include "runtime/game_vars.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_draw.h"
#include "runtime/gfx_present.h"
#include "runtime/hotspot_codes.h"
#include "runtime/image_fields.h"
#include "runtime/input_pointer.h"
#include "runtime/seg.h"
#include "runtime/seg_init_data.h"
#include "sim/finance.h"
#include "sim/records.h"
#include "sim/rival.h"
#include "sim/station.h"
#include "ui/ui_popup.h"
#include "ui/ui_status.h"
#include "ui/ui_widgets.h"

namespace {

// A search that finds no station stops after one round.
constexpr int STATION_SEARCH_STEPS = 32;

// Stations are numbered from 1, so k = 0, the answer for no free entry, must be ruled out before
// calling this.
StationEntry *entry(i16 p, i16 k) { return &station_block(p)->entries[k - 1]; }
i16 selected() { return game_var(GAME_VAR_SHELF_SLOT); }
void select(i16 k) { game_var_set(GAME_VAR_SHELF_SLOT, k); }
// A station counts while it has population and is not marked sold; one bought in this visit counts
// too.
bool qualifies(i16 p, i16 k) { return entry(p, k)->population != 0 && entry(p, k)->state != STATION_STATE_SOLD; }
// The number is checked before the player's record is read.
bool in_game(i16 p) { return p >= 1 && p <= PLAYER_COUNT && player_record(p)->out_of_game == 0; }

void show_network(i16 p)
{
    // The player must be set before the map is drawn, since the drawing call is not given one.
    game_var_set(GAME_VAR_STATION_PLAYER, p);
    station_draw_map_screen(0);
    gfx_present();
}

void pick_up_transmitter(i16 o)
{
    // Refused before anything is carried, so the placing mode begins only with an entry free.
    if (station_free_entry(o) == 0) {
        ui_warning(TEXT_TRANSMITTER_LIMIT);
        return;
    }
    room_set_substate(STATION_MAP_PLACING);
    show_network(o);
    station_update_totals(human_player());
    ui_carry_pick_up(16, 16, input_hotspot_x(), input_hotspot_y(), nullptr, 11);
    // The picture follows the player shown, which show_network has just set to o: player 1 gets
    // entry 3.
    gfx_draw_on_carry(gfx_sheet_entry(room_sheet(1), (i16)(game_var(GAME_VAR_STATION_PLAYER) + 2)));
    // Keeps the pointer over the map while placing. The corner 48, 4 is the origin that
    // place_transmitter subtracts.
    game_var_set(GAME_VAR_POINTER_MIN_X, 48);
    game_var_set(GAME_VAR_POINTER_MIN_Y, 4);
    game_var_set(GAME_VAR_POINTER_MAX_X, 200);
    game_var_set(GAME_VAR_POINTER_MAX_Y, 97);
}

i16 clamp(i16 v, i16 lo, i16 hi) { return v < lo ? lo : v > hi ? hi : v; }

void place_transmitter(i16 o)
{
    // Turns the pointer position into map coordinates: x 48 becomes 0, and anything outside is
    // held at the nearest edge.
    i16 mx = clamp((i16)(input_hotspot_x() - 48), 0, STATION_DISC_MAX_X);
    i16 my = clamp((i16)(input_hotspot_y() - 4), 0, STATION_DISC_MAX_Y);
    i32 e = station_extra_population(mx, my);
    // A spot that adds no population is refused without a word. The placing mode goes on after
    // each of these early returns, so the player can try elsewhere.
    if (e < 1)
        return;
    // Affordability is judged on the added population, rounded to the nearest 1,000, whereas the
    // stored value below is a price tier from the whole population at the spot.
    if (finance_can_afford(o, finance_round_nearest(e * STATION_PRICE_FACTOR / 10, 1000)) != 0)
        return;
    i16 k = station_free_entry(o);
    if (k == 0)
        return;
    StationEntry *s = entry(o, k);
    s->population = e;
    s->value = station_price_tier(station_population_at(mx, my) * STATION_PRICE_FACTOR / 10);
    s->x = mx;
    s->y = my;
    // Only the mark is set here; no money is taken in this function.
    s->state = STATION_STATE_BOUGHT;
    room_set_substate(0);
    ui_carry_drop();
    station_draw_map_screen(0);
    gfx_present();
    ui_show_money();
    station_update_totals(human_player());
}

// Buying, undoing and selling a half-country transmitter; the purchase is paid at the commit.
void click_half(i16 o, i16 k)
{
    StationEntry *s = entry(o, k);
    if (s->population == 0) {
        if (s->state == STATION_STATE_SOLD || finance_can_afford(o, s->value) == 0) {
            // Each half is 84 columns wide: entry 1 covers columns 0..83 and entry 2 covers
            // 84..167.
            i16 x0 = (i16)(84 * (k - 1));
            s->population = station_weighted_sum(x0, 0, (i16)(x0 + 83), MAP_ROWS, station_base_map());
            s->state = STATION_STATE_BOUGHT;
        }
    } else if (s->state == STATION_STATE_BOUGHT) {
        // Undoes a purchase of this visit. Zero population makes the entry empty again, so the
        // next click is a new purchase.
        s->population = 0;
        s->state = 0;
    } else if (s->state == STATION_STATE_SOLD) {
        // Undoes a sale marked by an earlier click, which left the population in place.
        s->state = 0;
    } else {
        // Keeps the population, so that another click can take the sale back.
        s->state = STATION_STATE_SOLD;
    }
    game_var_set(GAME_VAR_STATION_PLAYER, human_player());
    station_update_totals(human_player());
    station_draw_map_screen(0);
    gfx_present();
    ui_show_money();
}

void open_list(i16 o)
{
    room_set_substate(STATION_MAP_LIST);
    game_var_set(GAME_VAR_STATION_PLAYER, o);
    // Selects the first station that is held and not sold; if there is none, the selection stays
    // as it was.
    for (i16 k = 1; k <= STATION_ENTRIES; ++k)
        if (entry(o, k)->population > 0 && entry(o, k)->state != STATION_STATE_SOLD) {
            select(k);
            break;
        }
    station_draw_map_screen(selected());
    gfx_present();
}

void step_selection(i16 k)
{
    select(k);
    game_var_set(GAME_VAR_INFOBOX_REFRESH, 1);
    station_draw_map_screen(selected());
    gfx_present();
}

void sell_selected()
{
    i16 h = human_player(), k = selected();
    // The search starts behind k and wraps round. If it ends at k again, this is the last station
    // and must be kept: with only station 3 held, it runs from 4 past the end to 3.
    if (k < 1 || k > STATION_ENTRIES || room_archive_next((i16)(k + 1)) == k) {
        ui_warning(TEXT_LAST_TRANSMITTER);
        return;
    }
    StationEntry *s = entry(h, k);
    if (s->state == STATION_STATE_BOUGHT) {  // bought in this visit: simply given back
        // The entry is emptied before the search, so that the next selection cannot land on it
        // again.
        s->population = 0;
        s->state = 0;
        select(room_archive_next((i16)(k + 1)));
        game_var_set(GAME_VAR_INFOBOX_REFRESH, 1);
        station_draw_map_screen(selected());
        station_update_totals(h);
        gfx_present();
        ui_show_money();
        return;
    }
    // Both bids are stored before the auction box is drawn, and accept_bid later reads them from
    // the same place.
    for (i16 r = 0; r < 2; ++r)
        seg_set_i32(STATION_AUCTION_BIDS + 4u * (u32)r, rival_transmitter_bid(r, s->x, s->y));
    dlg_station_auction(0);
    gfx_present();
    room_set_substate(STATION_MAP_AUCTION);
}

// The rival pays its bid from its money and its transmitter pot and holds the station at once.
void accept_bid(i16 b)
{
    i32 bid = seg_i32(STATION_AUCTION_BIDS + 4u * (u32)b);
    i16 h = human_player(), k = selected(), rival = seg_u8(RIVAL_PLAYERS + (u32)b);
    // A rival without a positive bid, or out of the game, cannot buy; the auction stays open for
    // another choice.
    if (bid <= 0 || !in_game(rival) || k < 1 || k > STATION_ENTRIES)
        return;
    i16 free = station_free_entry(rival);
    if (free == 0)
        return;  // the rival has no room for another transmitter
    player_record(h)->money += bid;
    finance_add_statistic(STAT_SUNDRY_INCOME, bid);
    player_record(rival)->money -= bid;
    // Each player has a block of pots, with four bytes for each pot. The bid comes off this pot as
    // well as off the rival's money.
    u32 pot = RIVAL_BUDGETS + RIVAL_BUDGET_BYTES * (u32)rival + 4u * RIVAL_POT_TRANSMITTERS;
    seg_set_i32(pot, seg_i32(pot) - bid);
    StationEntry *s = entry(h, k);
    *entry(rival, free) = *s;
    // The whole entry was copied, so the mark of a pending purchase or sale must be cleared for
    // the rival. The copy has to come before the seller's population is set to 0.
    entry(rival, free)->state = 0;
    station_update_totals(rival);
    s->population = 0;
    // Population and state are changed before moving on, because the search for the next station
    // would otherwise stop at this one.
    s->state = STATION_STATE_SOLD;
    room_station_map_next_station();
}

void scrap_selected()
{
    i16 k = selected();
    if (k >= 1 && k <= STATION_ENTRIES) {
        // Leaves the same marks as an accepted bid, but nobody pays and no rival receives the
        // station.
        entry(human_player(), k)->population = 0;
        entry(human_player(), k)->state = STATION_STATE_SOLD;
    }
    room_station_map_next_station();
}

}  // namespace

// Finds the first held, unsold station of the room's owner at or after k, going round past the
// end. Callers pass the selection plus 1 to move on; when nothing qualifies, the current selection
// comes back unchanged.
i16 room_archive_next(i16 k)
{
    i16 o = room_owner();
    for (int step = 0; step < STATION_SEARCH_STEPS; ++step, ++k) {
        if (k > STATION_ENTRIES || k < 1)
            k = 1;
        if (in_game(o) && qualifies(o, k))
            return k;
    }
    return selected();
}

i16 room_archive_prev(i16 k)
{
    i16 o = room_owner();
    for (int step = 0; step < STATION_SEARCH_STEPS; ++step, --k) {
        // Wraps the other way: stepping back from station 1 gives 0, which becomes the last entry.
        if (k < 1 || k > STATION_ENTRIES)
            k = STATION_ENTRIES;
        if (in_game(o) && qualifies(o, k))
            return k;
    }
    return selected();
}

void room_station_map_next_station()
{
    game_var_set(GAME_VAR_INFOBOX_REFRESH, 1);
    // The new selection comes first, since the map drawn below shows it.
    select(room_archive_next((i16)(selected() + 1)));
    dlg_station_auction(1);
    room_set_substate(STATION_MAP_LIST);
    station_draw_map_screen(selected());
    station_update_totals(human_player());
    gfx_present();
    ui_show_money();
}

void room_station_map_click()
{
    i16 o = room_owner();
    i16 code = seg_i16(ROOM_CLICK_CODE);
    // The sub-state decides what a code means: a network button shows a player's network on the
    // plain map but accepts a rival's bid during an auction.
    switch (room_substate()) {
    case 0:
        if (code == STATION_CLICK_BUY)
            pick_up_transmitter(o);
        else if (code == STATION_CLICK_LIST)
            open_list(o);
        else if (code >= STATION_CLICK_NETWORK_1 && code <= STATION_CLICK_NETWORK_3) {
            // The distance from the map's code is the player number, and in_game rejects players
            // who are out.
            i16 p = (i16)(code - STATION_CLICK_MAP);
            if (in_game(p)) {
                show_network(p);
                station_update_totals(p);
            }
        } else if (code >= STATION_CLICK_COVERAGE_1 && code <= STATION_CLICK_COVERAGE_3) {
            i16 p = (i16)(code - STATION_CLICK_NETWORK_3);
            if (in_game(p)) {
                show_network(p);
                station_draw_coverage(p, 0);
                room_set_substate(STATION_MAP_COVERAGE);
            }
        } else if (code == STATION_CLICK_HALF_LEFT || code == STATION_CLICK_HALF_RIGHT)
            click_half(o, code);
        break;
    case STATION_MAP_PLACING:
        if (code == STATION_CLICK_MAP)
            place_transmitter(o);
        break;
    case STATION_MAP_COVERAGE:
        if (code >= STATION_CLICK_COVERAGE_1 && code <= STATION_CLICK_COVERAGE_3) {
            // A second click on a coverage button, for whichever player, ends the coverage view
            // and returns to the plain map.
            game_var_set(GAME_VAR_STATION_PLAYER, (i16)(code - STATION_CLICK_NETWORK_3));
            station_draw_coverage(game_var(GAME_VAR_STATION_PLAYER), 1);
            room_set_substate(0);
        }
        break;
    case STATION_MAP_LIST:
        if (code == STATION_CLICK_PREVIOUS)
            step_selection(room_archive_prev((i16)(selected() - 1)));
        else if (code == STATION_CLICK_NEXT)
            step_selection(room_archive_next((i16)(selected() + 1)));
        else if (code == STATION_CLICK_SELL)
            sell_selected();
        break;
    case STATION_MAP_AUCTION:
        // The first two network buttons stand for bids 0 and 1, in the order sell_selected stored
        // them.
        if (code == STATION_CLICK_NETWORK_1 || code == STATION_CLICK_NETWORK_2)
            accept_bid((i16)(code - STATION_CLICK_NETWORK_1));
        else if (code == STATION_CLICK_SCRAP)
            scrap_selected();
        break;
    }
}

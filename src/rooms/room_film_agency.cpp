// The film agency's click handler: buying from the dealer's shelf, taking items out of the bag,
// the auction screen, and what the bag, the counter and the auctioneer do with a carried item.
#include "rooms/room_agency.h"

#include "audio/music.h"
#include "game/room_anim.h"
#include "game/room_manager.h"
#include "rooms/room_dispatch.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_draw.h"
#include "runtime/gfx_present.h"
#include "runtime/hotspot_codes.h"
#include "runtime/image_fields.h"
#include "runtime/input_pointer.h"
#include "runtime/seg.h"
#include "runtime/seg_init_data.h"
#include "sim/archive.h"
#include "sim/finance.h"
#include "sim/market.h"
#include "sim/records.h"
#include "ui/ui_popup.h"
#include "ui/ui_status.h"
#include "ui/ui_widgets.h"

namespace {

constexpr i16 CARRY_BLANK = 11;  // a blank carried image the handler draws the icon on
constexpr i16 ICON_FILM = 1;     // entry of room sheet 1
constexpr i16 BAG_KIND = 2;
constexpr i16 BAG_CELLS_PER_ROW = 5;

i16 carried() { return seg_i16(ROOM_CARRIED_PROGRAMME); }
void set_carried(i32 v) { seg_set_i16(ROOM_CARRIED_PROGRAMME, (i16)v); }

i32 programme_price(i16 item)
{
    return item >= PROGRAMME_SERIES_BASE ? series_price((i16)(item - PROGRAMME_SERIES_BASE))
                                         : film_price(item);
}
int bought_statistic(i16 item) { return item >= PROGRAMME_SERIES_BASE ? STAT_SERIES_BOUGHT : STAT_FILMS_BOUGHT; }
int sold_statistic(i16 item) { return item >= PROGRAMME_SERIES_BASE ? STAT_SERIES_SOLD : STAT_FILMS_SOLD; }

// The owner and market-flag bytes of a film or series programme; null for any other number.
struct MarketBytes {
    u8 *owner;
    u8 *flags;
};
MarketBytes market_bytes(i16 item)
{
    if (programme_is_series(item) && item - PROGRAMME_SERIES_BASE <= SERIES_COUNT) {
        SeriesRecord *r = series_record(item - PROGRAMME_SERIES_BASE);
        return {&r->owner, &r->market_flags};
    }
    if (item >= 1 && item <= FILM_COUNT) {
        FilmRecord *r = film_record(item);
        return {&r->owner, &r->market_flags};
    }
    return {nullptr, nullptr};
}

void pick_up(i16 x, i16 y)
{
    ui_carry_pick_up(16, 29, x, y, nullptr, CARRY_BLANK);
    gfx_draw_on_carry(gfx_sheet_entry(room_sheet(1), ICON_FILM));
}

// Dealer offer k (1..10) still holding the item, 0 for none.
int dealer_offer_of(i16 item)
{
    for (int k = 1; k <= MARKET_SLOTS; ++k)
        if (film_offer(k)->programme == item)
            return k;
    return 0;
}

// The first untaken offer whose shelf rectangle holds the point is bought when affordable.
// Returns 1 when the scan ended (bought or refused for money).
int buy_from_shelf(i16 x, i16 y)
{
    for (int k = 1; k <= MARKET_SLOTS; ++k) {
        u32 r = FILM_AGENCY_OFFER_RECTS + 8u * (u32)k;
        i16 x1 = seg_i16(r), y1 = seg_i16(r + 2), x2 = seg_i16(r + 4), y2 = seg_i16(r + 6);
        if (x < x1 || x > x2 || y < y1 || y > y2)
            continue;
        FilmOffer *o = film_offer(k);
        if (o->mark < 0 || o->programme == 0)
            continue;
        // The offer's own price decides whether it is affordable; the programme's price of
        // the moment is what is debited.
        if (finance_can_afford(human_player(), o->price) != 0)
            return 1;
        i32 price = programme_price(o->programme);
        room_animate(2);
        o->mark = (i8)(o->mark - 100);
        set_carried(o->programme + FILM_AGENCY_BOUGHT);
        pick_up(x1, y1);
        market_draw_film_agency(1);
        gfx_present();
        player_record(human_player())->money -= price;
        finance_add_statistic(bought_statistic(o->programme), price);
        room_set_substate(FILM_AGENCY_CARRY_OFFER);
        ui_show_money();
        return 1;
    }
    return 0;
}

void take_from_bag(i16 x, i16 y)
{
    i16 cell = room_film_agency_bag_cell(x, y);
    if (cell < 0 || cell >= seg_i16(BAG_COUNT) || cell >= BAG_SLOTS)
        return;
    i16 item = seg_i16(BAG_ITEMS + 2u * (u32)cell);
    set_carried(item);
    archive_bag_remove(cell);
    pick_up((i16)(x - 5), (i16)(y - 20));
    ui_bag_panel(2, BAG_KIND);
    gfx_present();
    if (dealer_offer_of(item) != 0)
        set_carried(item + FILM_AGENCY_BOUGHT);
    room_set_substate(FILM_AGENCY_CARRY_BAGGED);
}

void open_auction()
{
    if (player_image_at_least(human_player(), AUCTION_IMAGE) == 0) {
        ui_warning(TEXT_AUCTION_REFUSED);
        return;
    }
    ui_bag_panel(1, BAG_KIND);
    music_leave_room(ROOM_FILM_AGENCY, 0);
    auction_draw_screen(0);
    gfx_present();
    room_set_substate(FILM_AGENCY_AUCTION);
}

// The carried item (from the bag, not a purchase of this visit) goes to the auctioneer: into
// the first free auction entry when it is of the auction class, else sold at its price.
void hand_to_auctioneer()
{
    i16 item = carried();
    ui_carry_drop();
    MarketBytes b = market_bytes(item);
    if (b.flags == nullptr || (*b.flags & FILM_AUCTION_CLASS) == 0) {
        room_sell_item();
        return;
    }
    int k = 1;
    while (k <= MARKET_SLOTS && auction_entry(k)->programme != 0)
        ++k;
    if (k > MARKET_SLOTS) {
        room_sell_item();
        return;
    }
    i32 price = programme_price(item);
    AuctionEntry *e = auction_entry(k);
    e->programme = item;
    e->bidder = 0;
    e->owner_mark = (u8)human_player();
    e->idle_days = 0;
    e->bid = price;
    player_record(human_player())->money += price;
    finance_add_statistic(sold_statistic(item), price);
    *b.owner = 0;
    *b.flags &= (u8)~FILM_ON_MARKET;
    room_set_substate(FILM_AGENCY_IDLE);
    ui_show_money();
}

void carrying_click(i16 code)
{
    if (code == FILM_AGENCY_CLICK_BAG) {
        if (seg_i16(BAG_COUNT) > BAG_SLOTS - 1)
            ui_warning(TEXT_BAG_FULL);
        else
            room_film_agency_drop_to_bag();
    } else if (code == FILM_AGENCY_CLICK_COUNTER) {
        if (carried() > FILM_AGENCY_BOUGHT)
            room_film_agency_return_film();
        else
            ui_warning(TEXT_SELL_AT_AUCTIONEER);
    } else if (code == FILM_AGENCY_CLICK_AUCTIONEER) {
        if (carried() > FILM_AGENCY_BOUGHT)
            room_film_agency_return_film();
        else
            hand_to_auctioneer();
    }
}

}  // namespace

i16 room_film_agency_bag_cell(i16 x, i16 y)
{
    // Truncating divisions: points left of x 224 belong to column 0, and columns 5 and 6
    // (x 269 and beyond) fall on the next row's cells.
    return (i16)(((y - 28) / 30) * BAG_CELLS_PER_ROW + (x - 224) / 9);
}

i16 room_film_agency_auction_entry(i16 x, i16 y)
{
    for (int c = 0; c < 2; ++c) {
        i16 left = (i16)(20 + 142 * c);
        if (x < left || x >= left + 137)
            continue;
        for (int r = 0; r < 5; ++r) {
            i16 bottom = (i16)(30 + 19 * r);
            if (y >= bottom - 18 && y <= bottom)
                return (i16)(5 * c + r + 1);
        }
    }
    return 0;
}

void room_film_agency_click()
{
    i16 code = seg_i16(ROOM_CLICK_CODE);
    i16 x = input_hotspot_x(), y = input_hotspot_y();
    switch (room_substate()) {
    case FILM_AGENCY_IDLE:
        if (buy_from_shelf(x, y))
            return;
        if (code == FILM_AGENCY_CLICK_BAG)
            take_from_bag(x, y);
        else if (code == FILM_AGENCY_CLICK_AUCTIONEER)
            open_auction();
        break;
    case FILM_AGENCY_CARRY_OFFER:
    case FILM_AGENCY_CARRY_BAGGED:
        carrying_click(code);
        break;
    case FILM_AGENCY_AUCTION: {
        i16 k = room_film_agency_auction_entry(x, y);
        if (k == 0 || auction_entry(k)->programme == 0)
            return;
        if (auction_bid(k) == 1) {
            auction_draw_screen((i16)(100 + k));
            gfx_present();
            ui_show_money();
            game_var_set(GAME_VAR_INFOBOX_REFRESH, 1);
        }
        break;
    }
    default:
        break;
    }
}

void room_sell_item()
{
    i16 item = carried();
    player_record(human_player())->money += programme_price(item);
    finance_add_statistic(sold_statistic(item), programme_price(item));
    if (u8 *o = market_bytes(item).owner)
        *o = 0;
    ui_show_money();
    room_set_substate(FILM_AGENCY_IDLE);
}

void room_film_agency_drop_to_bag()
{
    i16 item = carried();
    if (item > FILM_AGENCY_BOUGHT)
        item = (i16)(item - FILM_AGENCY_BOUGHT);
    i16 n = seg_i16(BAG_COUNT);
    if (n < 0 || n >= BAG_SLOTS) {
        // A full bag (only a damaged state has one here): the item stays on the pointer
        // rather than overwriting the bag's last place.
        ui_warning(TEXT_BAG_FULL);
        return;
    }
    set_carried(item);
    seg_set_i16(BAG_ITEMS + 2u * (u32)n, item);
    seg_set_i16(BAG_COUNT, (i16)(n + 1));
    ui_carry_drop();
    room_set_substate(FILM_AGENCY_IDLE);
    ui_bag_panel(2, BAG_KIND);
    gfx_present();
}

void room_film_agency_return_film()
{
    if (carried() <= FILM_AGENCY_BOUGHT)
        return;
    i16 item = (i16)(carried() - FILM_AGENCY_BOUGHT);
    i32 price = programme_price(item);
    player_record(human_player())->money += price;
    finance_add_statistic(bought_statistic(item), -price);
    if (int k = dealer_offer_of(item)) {
        film_offer(k)->mark = (i8)(film_offer(k)->mark + 100);
    } else {
        // A rival's visit renewed the shelf meanwhile and the offer is gone: the purchase is
        // undone all the same and the programme goes back to the market, so that a hand-back
        // (and Escape, which every forced leave repeats) always ends the carry.
        market_take_back(item);
    }
    ui_carry_drop();
    room_set_substate(FILM_AGENCY_IDLE);
    market_draw_film_agency(1);
    gfx_present();
    ui_show_money();
}

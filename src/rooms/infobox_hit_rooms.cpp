// The hover rules of the rooms: which information code lies under the hit point in each room and
// sub-state, and where its card goes. Nothing here changes a game record.
#include "rooms/infobox.h"
#include "rooms/infobox_hit.h"

#include "game/building_board.h"
#include "game/room_manager.h"
#include "rooms/room_agency.h"
#include "runtime/clock.h"
#include "runtime/game_vars.h"
#include "runtime/hotspot_codes.h"
#include "runtime/image_fields.h"
#include "runtime/input_pointer.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "runtime/seg_init_data.h"
#include "runtime/txt_format.h"
#include "runtime/txt_table.h"
#include "sim/day.h"
#include "sim/event.h"
#include "sim/records.h"
#include "sim/schedule.h"

#include <cstddef>

namespace {

// Hotspot codes the hover rules read that no room's click handler names.
constexpr i16 HOT_BAG = 33;             // archive, studio, agencies, supermarket: the bag
constexpr i16 HOT_ARCHIVE_SHELF = 32;
constexpr i16 HOT_STUDIO_STAGE = 41;
constexpr i16 HOT_SWEETHEART_AWARD = 74;
constexpr u16 STATION_MAP_BUYING = 1;
constexpr u16 STATION_MAP_SELLING = 3;
constexpr i16 TEXT_AWARD = 375;
constexpr i16 TEXT_AWARD_KINDS = 339;
constexpr i16 TEXT_NEWS_AGENCIES = 227;  // + hotspot 63..65: texts 290..292
// Also the base of the award and rental texts, so these codes all fall in the 5000 range.
constexpr i16 CODE_NEWS = 5000;

i16 hx() { return input_hotspot_x(); }
i16 hy() { return input_hotspot_y(); }
// The planner's advert column and its two lists take their row from here, while its programme
// column uses hy().
i16 py() { return seg_i16(INPUT_POINTER_Y); }
i16 hotspot() { return seg_i16(ROOM_CLICK_CODE); }
i16 owner() { return game_var(GAME_VAR_ROOM_OWNER); }
int is_player(i16 p) { return p >= 1 && p <= PLAYER_COUNT; }
int in_rect(i16 x1, i16 y1, i16 x2, i16 y2) { return input_pointer_in_rect(x1, y1, x2, y2); }

// Shelf slot of a library genre as a programme number, 0 outside the shelf or its count.
i16 shelf_item(i16 p, i16 genre, i16 slot)
{
    // Player, genre and slot are checked before the tables are indexed, so callers may pass a slot
    // worked out from raw pixels, even a negative one.
    if (!is_player(p) || genre < 1 || genre > SHELF_SERIES || slot < 0 || slot >= SHELF_SLOTS)
        return 0;
    const LibraryShelves *lib = library_shelves(p);
    if (slot >= lib->count[genre])
        return 0;
    i16 item = lib->items[genre][slot];
    // Series are stored by their own number and need the base added to become a programme number.
    // A stored 0 stays 0, so an empty place does not turn into a code.
    return genre >= GENRE_SERIES_FIRST && item != 0 ? (i16)(item + PROGRAMME_SERIES_BASE) : item;
}

// The screenplay of a holdings slot; a slot outside 0..9 (the bag's left edge) holds none.
i16 holding_script(i16 p, i16 slot)
{
    // Division truncates toward zero, so pixels just left of the bag still give slot 0: with an
    // origin of 250, x = 245 gives 0 and x = 241 gives -1, which is refused here.
    if (!is_player(p) || slot < 0 || slot >= SCRIPT_HOLDING_SLOTS)
        return 0;
    return script_holding(p, slot)->script;
}

i16 bag_item(i16 slot)
{
    return slot >= 0 && slot < BAG_SLOTS ? seg_i16(BAG_ITEMS + 2u * (u32)slot) : 0;
}

// The 0-based place of a contract in the player's list, -1 when absent.
i16 contract_index(i16 p, i16 c)
{
    // List entries are numbered from 1 but the result from 0, the same numbering planner_code
    // stores when a contract list row is hovered.
    for (int j = 1; j <= CONTRACT_LIST_SLOTS; ++j)
        if (contract_list_entry(p, j)->contract == c)
            return (i16)(j - 1);
    return -1;
}

i16 archive_code(u16 s)
{
    if (s == 0 && hotspot() == HOT_BAG) {
        // Bag places are 9 pixels wide from x = 24: x = 50 gives 26 / 9 = place 2.
        i16 slot = (i16)((hx() - 24) / 9);
        if (slot >= 0 && slot < seg_i16(BAG_COUNT))
            return infobox_place(bag_item(slot), 21, 1, 0, 0);
    }
    // The open shelf's genre picks the list and x picks the place, 9 pixels each from 160. An
    // empty place gives code 0, and then the position just stored is not used.
    if (s == 0 && hotspot() == HOT_ARCHIVE_SHELF && game_var(GAME_VAR_SHELF) != 0)
        return infobox_place(shelf_item(owner(), game_var(GAME_VAR_SHELF), (i16)((hx() - 160) / 9)), 1, 1, 0, 0);
    if (s == 2 && in_rect(28, 20, 154, 199)) {
        i16 series = game_var(GAME_VAR_SERIES_INFO), row = (i16)((hy() - 20) / 8);
        // The rectangle reaches further down than the list, so the row is held below both the
        // episode count and 10. That keeps the last digit free for the row: series 3, row 4 gives
        // 10034.
        if (series >= 1 && series <= SERIES_COUNT && row < series_record(series)->episode_count && row < 10)
            return infobox_place((i16)(10000 + 10 * series + row), 19, 2, 0, 0);
    }
    return 0;
}

i16 studio_code(u16 s)
{
    if (s != 0)
        return 0;
    // The bag is read from the human player's holdings, so it answers only in that player's own
    // studio.
    if (hotspot() == HOT_BAG && owner() == human_player()) {
        i16 script = holding_script(human_player(), (i16)((hx() - 250) / 9));
        return script != 0 ? infobox_place((i16)(6000 + script), 2, 2, 0, 0) : 0;
    }
    if (hotspot() == HOT_STUDIO_STAGE) {
        i16 studio = game_var(GAME_VAR_STUDIO_SHOWN);
        i16 script = studio >= 1 && studio <= STUDIO_COUNT ? studio_record(studio)->script : 0;
        // The same script number gets base 9000 on the stage and 6000 in the bag, which leads
        // draw_category to different cards.
        return script != 0 ? infobox_place((i16)(9000 + script), 2, 2, 0, 0) : 0;
    }
    return 0;
}

// The auction screen's entries: two columns of five. A card's column reaches two pixels further
// right than the entry a click takes.
i16 auction_code()
{
    // Column 0 spans x 20 to 158 and column 1 spans 162 to 300. Rows are 19 pixels apart and do
    // not overlap: 12 to 30, then 31 to 49. Column 1, row 3 is entry 5 * 1 + 3 = 8.
    for (i16 c = 0; c < 2; ++c)
        for (i16 k = 1; k <= 5; ++k) {
            if (!in_rect((i16)(142 * c + 20), (i16)(19 * k - 7), (i16)(142 * c + 158), (i16)(19 * k + 11)))
                continue;
            i16 item = auction_entry(5 * c + k)->programme;
            // An empty entry ends the search with 0. The card opens on the side away from the
            // entry, at cell 21 for the left column and cell 1 for the right.
            return item != 0 ? infobox_place(item, c == 0 ? 21 : 1, 1, 0, 0) : 0;
        }
    return 0;
}

i16 film_agency_code(u16 s)
{
    if (s == FILM_AGENCY_AUCTION)
        return auction_code();
    if (s != FILM_AGENCY_IDLE)
        return 0;
    i16 code = 0;
    for (int k = 1; k <= MARKET_SLOTS; ++k) {
        // A rectangle is four 16-bit values, 8 bytes in the order x1, y1, x2, y2, and k counts
        // from 1.
        u32 r = FILM_AGENCY_OFFER_RECTS + 8u * (u32)k;
        if (!in_rect(seg_i16(r), seg_i16(r + 2), seg_i16(r + 4), seg_i16(r + 6)))
            continue;
        const FilmOffer *o = film_offer(k);
        if (o->mark < 0 || o->programme == 0)
            continue;  // as the purchase does: the next offer holding the point is named
        code = infobox_place(o->programme, k <= 8 ? 21 : 1, 1, 0, 0);
        break;
    }
    // Tested after the offers, so a filled bag place replaces both the offer's code and its
    // position. An empty place leaves the offer's result standing.
    if (hotspot() == HOT_BAG) {
        i16 slot = room_film_agency_bag_cell(hx(), hy());
        if (slot >= 0 && slot < BAG_SLOTS && bag_item(slot) != 0)
            code = infobox_place(bag_item(slot), 1, 1, 0, 0);
    }
    return code;
}

i16 script_agency_code(u16 s)
{
    if (s != SCRIPT_AGENCY_IDLE)
        return 0;
    // Offers stand side by side as strips 7 pixels wide, each one pixel shorter than the one
    // before: offer 1 covers x 106 to 112 down to y 63, offer 2 covers x 113 to 119 down to y 62.
    // An empty or marked offer falls through to the bag test.
    for (int k = 1; k <= SCRIPT_OFFER_SLOTS; ++k) {
        if (!in_rect((i16)(7 * k + 99), 35, (i16)(7 * k + 105), (i16)(64 - k)))
            continue;
        const ScriptOffer *o = script_offer(k);
        if (o->mark >= 0 && o->script != 0)
            return infobox_place((i16)(6000 + o->script), 20, 2, 0, 0);
    }
    if (hotspot() == HOT_BAG) {
        i16 script = holding_script(human_player(), (i16)((hx() - 26) / 9));
        if (script != 0)
            return infobox_place((i16)(6000 + script), 15, 2, 0, 0);
    }
    return 0;
}

i16 ad_agency_code(u16 s)
{
    if (s != AD_AGENCY_IDLE)
        return 0;
    // The rack a click would take from names the card's contract.
    if (i16 j = room_ad_agency_rack_offer(hx(), hy()))
        return infobox_place((i16)(3000 + ad_offer(j)->contract), 23, 1, 0, 0);
    if (hotspot() == HOT_BAG) {
        // The bag has rows of five, 32 pixels high from y = 32, with places 9 pixels wide from x =
        // 228. The point (250, 70) gives 5 * 1 + 2 = place 7, which is list entry 8.
        i16 slot = (i16)(5 * ((hy() - 32) / 32) + (hx() - 228) / 9);
        if (slot >= 0 && slot < CONTRACT_LIST_SLOTS) {
            i16 c = contract_list_entry(human_player(), slot + 1)->contract;
            if (c != 0)
                return infobox_place((i16)(3000 + c), 2, 1, 0, 0);
        }
    }
    return 0;
}

i16 supermarket_code(u16 s)
{
    if (s != 3)
        return 0;
    i16 code = 0;
    // Two rows of five goods give codes 16001 to 16010. Row 1, column 2 covers x 136 to 167 and y
    // 52 to 75 and gives 16007.
    for (i16 r = 0; r < 2; ++r)
        for (i16 c = 1; c <= 5; ++c)
            if (in_rect((i16)(40 * c + 56), (i16)(36 * r + 16), (i16)(40 * c + 87), (i16)(36 * r + 39))) {
                // Pixels become cells by dividing by 8, which puts the card just below its goods:
                // column 1 gives cell 9, column 5 gives cell 29.
                i16 x = (i16)((40 * c + 32) / 8);
                code = infobox_place((i16)(16000 + 5 * r + c), x > 30 ? 30 : x, (i16)((36 * r + 40) / 8), 9, 5);
            }
    // The carried present is a signed byte per player. Over the bag it replaces a code found on
    // the shelves.
    i16 carried = seg_i8(CARRIED_PRESENT + (u32)human_player());
    if (hotspot() == HOT_BAG && carried != 0)
        code = infobox_place((i16)(16000 + carried), 1, 2, 9, 5);
    return code;
}

i16 sweetheart_code()
{
    // No card appears once award_daily_jury() is above 1. Otherwise the kind selects the inserted
    // text by offset, so kind 2 uses text 341.
    if (hotspot() != HOT_SWEETHEART_AWARD || award_daily_jury() > 1)
        return 0;
    if (infobox_text_due(CODE_NEWS))
        infobox_text_card(seg_str(INFOBOX_LAYOUT_AWARD),
                          txt_format(txt_text(TEXT_AWARD), txt_text((i16)(TEXT_AWARD_KINDS + seg_i16(AWARD_KIND)))));
    return infobox_place(CODE_NEWS, 21, 2, 17, 3);
}

i16 news_code(u16 s)
{
    i16 h = hotspot();
    if (s != 0 || h < NEWS_CLICK_AGENCY_1 || h > NEWS_CLICK_AGENCY_3)
        return 0;
    // Hotspot 63 gives 5290 and 64 gives 5291. Separate codes are needed because the three cards
    // share one position: moving straight from one agency to the next is noticed by the code
    // alone.
    i16 code = (i16)(CODE_NEWS + h + TEXT_NEWS_AGENCIES);
    if (infobox_text_due(code))
        infobox_text_card(seg_str(INFOBOX_LAYOUT_NEWS),
                          txt_format(seg_str(INFOBOX_NEWS_FORMAT), txt_text((i16)(h + TEXT_NEWS_AGENCIES)),
                                     h == NEWS_CLICK_AGENCY_1 ? 1000 : 10000));
    return infobox_place(code, 2, 6, 9, 2);
}

i16 station_map_code(u16 s)
{
    if (s == 0 && (hotspot() == STATION_CLICK_HALF_LEFT || hotspot() == STATION_CLICK_HALF_RIGHT))
        return infobox_place((i16)(2500 + hotspot()), 12, 4, 0, 0);
    if (s == STATION_MAP_BUYING) {
        // While buying, the code stays 2000 and the card stays in place, so infobox_show would
        // keep the old contents. A moved hit point therefore asks for a refresh, and the stored
        // point keeps a still pointer from redrawing on each pass.
        if (hx() != seg_i16(INFOBOX_MAP_X) || hy() != seg_i16(INFOBOX_MAP_Y)) {
            game_var_set(GAME_VAR_INFOBOX_REFRESH, 1);
            seg_set_i16(INFOBOX_MAP_X, hx());
            seg_set_i16(INFOBOX_MAP_Y, hy());
        }
        return infobox_place(2000, 29, 4, 0, 0);
    }
    // While selling, the chosen list place is added to 2000, so picking another one changes the
    // code and brings a new card.
    if (s == STATION_MAP_SELLING)
        return infobox_place((i16)(2000 + game_var(GAME_VAR_SHELF_SLOT)), 29, 9, 0, 0);
    return 0;
}

// The planner's programme cell and advert cells of the owner.
i16 planner_cell(i16 y)
{
    // Rows are 16 pixels high from y = 4 and the page gives the first cell less one: page 6 with y
    // = 40 gives 6 + 1 + 2 = cell 9. A result outside the schedule becomes 0, which callers take
    // as no cell.
    i16 cell = (i16)(game_var(GAME_VAR_PLANNER_PAGE) + 1 + (y - 4) / 16);
    return cell >= 1 && cell < SCHEDULE_CELLS ? cell : 0;
}

// The hour bars of the statistics page: yesterday's or today's broadcast hours of the watched
// player, with their first cell, viewers and share.
i16 hour_bar_code()
{
    // The last pass's block and episode are saved before the loop overwrites them, for the
    // comparison at the end. This relies on clear_record leaving these fields alone.
    seg_set_i16(INFOBOX_PREV_BLOCK, seg_i16(INFOBOX_BLOCK));
    seg_set_i16(INFOBOX_PREV_EPISODE, seg_i16(INFOBOX_BLOCK_EPISODE));
    i16 p = game_var(GAME_VAR_CHART_PLAYER), page = game_var(GAME_VAR_CHART_PERIOD);
    if (!is_player(p) || (page != 0 && page != 1))
        return 0;
    i16 code = 0;
    for (i16 k = 1; k <= SLOT_LAST_BROADCAST; ++k) {
        // Bars are 28 pixels wide with a gap of two: hour 1 covers x 93 to 120 and hour 2 covers
        // 123 to 150, so at most one hour matches.
        if (hx() < 30 * k + 63 || hx() > 30 * k + 90)
            continue;
        const ScheduleGrid *g = page == 0 ? schedule_yesterday(p) : schedule_grid(p);
        if (page == 1) {
            i16 now = clock_hour_slot();
            // Today's current hour counts from its fifth minute. In slot 4 at minute 3, hours 1 to
            // 3 have a card and hour 4 does not.
            if (!(k < now || (k == now && seg_i16(GAME_MINUTE) >= 5)))
                continue;
        }
        // A later hour of a long programme holds a continuation mark, so the title and episode are
        // read from the programme's first cell.
        i16 f = infobox_first_cell(g, k);
        i16 t = g->programme[f];
        if (!programme_exists(t))
            continue;
        seg_set_i16(INFOBOX_INDEX, f);
        seg_set_i16(INFOBOX_BLOCK_EPISODE, g->episode[f]);
        // Viewers have a separate table for each day, but shares lie in one row per player with
        // today's seven places further on: hour 3 reads word 3 for yesterday and word 10 for
        // today.
        if (page == 0) {
            seg_set_i32(INFOBOX_VIEWERS, seg_i32(VIEWERS_YESTERDAY + 32u * (u32)p + 4u * (u32)k));
            seg_set_i32(INFOBOX_SHARE, seg_i16(SHARE_HISTORY + 30u * (u32)p + 2u * (u32)k));
        } else {
            seg_set_i32(INFOBOX_VIEWERS, seg_i32(VIEWERS_HISTORY + 32u * (u32)p + 4u * (u32)k));
            seg_set_i32(INFOBOX_SHARE, seg_i16(SHARE_HISTORY + 30u * (u32)p + 2u * (u32)(k + 7)));
        }
        code = infobox_place((i16)(14000 + t), 12, 1, 0, 0);
        // The block counts from 1 within the programme: hour 5 of one that began at hour 4 is
        // block 2.
        seg_set_i16(INFOBOX_BLOCK, (i16)(k + 1 - f));
    }
    if (code == 0)
        return 0;
    // Another programme needs the old card removed and a new one drawn. Another block or episode
    // of the same programme keeps the code, so a refresh alone makes infobox_show redraw it in
    // place.
    if (code != seg_i16(INFOBOX_LAST_CODE)) {
        seg_set_i16(INFOBOX_FORCE_PRESENT, 1);
        game_var_set(GAME_VAR_INFOBOX_REFRESH, 1);
    } else if (seg_i16(INFOBOX_BLOCK) != seg_i16(INFOBOX_PREV_BLOCK) ||
               seg_i16(INFOBOX_BLOCK_EPISODE) != seg_i16(INFOBOX_PREV_EPISODE)) {
        game_var_set(GAME_VAR_INFOBOX_REFRESH, 1);
    }
    return code;
}

// The rental plan's text of a door: whether the premises are free, rented or asked for.
char *rental_text(i16 floor, i16 slot)
{
    // A door whose index names no studio gets text 108. Each path returns a text made by txt_copy
    // or txt_format, because infobox_text_card stores it as owned and it is freed later.
    i16 s = floor_column_byte(floor, offsetof(FloorRecord, rent_index), slot);
    if (s < 1 || s > STUDIO_COUNT)
        return txt_copy(108);
    const StudioRecord *r = studio_record(s);
    i16 human = human_player();
    // A pending request is looked at before the renter, so it decides the text even for premises
    // that have one. The human player's own request has its own wording; another's is shown with
    // the channel name.
    if (r->pending >= 1 && r->pending <= 127) {
        if (r->pending == human)
            return txt_format(txt_text(113), r->size);
        const char *channel = is_player(r->pending) ? mem_at<const char>(player_record(r->pending)->channel_name) : nullptr;
        return txt_format(txt_text(114), channel, r->size);
    }
    // With renter 255 the quoted price is half as much again as the stored rent, in whole numbers:
    // 501 gives 751.
    if (r->renter == 255)
        return txt_format(txt_text(109), r->rent * 3 / 2, r->size);
    if (r->renter == human)
        return txt_format(txt_text(111), r->rent, r->size);
    // Premises rented by another player read the same as a door that is no studio.
    return txt_copy(108);
}

i16 planner_code(u16 s)
{
    i16 p = owner();
    // The owner indexes the schedules and contract lists below, so an owner who is no player ends
    // the test here.
    if (!is_player(p))
        return 0;
    i16 h = hotspot();
    if ((s == 0 || s == 4) && h == PLANNER_CLICK_PROGRAMME_COLUMN) {
        i16 cell = planner_cell(hy());
        if (cell == 0 || schedule_grid(p)->programme[cell] == 0)
            return 0;
        // The cell may be a later block of a programme, so the code comes from
        // schedule_programme_start and not from the cell itself. The card opens on the half of the
        // screen away from the pointer.
        return infobox_place(schedule_programme_start(p, cell), hx() <= 159 ? 21 : 1, 1, 0, 0);
    }
    if ((s == 0 || s == 4) && h == PLANNER_CLICK_ADVERT_COLUMN) {
        i16 cell = planner_cell(py());
        i16 advert = cell == 0 ? 0 : schedule_grid(p)->advert[cell];
        if (advert == 0)
            return 0;
        // The remainder by 1000 is the contract number: a stored 2034 means contract 34. The
        // builder receives its place in the owner's list, or -1 when the contract is no longer
        // there.
        seg_set_i16(INFOBOX_ARG, contract_index(p, (i16)(advert % 1000)));
        return infobox_place((i16)(4000 + advert % 1000), 2, 1, 0, 0);
    }
    // List rows are 10 pixels high from y = 72, so y = 95 is place 2. shelf_item refuses places
    // outside the shelf.
    if (s == 2 && h == PLANNER_CLICK_SHELF_LIST)
        return infobox_place(shelf_item(p, game_var(GAME_VAR_SHELF), (i16)((py() - 72) / 10)), 1, 1, 0, 0);
    if (s == 5 && h == PLANNER_CLICK_CONTRACT_LIST) {
        i16 i = (i16)((py() - 18) / 10);
        if (i < 0 || i >= CONTRACT_LIST_SLOTS)
            return 0;
        i16 c = contract_list_entry(p, i + 1)->contract;
        if (c == 0)
            return 0;
        seg_set_i16(INFOBOX_ARG, i);
        return infobox_place((i16)(4000 + c), 2, 1, 0, 0);
    }
    if (s == 7 && hy() >= 94 && hy() <= 104 && game_var(GAME_VAR_CHART_IMAGE) == 0)
        return hour_bar_code();
    return 0;
}

i16 rental_code()
{
    for (i16 floor = 1; floor <= FLOOR_COUNT; ++floor)
        for (i16 slot = 0; slot < FLOOR_OBJECTS; ++slot) {
            u8 kind = floor_record(floor)->kind[slot];
            // The first object of another kind ends this floor, and the search goes on with the
            // next one.
            if (kind == 0 || kind > 3)
                break;
            i16 x = 0, y = 0;
            building_sign_screen_pos(floor, slot, &x, &y);
            // Stored before the hit test, so on a hit these fields hold the sign that was found.
            seg_set_i16(INFOBOX_SIGN_X, x);
            seg_set_i16(INFOBOX_SIGN_Y, y);
            if (!in_rect(x, y, (i16)(x + 9), (i16)(y + 10)))
                continue;
            // Floor 7, slot 2 gives 5072. A code for each door makes infobox_text_due ask for new
            // text when the pointer moves from one sign to another.
            i16 code = (i16)(CODE_NEWS + 10 * floor + slot);
            if (infobox_text_due(code))
                infobox_text_card(seg_str(INFOBOX_LAYOUT_RENTAL), rental_text(floor, slot));
            return infobox_place(code, floor <= 7 ? 2 : 22, 1, 16, 7);
        }
    return 0;
}

i16 shopping_code(u16 s)
{
    i16 code = 0;
    // Five candidates stand 36 pixels apart, the first at x 120 to 151. With a first candidate of
    // 10, the second picture gives 13012.
    if (s == 0 && hy() >= 7 && hy() <= 30 && game_var(GAME_VAR_SHOPPING_CHOOSING) < 8)
        for (i16 i = 1; i <= 5; ++i)
            if (hx() >= 36 * i + 84 && hx() <= 36 * i + 115)
                code = infobox_place((i16)(13000 + game_var(GAME_VAR_SHOPPING_FIRST_CANDIDATE) + i), 1, 1, 0, 0);
    // The candidates' rows end at 30, so a candidate's code leaves here and the role tests cannot
    // replace it.
    if (hy() < 78 || hy() > 101)
        return code;
    i16 list = game_var(GAME_VAR_SHOPPING_LIST);
    if (list < 0 || list >= SHOPPING_LIST_SLOTS)
        return code;
    const ShoppingList *l = shopping_list(human_player(), list);
    seg_set_i16(INFOBOX_SCRIPT, l->script);
    seg_set_i16(INFOBOX_EPISODE, l->episode);
    // The list counts episodes from 1 and the script's table from 0. An empty or odd entry ends
    // the test before the script record is read.
    i16 e = (i16)(l->episode - 1);
    if (l->script < 1 || l->script > SCRIPT_COUNT || e < 0 || e > 9)
        return code;
    const ScriptRecord *r = script_record(l->script);
    i16 choosing = game_var(GAME_VAR_SHOPPING_CHOOSING);
    // Three roles are in view, at x 68 to 99, 156 to 187 and 244 to 275. With a first role of 3,
    // the middle one is slot 5.
    for (i16 i = 1; i <= 3; ++i) {
        if (hx() < 88 * i - 20 || hx() > 88 * i + 11)
            continue;
        i16 slot = (i16)(game_var(GAME_VAR_SHOPPING_FIRST_ROLE) + i);
        if (slot < 1 || slot > 10)
            continue;
        const ScriptRole &role = r->episodes[e].roles[slot - 1];
        if (role.kind == 0)
            continue;  // past the last role: nothing to describe
        if (role.kind <= 15) {
            // Kinds up to 15 are looked up in the script's own role table before being compared
            // with what is being chosen. Higher kinds are compared directly.
            if (s == 1 && r->roles[role.kind] != choosing)
                continue;
            // In sub-state 1 the card describes the item being considered; otherwise it describes
            // the choice already stored for the role.
            seg_set_i16(INFOBOX_ARG, s == 1 ? game_var(GAME_VAR_PLANNER_ITEM) : role.choice);
            code = infobox_place((i16)(11000 + slot), 8, 1, 18, 7);
        } else {
            // Outside sub-state 1 an unfilled place of this sort shows no card, whereas an
            // unfilled role of kind 15 or less still does.
            if (s == 1 ? role.kind != choosing : role.choice == 0)
                continue;
            seg_set_i16(INFOBOX_ARG, s == 1 ? game_var(GAME_VAR_PLANNER_ITEM) : role.choice);
            code = infobox_place((i16)(12000 + slot), 8, 1, 13, 7);
        }
    }
    return code;
}

}  // namespace

// The sub-state is read once and handed to the room's rule. A room without rules gives 0, which
// makes infobox_show take down a card left on the screen.
i16 infobox_room_code()
{
    u16 s = room_substate();
    switch (room_current()) {
    case ROOM_NEWS_STUDIO: return news_code(s);
    case ROOM_ARCHIVE: return archive_code(s);
    case ROOM_STUDIO: return studio_code(s);
    case ROOM_FILM_AGENCY: return film_agency_code(s);
    case ROOM_SCRIPT_AGENCY: return script_agency_code(s);
    case ROOM_AD_AGENCY: return ad_agency_code(s);
    case ROOM_SUPERMARKET: return supermarket_code(s);
    case ROOM_SWEETHEART: return sweetheart_code();
    case ROOM_STATION_MAP: return station_map_code(s);
    case ROOM_PLANNER: return planner_code(s);
    case ROOM_STUDIO_RENTAL: return s == 0 ? rental_code() : 0;
    case ROOM_SHOPPING_LIST: return shopping_code(s);
    default: return 0;
    }
}

// The advertising agency's click handler: taking contracts from the three racks (by image), taking
// a contract taken during this visit back out of the list, and signing them at the clerk.
#include "rooms/room_agency.h"

#include "game/room_manager.h"
#include "rooms/room_dispatch.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_draw.h"
#include "runtime/gfx_present.h"
#include "runtime/hotspot_codes.h"
#include "runtime/image_fields.h"
#include "runtime/input_pointer.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "runtime/txt_format.h"
#include "runtime/txt_table.h"
#include "sim/finance.h"
#include "sim/market.h"
#include "sim/records.h"
#include "sim/station.h"
#include "ui/ui_popup.h"
#include "ui/ui_widgets.h"

#include <cstring>

namespace {

constexpr i16 CARRY_BLANK = 11;
constexpr i16 ICON_CONTRACT = 2;  // entry of room sheet 1
constexpr i16 BAG_KIND = 3;

// The racks in the order they are tested, with the first offer of each, the left edge its
// slots count from, and the last offer it holds.
struct Rack {
    i16 x1, y1, x2, y2;
    i16 origin, first, last;
};
constexpr Rack RACKS[] = {
    {111, 76, 132, 106, 104, 1, 3},
    {131, 61, 159, 91, 124, 4, 7},
    {157, 43, 178, 73, 150, 8, 10},
};

i16 carried() { return seg_i16(ROOM_CARRIED_CONTRACT); }
u32 list_count_at() { return CONTRACT_COUNTS + 2u * (u32)human_player(); }
i16 list_count() { return seg_i16(list_count_at()); }

void pick_up(i16 x, i16 y)
{
    ui_carry_pick_up(16, 30, (i16)(x - 4), (i16)(y - 15), nullptr, CARRY_BLANK);
    gfx_draw_on_carry(gfx_sheet_entry(room_sheet(1), ICON_CONTRACT));
}

// Rack offer (1..10) holding contract c, 0 for none.
int offer_of(i16 c)
{
    for (int j = 1; j <= MARKET_SLOTS; ++j)
        if (ad_offer(j)->contract == c)
            return j;
    return 0;
}

// 1 when the human's image allows contract c: its audience level's share, and image 20 for a
// contract with target genres.
int image_allows(i16 c)
{
    const AdContract *k = ad_contract(c);
    i16 image = player_record(human_player())->image;
    i32 needed = station_cost_per_viewers(human_player(), advert_min_viewers(k->level));
    return (k->targets[0] == 0 || image >= AD_AGENCY_TARGETS_IMAGE) && image >= needed;
}

// 1 when the point lies on a rack (whether or not it names an offer there).
int take_from_rack(i16 x, i16 y)
{
    int on_rack = 0;
    for (const Rack &r : RACKS)
        on_rack |= x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2;
    i16 j = room_ad_agency_rack_offer(x, y);
    if (j == 0)
        return on_rack;
    AdOffer *o = ad_offer(j);
    i16 c = o->contract;
    if (!image_allows(c)) {
        char *text = txt_format(txt_text(TEXT_CONTRACT_REFUSED), ad_contract(c)->advertiser);
        ui_warning_string(text);
        mem_free(mem_handle(text));
        return 1;
    }
    seg_set_i16(ROOM_CARRIED_CONTRACT, c);
    o->mark = (i8)(o->mark - 100);
    pick_up(x, y);
    market_draw_ad_agency();
    gfx_present();
    room_set_substate(AD_AGENCY_CARRY_OFFER);
    return 1;
}

void take_from_list(i16 x, i16 y)
{
    if (x < 228 || x > 273 || y < 32 || y > 87)
        return;
    i16 g = (i16)(((y - 32) / 32) * 5 + (x - 228) / 9);  // x 273: the next row's first cell
    if (g < 0 || g > CONTRACT_LIST_SLOTS - 1 || g >= list_count())
        return;
    i16 c = contract_list_entry(human_player(), g + 1)->contract;
    if (c == 0)
        return;
    if (offer_of(c) == 0) {
        ui_warning(TEXT_CONTRACT_SIGNED);
        return;
    }
    seg_set_i16(ROOM_CARRIED_CONTRACT, c);
    contract_list_remove(human_player(), g);
    pick_up(x, y);
    ui_bag_panel(2, BAG_KIND);
    gfx_present();
    room_set_substate(AD_AGENCY_CARRY_SIGNED);
}

}  // namespace

i16 room_ad_agency_rack_offer(i16 x, i16 y)
{
    for (const Rack &r : RACKS) {
        if (x < r.x1 || x > r.x2 || y < r.y1 || y > r.y2)
            continue;
        // The first rack holding the point decides; its left edge belongs to the previous
        // rack's last slot by the formula, which this rack does not hold: nothing is named.
        i16 j = (i16)((x - r.origin) / 8 + r.first - 1);
        if (j < r.first || j > r.last)
            return 0;
        const AdOffer *o = ad_offer(j);
        return o->mark >= 0 && o->contract > 0 ? j : 0;
    }
    return 0;
}

void room_ad_agency_click()
{
    i16 code = seg_i16(ROOM_CLICK_CODE);
    u16 s = room_substate();
    if (s == AD_AGENCY_CARRY_OFFER || s == AD_AGENCY_CARRY_SIGNED) {
        if (code == AD_AGENCY_CLICK_RACKS) {
            room_ad_agency_return_offer();
        } else if (code == AD_AGENCY_CLICK_BAG) {
            if (list_count() > CONTRACT_LIST_SLOTS - 1)
                ui_warning(TEXT_BAG_FULL);
            else
                room_ad_agency_sign_carried();
        }
        return;
    }
    if (s != AD_AGENCY_IDLE)
        return;
    i16 x = input_hotspot_x(), y = input_hotspot_y();
    if (take_from_rack(x, y))
        return;
    if (x >= 228 && x <= 273 && y >= 32 && y <= 87)
        take_from_list(x, y);
    else if (code == AD_AGENCY_CLICK_CLERK)
        room_ad_agency_leave();
}

void room_ad_agency_return_offer()
{
    ui_carry_drop();
    if (int j = offer_of(carried()))
        ad_offer(j)->mark = (i8)(ad_offer(j)->mark + 100);
    market_draw_ad_agency();
    gfx_present();
    room_set_substate(AD_AGENCY_IDLE);
}

void room_ad_agency_sign_carried()
{
    i16 n = list_count();
    if (n >= 0 && n < CONTRACT_LIST_SLOTS) {
        ContractListEntry *e = contract_list_entry(human_player(), n + 1);
        std::memset(e, 0, sizeof(ContractListEntry));
        e->contract = carried();
        e->deadline_day = (i16)(seg_i16(GAME_DAY) + ad_contract(carried())->days);
        seg_set_i16(list_count_at(), (i16)(n + 1));
    }
    ui_carry_drop();
    ui_bag_panel(2, BAG_KIND);
    gfx_present();
    room_set_substate(AD_AGENCY_IDLE);
}

void room_ad_agency_leave()
{
    for (int j = 1; j <= MARKET_SLOTS; ++j) {
        AdOffer *o = ad_offer(j);
        if (o->mark >= 0)
            continue;
        if (o->contract > 0)
            ad_contract(o->contract)->state = (u8)human_player();
        std::memset(o, 0, sizeof(AdOffer));
    }
    ui_bag_panel(1, BAG_KIND);
    gfx_present();
    market_refresh_ad_agency();
}

// The news studio: the human subscribes to the agencies, opens the agency list and the studio's
// three slots, and drags items from the list (paid when dropped) or between the slots.
#include "rooms/room_news.h"

#include "game/room_manager.h"
#include "runtime/game_vars.h"
#include "runtime/gfx_present.h"
#include "runtime/hotspot_codes.h"
#include "runtime/image_fields.h"
#include "runtime/input_pointer.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "runtime/seg_init_data.h"
#include "runtime/txt_format.h"
#include "runtime/txt_table.h"
#include "sim/finance.h"
#include "sim/news.h"
#include "sim/records.h"
#include "ui/ui_popup.h"
#include "ui/ui_status.h"
#include "ui/ui_widgets.h"

namespace {

// Runs the news studio's clicks through three sub-states: base, lists open and carrying. An item
// being moved is copied into one shared record and removed from its source. The paid flag and the
// remembered slot travel with it and decide whether a drop costs money and where a cancelled carry
// puts it. Moving items needs the human to own the room.
struct Subscription {
    i32 price;
    i16 min_image;
};
constexpr Subscription SUBSCRIPTIONS[NEWS_CATEGORIES] = {{1000, 5}, {10000, 10}, {10000, 15}};

// Host-only: the slot the carried item was lifted from, so Escape can put it back there; 0 when
// it came from the agency list or its slot has been refilled by a swap.
struct NewsStudioCarry {
    i16 from_slot = 0;
};
NewsStudioCarry carry;

NewsItem *carried() { return seg_at<NewsItem>(NEWS_MOVING_ITEM); }
// Nonzero while the carried item still has to be paid for: 1 for an item from the agency list, 0
// for one lifted from a slot.
i16 paid_flag() { return seg_i16(NEWS_CARRIED_PAID); }
void set_paid_flag(i16 v) { seg_set_i16(NEWS_CARRIED_PAID, v); }
i16 hit_y() { return input_hotspot_y(); }

void redraw_lists(i16 o)
{
    news_draw_player_list(o, 2);
    news_draw_agency(2);
    gfx_present();
}

void subscribe(i16 o, i16 k)
{
    i16 h = human_player();
    bool on = player_record(h)->subscriptions[k - 1] != 0;
    // Cancelling runs through the same two checks with price 0 and image 0, so the agency's terms
    // apply to a new subscription alone.
    const Subscription s = on ? Subscription{0, 0} : SUBSCRIPTIONS[k - 1];
    if (finance_can_afford(h, s.price) != 0)
        return;
    if (player_image_at_least(h, s.min_image) == 0) {
        char *t = txt_format(txt_text(TEXT_AGENCY_REFUSES), txt_text((i16)(TEXT_AGENCY_NAMES + k)));
        ui_warning_string(t);
        mem_free(mem_handle(t));
        return;
    }
    news_toggle_subscription(o, k);
    // The flag is read again after the toggle: money goes out when the subscription is now on, and
    // a cancellation refunds nothing.
    if (player_record(o)->subscriptions[k - 1] != 0) {
        player_record(h)->money -= s.price;
        finance_add_statistic(STAT_NEWS, s.price);
    }
    news_draw_subscriptions(o);
    gfx_present();
    ui_show_money();
}

void open_lists(i16 o)
{
    news_draw_player_list(o, 0);
    // Opens on the lowest category that has news; when all are empty the chosen category stays as
    // it was.
    for (i16 c = 1; c <= NEWS_CATEGORIES; ++c)
        if (news_count_category(c) != 0) {
            game_var_set(GAME_VAR_NEWS_CATEGORY, c);
            break;
        }
    game_var_set(GAME_VAR_NEWS_PAGE, 0);
    news_draw_agency(0);
    gfx_present();
    room_set_substate(NEWS_SUBSTATE_LISTS);
}

void redraw_agency()
{
    news_draw_agency(2);
    gfx_present();
}

void choose_tab(i16 i)
{
    if (news_count_category(i) == 0 || i == game_var(GAME_VAR_NEWS_CATEGORY))
        return;
    game_var_set(GAME_VAR_NEWS_CATEGORY, i);
    if (i != 1)  // category 1 keeps its list position
        game_var_set(GAME_VAR_NEWS_PAGE, 0);
    redraw_agency();
}

void page_up()
{
    // start is the index of the first item shown, not a page number; it moves by two and stops at
    // 0, so 3 goes to 1 and then to 0.
    i16 start = game_var(GAME_VAR_NEWS_PAGE);
    if (start <= 0)
        return;
    game_var_set(GAME_VAR_NEWS_PAGE, start > 2 ? (i16)(start - 2) : (i16)0);
    redraw_agency();
}

void page_down()
{
    i16 n = news_count_category(game_var(GAME_VAR_NEWS_CATEGORY)), start = game_var(GAME_VAR_NEWS_PAGE);
    if (n <= start + 2)
        return;
    // The last step is shortened so that the start ends at n - 2: with 7 items it goes 0, 2, 4, 5
    // and then stays.
    game_var_set(GAME_VAR_NEWS_PAGE, n <= start + 3 ? (i16)(n - 2) : (i16)(start + 2));
    redraw_agency();
}

void take_from_agency()
{
    i16 row = (i16)((hit_y() - 41) / 34), e = -1;
    // Each search continues from the last hit, so matches are counted off one by one: with start 2
    // and a click at y 80, row is 1 and the fourth match is taken.
    for (i16 i = 0; i <= game_var(GAME_VAR_NEWS_PAGE) + row; ++i) {
        e = news_find_category(game_var(GAME_VAR_NEWS_CATEGORY), e);
        if (e < 0)
            return;  // an empty line
    }
    i16 h = human_player();
    set_paid_flag(1);
    carry.from_slot = 0;
    *carried() = *news_list_item(h, e);
    news_archive_delete(h, e);
    news_draw_agency(2);
    gfx_present();
    room_news_item_image(carried(), 12, (i16)(34 * row + 41));
    room_set_substate(NEWS_SUBSTATE_CARRYING);
}

// Slots are 34 pixels high from y 7: y 40 gives 1 and y 41 gives 2. Callers check the range, as a
// hit further down gives a number past the last slot.
i16 slot_at_hit() { return (i16)((hit_y() - 7) / 34 + 1); }

void take_from_slot(i16 o)
{
    i16 k = slot_at_hit();
    NewsItem *slot = news_studio_slot(o, k);
    // The range is tested before the slot is read, so a number outside it is not dereferenced.
    if (k < 1 || k > NEWS_STUDIO_SLOT_COUNT || slot->story == 0)
        return;
    *carried() = *slot;
    carry.from_slot = k;
    room_news_item_image(carried(), 164, (i16)(26 * (k - 1) + 18));
    slot->story = 0;
    redraw_lists(o);
    room_set_substate(NEWS_SUBSTATE_CARRYING);
    set_paid_flag(0);
    game_var_set(GAME_VAR_NEWS_PENDING, 0);
}

void drop_on_slot(i16 o)
{
    i16 h = human_player();
    i16 k = slot_at_hit();
    if (k < 1 || k > NEWS_STUDIO_SLOT_COUNT)
        return;
    // An agency item is paid for here, not when lifted. Lack of money returns before anything has
    // changed, so the carry goes on.
    if (paid_flag() != 0) {
        i32 price = news_price_by_class(carried()->price_class);
        if (finance_can_afford(h, price) != 0)
            return;  // it stays on the pointer
        player_record(h)->money -= price;
        finance_add_statistic(STAT_NEWS, price);
        ui_show_money();
    }
    NewsItem *slot = news_studio_slot(o, k);
    NewsItem old = *slot;
    *slot = *carried();
    ui_carry_drop();
    carry.from_slot = 0;  // a swapped-out item's slot now holds the dropped one
    // A filled slot swaps: its old item, saved before the overwrite, goes on the pointer and the
    // sub-state stays at carrying.
    if (old.story != 0) {
        *carried() = old;
        room_news_item_image(carried(), 156, (i16)(26 * (k - 1) + 18));
    } else {
        room_set_substate(NEWS_SUBSTATE_LISTS);
    }
    redraw_lists(o);
    game_var_set(GAME_VAR_INFOBOX_REFRESH, 1);
    game_var_set(GAME_VAR_NEWS_PENDING, 1);
    // Whatever is on the pointer now came out of a slot, so its next drop must be free.
    set_paid_flag(0);
}

}  // namespace

void room_news_item_image(const NewsItem *item, i16 x, i16 y)
{
    // An out-of-range category would index outside the frame styles, so it borrows category 1's.
    u8 c = item->category >= 1 && item->category <= NEWS_CATEGORIES ? item->category : 1;
    char *text = news_format_text(item, item->story);
    ui_carry_pick_up(144, 34, x, y, txt_format("#*51s", text), (i16)seg_u8(NEWS_ITEM_FRAME_STYLES + c - 1u));
    mem_free(mem_handle(text));
    u32 image = input_carried_image()->entry;
    if (image != 0)
        news_draw_date_line(2, 17, item, image);
}

void room_news_click()
{
    i16 o = room_owner(), h = human_player();
    i16 code = seg_i16(ROOM_CLICK_CODE);
    bool own = o == h;
    switch (room_substate()) {
    case 0:
        if (own && code >= NEWS_CLICK_AGENCY_1 && code <= NEWS_CLICK_AGENCY_3)
            subscribe(o, (i16)(code - NEWS_CLICK_OPEN_OWN));
        else if (own && (code == NEWS_CLICK_OPEN || code == NEWS_CLICK_OPEN_OWN))
            open_lists(o);
        else if (!own && code == NEWS_CLICK_OPEN) {
            news_draw_player_list(o, 0);  // shown, nothing can be moved
            gfx_present();
            room_set_substate(NEWS_SUBSTATE_LISTS);
        }
        break;
    case NEWS_SUBSTATE_LISTS:
        if (code >= NEWS_CLICK_AGENCY_1 && code <= NEWS_CLICK_AGENCY_3)
            choose_tab((i16)(code - NEWS_CLICK_OPEN_OWN));
        else if (code == NEWS_CLICK_PAGE_UP)
            page_up();
        else if (code == NEWS_CLICK_PAGE_DOWN)
            page_down();
        else if (own && code == NEWS_CLICK_AGENCY_LIST)
            take_from_agency();
        else if (own && code == NEWS_CLICK_SLOTS)
            take_from_slot(o);
        break;
    case NEWS_SUBSTATE_CARRYING:
        if (own && code == NEWS_CLICK_SLOTS)
            drop_on_slot(o);
        break;
    }
}

// The dragging convention: an item from a slot (paid already) goes back to the slot it was lifted
// from, or to a free slot when a swap has refilled that one; an item from the agency list goes back
// to the received list; only when every slot is taken does a slot's item join the received list.
void room_news_return_carried()
{
    i16 o = room_owner(), h = human_player();
    NewsItem *item = carried();
    bool placed = false;
    i16 from = carry.from_slot;
    carry.from_slot = 0;
    if (item->story != 0 && paid_flag() == 0 && o == h && from >= 1 && from <= NEWS_STUDIO_SLOT_COUNT &&
        news_studio_slot(o, from)->story == 0) {
        *news_studio_slot(o, from) = *item;
        placed = true;
    }
    if (item->story != 0 && paid_flag() == 0 && o == h)
        for (i16 k = 1; k <= NEWS_STUDIO_SLOT_COUNT && !placed; ++k)
            if (news_studio_slot(o, k)->story == 0) {
                *news_studio_slot(o, k) = *item;
                placed = true;
            }
    // An unpaid agency item skips both slot attempts, as its flag is nonzero, and ends up here
    // without any money having moved.
    if (item->story != 0 && !placed)
        news_receive(h, item);
    // With story 0 a repeated call places and receives nothing, so the item cannot be doubled.
    item->story = 0;
    set_paid_flag(0);
    ui_carry_drop();
    if (room_current() == ROOM_NEWS_STUDIO) {
        news_draw_player_list(o, 2);
        news_draw_agency(2);
        gfx_present();
    }
    game_var_set(GAME_VAR_INFOBOX_REFRESH, 1);
    room_set_substate(NEWS_SUBSTATE_LISTS);
}

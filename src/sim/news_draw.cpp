// The news studio's screens: the agency list with its category tabs and pages, the studio's three
// news slots, the subscription switches and an item's date line.
#include "runtime/clock.h"
#include "runtime/game_vars.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_draw.h"
#include "runtime/image_fields.h"
#include "runtime/input_pointer.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "runtime/seg_init_data.h"
#include "runtime/txt_font.h"
#include "runtime/txt_format.h"
#include "runtime/txt_table.h"
#include "sim/news.h"
#include "sim/records.h"
#include "ui/ui_widgets.h"

namespace {

// Entries of the studio's icon sheet (room slot 1).
constexpr i16 ICON_SWITCH_OFF = 1;
constexpr i16 ICON_SWITCH_ON = 2;
constexpr i16 ICON_NEWS_WAITING = 3;
constexpr i16 ICON_NO_NEWS = 4;
// The tabs are entries 5 to 7. Entry 4 itself is ICON_NO_NEWS, which this base does not reach
// because categories start at 1.
constexpr i16 ICON_TAB = 4;        // + category
constexpr i16 ICON_PAGE_UP = 8;
constexpr i16 ICON_PAGE_DOWN = 9;
// Room slots that keep the view under the two open lists.
constexpr u32 SLOT_AGENCY_UNDER = 5;
constexpr u32 SLOT_STUDIO_UNDER = 6;
constexpr i16 LIST_W = 152, LIST_H = 108;
constexpr i16 ITEM_W = 144, ITEM_H = 34;
constexpr i16 SWITCH_X[NEWS_CATEGORIES] = {4, 23, 44};

u32 icon(i16 i) { return gfx_sheet_entry(room_sheet(1), i); }

// Mode 0 keeps the view under the box, 1 puts it back (and ends), 2 only redraws.
bool list_box(i16 mode, u32 slot, i16 x)
{
    // This field holds the bitmap of the covered view. Zero means none is kept, so closing a list
    // that is not open copies and frees nothing.
    u32 field = ROOM_SHEETS + 4 * slot;
    if (mode == 1) {
        u32 under = seg_u32(field);
        if (under != 0) {
            gfx_copy_to(under, room_view(), x, 4);
            mem_free(under);
            // Without the zero, the next opening would skip its grab and a later close would copy
            // from the freed bitmap.
            seg_set_u32(field, 0);
        }
        return false;
    }
    // Opening an already open list keeps the first grab. Grabbing again would save the list box
    // itself and lose the earlier bitmap.
    if (mode == 0 && seg_u32(field) == 0) {
        u32 under = gfx_new_bitmap(LIST_W, LIST_H);
        gfx_grab_view(under, x, 4);
        seg_set_u32(field, under);
    }
    ui_draw_panel_frame_on_view(x, 4, (i16)(x + LIST_W), 4 + LIST_H, 1);
    return true;
}

i16 frame_style(u8 category)
{
    // The check also guards the table lookup below, whose first entry belongs to category 1.
    if (category < 1 || category > NEWS_CATEGORIES)
        return 0;
    return (i16)(seg_u8(NEWS_ITEM_FRAME_STYLES + category - 1u) - 17);
}

// One item in its category's frame: its text and its date line.
void draw_item(const NewsItem *item, i16 x, i16 y)
{
    ui_draw_panel_frame_on_view(x, y, (i16)(x + ITEM_W), (i16)(y + ITEM_H), frame_style(item->category));
    char *text = news_format_text(item, item->story);
    txt_draw_lines_on_free((i16)(x + 2), (i16)(y - 7), txt_format("#*54s", text), 17, TXT_BREAK_AT_BLANKS,
                           room_view(), 2);
    // The string drawn above is a separate text. The one from news_format_text is this function's
    // to release, through its handle.
    mem_free(mem_handle(text));
    news_draw_date_line((i16)(x + 2), (i16)(y + 17), item, room_view());
}

// The current category, moved on to the next one that holds items.
i16 current_category()
{
    i16 c = game_var(GAME_VAR_NEWS_CATEGORY);
    // Three steps lead back to the start. With items in category 1 alone, a stored 2 goes to 3 and
    // then 1; with no items at all it ends at 2 again. A stored number outside 1 to 3 starts at 1.
    for (int step = 0; step < NEWS_CATEGORIES; ++step) {
        if (c < 1 || c > NEWS_CATEGORIES)
            c = 1;
        if (news_count_category(c) > 0)
            break;
        c = (i16)(c % NEWS_CATEGORIES + 1);
    }
    game_var_set(GAME_VAR_NEWS_CATEGORY, c);
    return c;
}

}  // namespace

void news_draw_date_line(i16 x, i16 y, const NewsItem *item, u32 target)
{
    const char *when = txt_text(item->day == seg_i16(GAME_DAY) ? TEXT_NEWS_TODAY : TEXT_NEWS_OLD);
    // The item carries a price class rather than a price, so the amount is looked up at drawing
    // time.
    txt_draw_on_free(x, y, txt_format("*** #02d:00 #_5s ** $ #_5d ***", item->hour, when,
                                      (i16)news_price_by_class(item->price_class)), target);
}

void news_draw_agency(i16 mode)
{
    // Closing also runs through to the matching show at the end. An early return between the two
    // would leave the pointer hidden.
    ui_pointer_hide();
    if (list_box(mode, SLOT_AGENCY_UNDER, 8)) {
        i16 c = current_category();
        for (i16 k = 1; k <= NEWS_CATEGORIES; ++k) {
            if (news_count_category(k) == 0)
                continue;
            i16 x = (i16)(12 + 24 * (k - 1));
            // The highlight frame goes down before the icon so that the icon lies on top of it.
            if (k == c)
                ui_draw_panel_frame_on_view((i16)(x - 2), 6, (i16)(x + 18), 26, 0);
            gfx_blit_to_view(icon((i16)(ICON_TAB + k)), x, 8);
        }
        // The page variable is the index of the first item shown within the category, not a page
        // number, and two items fit. With 5 items and start 2, three remain and both arrows
        // appear; with 4 items the down arrow is left out.
        i16 start = game_var(GAME_VAR_NEWS_PAGE), n = news_count_category(c);
        if (start > 0)
            gfx_blit_to_view(icon(ICON_PAGE_UP), 100, 8);
        if (n - start > 2)
            gfx_blit_to_view(icon(ICON_PAGE_DOWN), 120, 8);
        i16 e = -1;
        // The search runs forward from the previous hit, so items before the page are found and
        // passed over. With start 2, items 0 and 1 are skipped, and 2 and 3 land at y 41 and 75. A
        // shorter list ends the loop with -1.
        for (i16 i = 0; i < start + 2; ++i) {
            e = news_find_category(c, e);
            if (e < 0)
                break;
            if (i >= start)
                draw_item(news_list_item(human_player(), e), 12, (i16)(41 + 34 * (i - start)));
        }
    }
    ui_pointer_show();
}

void news_draw_player_list(i16 p, i16 mode)
{
    ui_pointer_hide();
    if (list_box(mode, SLOT_STUDIO_UNDER, 160)) {
        // The slots sit at y 7, 41 and 75, the last ending at 109, inside the box's bottom edge at
        // 112. Story 0 marks an empty slot, which still gets a plain frame.
        for (i16 k = 1; k <= NEWS_STUDIO_SLOT_COUNT; ++k) {
            const NewsItem *slot = news_studio_slot(p, k);
            i16 y = (i16)(7 + 34 * (k - 1));
            if (slot->story != 0)
                draw_item(slot, 164, y);
            else
                ui_draw_panel_frame_on_view(164, y, 164 + ITEM_W, (i16)(y + ITEM_H), 0);
        }
    }
    ui_pointer_show();
}

void news_draw_subscriptions(i16 p)
{
    ui_pointer_hide();
    const PlayerRecord *r = player_record(p);
    for (int k = 0; k < NEWS_CATEGORIES; ++k)
        gfx_blit_to_view(icon(r->subscriptions[k] ? ICON_SWITCH_ON : ICON_SWITCH_OFF), SWITCH_X[k], 91);
    // The counts are 16-bit values indexed by player number, hence the step of two bytes.
    bool waiting = seg_i16(NEWS_LIST_COUNTS + 2u * (u32)p) > 0;
    gfx_blit_to_view(icon(waiting ? ICON_NEWS_WAITING : ICON_NO_NEWS), 80, 92);
    ui_pointer_show();
}

// The planner's statistics pages, drawn over the whole room view: the chart of viewers per hour
// (yesterday, today, the week) or of the players' image, and the balance sheet.
#include "rooms/dlg_charts.h"

#include "game/room_manager.h"
#include "rooms/dlg_new_game.h"
#include "rooms/room_planner.h"
#include "runtime/clock.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_draw.h"
#include "runtime/gfx_present.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "runtime/txt_font.h"
#include "runtime/txt_format.h"
#include "runtime/txt_table.h"
#include "sim/day.h"
#include "sim/day_monitor.h"
#include "sim/records.h"
#include "ui/ui_popup.h"
#include "ui/ui_widgets.h"

#include <string>

// Turns stored statistics into two full-view pages: bar charts and a table of money amounts. Each
// page lays down the tiled background and sets the shared clip window first, then draws its
// content over that, and presents last. The chart page branches on game_vars to viewer bars or
// image columns, and both finish with the same axes, whose ticks assume 15 pixels per unit. The
// balance sheet works on a local copy of one day's figures and derives its rows and totals from
// that. Nothing here writes the statistics back.
constexpr i16 CHART_BASE_Y = 91;

namespace {

u32 sheet3(i16 i) { return gfx_sheet_entry(mem_field(seg_ptr(ROOM_SHEETS + 12)), i); }
void put(i16 i, i16 x, i16 y) { gfx_blit_to_view(sheet3(i), x, y); }
int in_game(int p) { return !player_record(p)->out_of_game; }

// Sums as the game adds them: 32-bit with wraparound.
i32 wrap_add(i32 a, i32 b) { return (i32)((u32)a + (u32)b); }

// The clip window of the full pages and their tiled background.
void draw_page_background()
{
    // The window cuts the tile rows at y = 0 and y = 112, which would otherwise reach past the
    // page's edges at 4 and 116.
    ClipWindow *c = gfx_clip();
    c->enabled = 1;
    c->left = 4;
    c->top = 4;
    c->right = 314;
    c->bottom = 116;
    for (i16 y = 0; y <= 112; y += 8) {
        for (i16 x = 8; x <= 304; x += 8)
            put(2, x, y);
        put(1, 4, y);
        put(1, 312, y);
    }
}

}  // namespace

// Dividing by 1000 before multiplying by 15 keeps the product within 32 bits, and for a nonzero d
// the result fits i16 for every v. At d = 2, v = 2500000 gives 2500 * 15 / 2000 = 18. At d = 1, v
// = 5000000 gives 75, which puts the cap at y = 16, level with the top tick.
i16 dlg_chart_bar_height(i32 v, i16 d)
{
    if (d == 0)
        return 0;
    return (i16)(v / 1000 * 15 / (d * 1000));
}

namespace {

// One bar: the cap at 91 - h and the body rows below it down to 90.
void draw_bar(i16 x, i16 h, i16 cap, i16 body)
{
    put(cap, x, (i16)(CHART_BASE_Y - h));
    // Heights 0 and 1 show the cap alone, at y = 91 or 90. Height 2 puts the cap at 89 and one
    // body row at 90.
    if (h >= 2)
        for (i16 y = (i16)(92 - h); y <= 90; ++y)
            put(body, x, y);
}

// Axes, ticks with their labels (`label` formats 5, 4, 3, 2, 1 times `unit`) and the hour marks.
void draw_axes(const char *label, i16 unit, i16 mark, int hours)
{
    put(10, 76, 91);
    put(11, 91, 8);
    // The ticks are 15 pixels apart to match dlg_chart_bar_height: a bar of exactly one unit is 15
    // high and has its cap at 76, the lowest tick.
    static const i16 tick_y[5] = {16, 31, 46, 61, 76};
    for (int k = 0; k < 5; ++k) {
        put(8, 88, tick_y[k]);
        txt_draw_free(69, (i16)(tick_y[k] - 11), txt_format(label, (i16)((5 - k) * unit)));
    }
    for (int k = 0; k < 7; ++k) {
        i16 x = (i16)(93 + 30 * k);
        put(mark, x, 91);
        if (hours) {
            put(13, x, 94);
            // The modulo turns the last mark into 00, so the labels run 18 to 23 and then 00. Slot
            // i of the viewers page stands beside the label for hour 17 + i.
            txt_draw_free((i16)(x + 8), 88, txt_format("#02d", (18 + k) % 24));
        }
    }
}

void draw_viewers_page()
{
    i16 chosen = game_var(GAME_VAR_CHART_PLAYER);
    i16 period = game_var(GAME_VAR_CHART_PERIOD);
    for (int k = 1; k <= PLAYER_COUNT; ++k)
        if (in_game(k)) {
            put((i16)(k + 2), 12, (i16)(8 + 14 * (k - 1)));
            txt_draw(15, (i16)(2 + 14 * (k - 1)), (const char *)mem_ptr(player_record(k)->channel_name));
        }
    // Entry 7 goes over the chosen player's button: 14 * chosen - 6 gives 8, 22 and 36 for players
    // 1 to 3, the same rows as above.
    if (chosen >= 1 && chosen <= PLAYER_COUNT)
        put(7, 12, (i16)(14 * chosen - 6));
    put(6, 12, 56);
    static const i16 period_texts[3] = {258, 259, 288};
    txt_draw(15, 50, txt_text(period_texts[period >= 0 && period <= 2 ? period : 1]));

    int count = 7;
    // Yesterday is the starting choice and the other periods override it. In `news` and `ranks`, 0
    // means there is no such table, so the weekly chart has neither news bars nor rank marks.
    u32 news = NEWS_VIEWERS_YESTERDAY, programme = VIEWERS_YESTERDAY, ranks = RANK_YESTERDAY;
    if (period == 1) {
        // Only the hours begun so far; the rows hold slots 1..7.
        count = clock_hour_slot() < 7 ? clock_hour_slot() : 7;
        news = NEWS_VIEWERS;
        programme = VIEWERS_HISTORY;
        ranks = RANK_HISTORY;
    } else if (period == 2) {
        news = 0;
        programme = DAILY_AVERAGE_VIEWERS;
        ranks = 0;
    }
    i16 d = game_var(GAME_VAR_CHART_SCALE);
    // During minutes 0 to 4 of the current hour, today's chart leaves out that hour's programme
    // bar and rank mark; its news bar is still drawn.
    int fresh_hour = period == 1 && seg_i16(GAME_MINUTE) <= 4;
    i16 now = clock_hour_slot();
    if (chosen >= 1 && chosen <= PLAYER_COUNT)
        for (int i = 1; i <= count; ++i) {
            i16 a = (i16)(101 + 30 * (i - 1));
            // Each player has a row of eight 32-bit values, so player 2 in slot 3 is at 64 + 12 =
            // 76. The rank tables use the same layout with one byte per value. Slot 0 is not read
            // here.
            u32 at = 32u * (u32)chosen + 4u * (u32)i;
            if (news)
                draw_bar((i16)(a - 6), dlg_chart_bar_height(seg_i32(news + at), d), 39, (i16)(35 + chosen));
            int skip = fresh_hour && i == now;
            if (!skip)
                draw_bar(a, dlg_chart_bar_height(seg_i32(programme + at), d), 43, (i16)(39 + chosen));
            if (ranks && !skip) {
                // Ranks 0 and 2 have a mark of their own; with any other value the place under the
                // bar stays empty.
                u8 rank = seg_u8(ranks + 8u * (u32)chosen + (u32)i);
                if (rank == 0)
                    put(33, (i16)(30 * i + 70), 102);
                else if (rank == 2)
                    put(34, (i16)(30 * i + 70), 102);
            }
        }
    draw_axes("#_3d", d, 9, period != 2);
}

void draw_image_page()
{
    // Columns are fixed by player number, so a player who is out leaves a gap and the others do
    // not move. The table has three places, which limits PLAYER_COUNT to 3 here.
    static const i16 column_x[3] = {114, 174, 234};
    for (int k = 1; k <= PLAYER_COUNT; ++k) {
        if (!in_game(k))
            continue;
        i16 o = column_x[k - 1];
        i16 t = player_record(k)->image;
        // Scales 100 percent to 75 pixels, the span of five ticks of 20. An image of 60 gives u =
        // 45, with the cap at 44 and the body from 45 to 90; an image of 0 still shows the cap at
        // 89 and one body row.
        i16 u = (i16)(t * 75 / 100);
        put(32, (i16)(o + 10), (i16)(89 - u));
        for (i16 y = (i16)(90 - u); y <= 90; ++y)
            put((i16)(k + 28), (i16)(o + 10), y);
        put((i16)(k + 2), o, 99);
        txt_draw_centred_on_free((i16)(o + 24), 93, txt_format("#d%", t), room_view());
    }
    draw_axes("#_3d%", 20, 35, 0);
}

}  // namespace

void dlg_statistics_chart()
{
    draw_page_background();
    int image = game_var(GAME_VAR_CHART_IMAGE) != 0;
    put(6, 12, 70);
    txt_draw(15, 64, txt_text(image ? 337 : 336));
    if (image)
        draw_image_page();
    else
        draw_viewers_page();
    // The clip window is shared state, so it is switched off once the last clipped drawing is
    // done.
    gfx_clip()->enabled = 0;
    gfx_present();
}

namespace {

// A rule of entry 20 at y from x0 to x1 in steps of 8.
void draw_rule(i16 x0, i16 x1, i16 y)
{
    for (i16 x = x0; x <= x1; x += 8)
        put(20, x, y);
}

// Joins the n amounts with '~' into one text and draws it with a single call, so the order of `v`
// is the order on the page.
void draw_amounts(i16 x, i16 y, const i32 *v, int n)
{
    std::string lines;
    for (int k = 0; k < n; ++k) {
        char *line = txt_format("#_8l $", v[k]);
        if (k > 0)
            lines += '~';
        lines += line;
        // The formatted line is a separate allocation, freed through its handle; this must come
        // after its characters have been appended to `lines`.
        mem_free(mem_handle(line));
    }
    txt_draw(x, y, lines.c_str());
}

}  // namespace

void dlg_balance_sheet()
{
    draw_page_background();
    int today = game_var(GAME_VAR_CHART_PERIOD) == 1;
    // Copied by value, so all rows and totals on the page come from one snapshot of the block.
    const StatisticsBlock b = today ? *statistics_today() : *statistics_yesterday();
    i32 s[STATISTICS_ENTRIES];
    for (int k = 0; k < STATISTICS_ENTRIES; ++k)
        s[k] = b.entry[k];
    // Open bids of the human player count as spending on today's sheet only. They enter both the
    // first expense row and the expense total, which keeps the two in agreement.
    i32 bids = 0;
    if (today)
        for (int k = 0; k <= MARKET_SLOTS; ++k) {
            const AuctionEntry *e = auction_entry(k);
            if (e->bidder == human_player())
                bids = wrap_add(bids, e->bid);
        }

    ui_draw_panel_frame_on_view(8, 2, 152, 96, 1);
    txt_draw(12, -2, txt_text(276));
    draw_rule(12, 148, 14);
    txt_draw(12, 8, txt_text(277));
    // Rows follow the page's order, not the index order. Together they use entries 1 to 10, entry
    // 16 and the bids once each, exactly what total_expenses adds up, so a change to one needs the
    // same change in the other.
    const i32 expenses[9] = {wrap_add(wrap_add(s[1], s[2]), bids), s[3], s[4], s[7], s[5], s[8],
                             s[10], s[9], wrap_add(s[16], s[6])};
    draw_amounts(108, 8, expenses, 9);
    draw_rule(12, 148, 88);
    txt_draw(12, 82, txt_text(281));
    i32 total_expenses = wrap_add(s[16], bids);
    for (int k = 1; k <= 10; ++k)
        total_expenses = wrap_add(total_expenses, s[k]);
    draw_amounts(108, 82, &total_expenses, 1);

    ui_draw_panel_frame_on_view(160, 2, 304, 44, 1);
    ui_draw_panel_frame_on_view(160, 50, 304, 96, 1);
    txt_draw(164, -2, txt_text(269));
    draw_rule(164, 300, 14);
    txt_draw(164, 8, txt_text(279));
    const i32 income[3] = {wrap_add(s[11], s[12]), s[14], s[13]};
    draw_amounts(260, 8, income, 3);
    draw_rule(164, 300, 39);
    txt_draw(164, 33, txt_text(281));
    i32 total_income = wrap_add(wrap_add(s[11], s[12]), wrap_add(s[13], s[14]));
    draw_amounts(260, 33, &total_income, 1);

    txt_draw(164, 46, txt_text(280));
    draw_amounts(260, 46, &s[0], 1);
    draw_rule(164, 300, 62);
    txt_draw(164, 56, txt_text(282));
    const i32 result[3] = {total_income, total_expenses, s[15]};
    draw_amounts(260, 56, result, 3);
    draw_rule(164, 300, 88);
    txt_draw(164, 82, txt_text(283));
    // Opening figure s[0] plus income, less expenses and s[15]: 500000 + 200000 - 150000 - 10000
    // gives 540000. Unsigned arithmetic makes an overflow wrap, as in wrap_add.
    i32 balance = (i32)((u32)s[0] + (u32)total_income - (u32)total_expenses - (u32)s[15]);
    draw_amounts(260, 82, &balance, 1);

    put(6, 136, 104);
    txt_draw(143, 98, txt_text((i16)(258 + game_var(GAME_VAR_CHART_PERIOD))));
    gfx_present();
}

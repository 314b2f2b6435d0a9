// The planner screen: background, buttons, the seven rows of the page shown with their frames
// and texts, and the adverts-in-stock popup.
#include "game/building_model.h"
#include "game/room_manager.h"
#include "runtime/clock.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_draw.h"
#include "runtime/seg.h"
#include "runtime/txt_font.h"
#include "runtime/txt_format.h"
#include "runtime/txt_table.h"
#include "sim/day.h"
#include "sim/planner.h"
#include "sim/records.h"
#include "ui/ui_popup.h"
#include "ui/ui_widgets.h"

constexpr i16 POPUP_PLAIN = 3;
constexpr i16 FRAME_NORMAL = 0;
// Empty and past are added together to form a style, so an empty cell in the past is 1 + 2 = 3.
// The values must stay separate bits.
constexpr i16 FRAME_EMPTY = 1;
constexpr i16 FRAME_PAST = 2;

namespace {

struct {
    // Kept between the opening and the closing call, since the closing call is not told which
    // popup to close.
    i16 stock_popup = 0;  // popup slot of the open adverts-in-stock list
} planner_draw_state;

u32 planner_sheet_entry(i16 i) { return gfx_sheet_entry(room_sheet(0), i); }
// Added to a row number 1..7 to get the grid cell; 0 is today's page.
i16 planner_page() { return game_var(GAME_VAR_PLANNER_PAGE); }

// Changes the shared clip window in place, so the limits also apply to later draws that use it.
void set_clip(i16 left, i16 top, i16 right, i16 bottom)
{
    ClipWindow *c = gfx_clip();
    c->enabled = 1;
    c->left = left;
    c->top = top;
    c->right = right;
    c->bottom = bottom;
}

// Rows 1..7 of the page; row i shows cell page + i, its frame from y 16 i - 12 to 16 i + 4.
i16 row_top(int i) { return (i16)(16 * (i - 1) + 4); }

}  // namespace

void schedule_draw_row_frames(int p)
{
    const ScheduleGrid *g = schedule_grid(p);
    int page = planner_page();
    int today = page == 0;
    i16 now = clock_hour_slot();
    i16 minute = seg_i16(GAME_MINUTE);
    // While the hold is set, today's programme frames are all drawn as past. The hour and advert
    // frames do not look at it.
    int held = seg_i16(GAME_SIM_HOLD) != 0;
    for (int i = 1; i <= 7; ++i) {
        int j = page + i;
        i16 top = row_top(i);
        i16 hour_style = today && j < now ? FRAME_PAST : FRAME_NORMAL;
        ui_draw_panel_frame_on_view(40, top, 72, (i16)(top + 16), hour_style);

        i16 v = g->programme[j];
        // A continuation cell gets no frame of its own because the frame of the block's first row
        // already spans it. A three-hour programme starting in row 2 is framed from y 20 to 68.
        // The count stops at row 7, which keeps the frame on the page and the lookup within the
        // page's cells.
        if (v != PROGRAMME_CONTINUATION) {
            int rows = 1;
            if (v >= 1 && v <= 2000)
                while (i + rows <= 7 && g->programme[j + rows] == PROGRAMME_CONTINUATION)
                    ++rows;
            // In the current hour the programme turns past from minute 5, but its advert below
            // only from minute 55. At half past, the two cells of one row therefore differ in
            // style.
            int past = today && (j < now || (j == now && minute > 4) || held);
            i16 style = (i16)((v == 0 ? FRAME_EMPTY : FRAME_NORMAL) + (past ? FRAME_PAST : 0));
            ui_draw_panel_frame_on_view(72, top, 216, (i16)(top + 16 * rows), style);
        }

        int advert_past = today && (j < now || (j == now && minute > 54));
        i16 advert_style = (i16)((g->advert[j] == 0 ? FRAME_EMPTY : FRAME_NORMAL) +
                                 (advert_past ? FRAME_PAST : 0));
        ui_draw_panel_frame_on_view(216, top, 280, (i16)(top + 16), advert_style);
    }
}

namespace {

// The advert text of cell j of player p, or null for an empty or unknown cell.
char *advert_text(int p, int j)
{
    const ScheduleGrid *g = schedule_grid(p);
    i16 a = g->advert[j];
    // A cell holds the contract number plus a multiple of 1000 for its state, so the remainder
    // gives the contract: 3012 is contract 12 with its spot counted.
    int c = a % 1000;
    if (a <= 0 || a >= 4000 || c < 1 || c > CONTRACT_COUNT)
        return nullptr;
    const AdContract *k = ad_contract(c);
    // The states are tested from the highest range down, so a lower bound is enough for each;
    // reordering them would catch counted cells too early.
    if (a > ADVERT_COUNTED)
        return txt_format("#*7s~#d/#d", k->advertiser, schedule_spot_ordinal(p, j), k->spots);
    if (a > ADVERT_COMPLETED)
        return txt_format(txt_text(TEXT_ADVERT_OK), k->advertiser);
    if (a > ADVERT_FAILED)
        return txt_format("#*7s~---", k->advertiser);
    // A plain cell is a spot still to come. Its number is the spots already aired, plus the plain
    // cells of the same contract between the first open slot and this one, plus itself: 2 aired
    // and 1 planned earlier give 4.
    const ContractListEntry *e = planner_listed_contract(p, c);
    int aired = e ? e->spots_aired : k->spots;
    int before = 0;
    // Cells with a state added do not equal the bare contract number and so are not counted here.
    for (int t = clock_first_open_advert_slot(); t < j; ++t)
        if (t >= 1 && g->advert[t] == c)
            ++before;
    return txt_format("#*7s~#d/#d", k->advertiser, aired + before + 1, k->spots);
}

}  // namespace

void schedule_draw_rows(int p)
{
    // The frames come first because the texts are drawn over them.
    schedule_draw_row_frames(p);
    int page = planner_page();
    gfx_blit_to_view(planner_sheet_entry(9), 12, 12);
    gfx_blit_to_view(planner_sheet_entry(10), 12, 30);
    // Entry 11 is laid over whichever of the two tabs belongs to the page shown, so it has to
    // follow both.
    gfx_blit_to_view(planner_sheet_entry(11), 12, page ? 30 : 12);
    // The font setting is shared, so it is saved here and put back after the rows; a return in
    // between would leave the alternative font on.
    i16 font = seg_i16(TXT_ALT_FONT);
    seg_set_i16(TXT_ALT_FONT, 1);
    int owner = game_var(GAME_VAR_ROOM_OWNER);
    for (int i = 1; i <= 7; ++i) {
        int j = page + i;
        i16 y = (i16)(16 * i - 18);
        // Rows 1 to 6 read 18 to 23, and row 7 would give 24, which is shown as 00:00.
        int hour = 17 + i == 24 ? 0 : 17 + i;
        txt_draw_free(42, y, txt_format("#02d:00", hour));
        txt_draw_lines_on_free(74, y, schedule_cell_text(j, p), 17, 0, room_view(), 1);
        // An owner number outside the players has no grid to read, so the advert column then stays
        // without text.
        if (owner >= 1 && owner <= PLAYER_COUNT)
            if (char *t = advert_text(owner, j))
                txt_draw_lines_on_free(218, y, t, 8, 0, room_view(), 0);
    }
    seg_set_i16(TXT_ALT_FONT, font);
}

void schedule_draw_screen(int p)
{
    ui_draw_view_frame_tall();
    // The tiling below runs past the view: its last row starts at y 112, just above the clip's
    // bottom edge at 116.
    set_clip(4, 4, 315, 116);
    for (i16 y = 0; y <= 112; y += 8) {
        for (i16 x = 8; x <= 304; x += 8)
            gfx_blit_to_view(planner_sheet_entry(8), x, y);
        gfx_blit_to_view(planner_sheet_entry(7), 4, y);
        gfx_blit_to_view(planner_sheet_entry(7), 312, y);
    }
    for (i16 i = 1; i <= 6; ++i)
        gfx_blit_to_view(planner_sheet_entry(i), 296, (i16)(8 + 17 * (i - 1)));
    // This lands on the place of the sixth button, 8 + 17 * 5 = 93, and therefore has to be drawn
    // after the loop.
    if (seg_u8(MESSAGE_COUNT) > 0 && p == human_player())
        gfx_blit_to_view(planner_sheet_entry(88), 296, 93);
    ui_draw_panel_frame_on_view(8, 8, 32, 114, 1);
    gfx_blit_to_view(planner_sheet_entry(33), 12, 93);
    schedule_draw_rows(p);
}

void schedule_draw_adverts_in_stock(i16 x, i16 y, i16 mode, int p)
{
    gfx_clip_room_view();
    if (mode == 1) {
        ui_popup_close(planner_draw_state.stock_popup);
        planner_draw_state.stock_popup = 0;
        return;
    }
    if (mode != 0)
        return;
    planner_draw_state.stock_popup =
        ui_popup_open(x, y, (i16)(x + 17), (i16)(y + 13), nullptr, POPUP_PLAIN);
    // The popup is placed in cells of 8 pixels, while frames and texts need pixels: x 10 becomes
    // 80.
    i16 X = (i16)(8 * x), Y = (i16)(8 * y);
    ui_draw_panel_frame_on_view(X, Y, (i16)(X + 136), (i16)(Y + 112), FRAME_NORMAL);
    txt_draw((i16)(X + 4), (i16)(Y - 7), txt_text(TEXT_ADVERTS_IN_STOCK));
    // List entries count from 1. The tenth row ends at Y + 110, just inside the frame's 112, and
    // empty entries keep their row with the empty style.
    for (int j = 1; j <= CONTRACT_LIST_SLOTS; ++j) {
        i16 row = (i16)(Y + 10 * j);
        i16 c = contract_list_entry(p, j)->contract;
        ui_draw_panel_frame_on_view((i16)(X + 4), row, (i16)(X + 132), (i16)(row + 10),
                                    c == 0 ? FRAME_EMPTY : FRAME_NORMAL);
        if (c >= 1 && c <= CONTRACT_COUNT)
            txt_draw_free((i16)(X + 5), (i16)(row - 7), txt_format("#*15s", ad_contract(c)->advertiser));
    }
}

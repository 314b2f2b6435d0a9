// The archive's screens: the shelf of the archive room, the shelf list popup the planner and
// the archive open, a series' information popup, and the programme titles other rooms show.
#include "sim/archive.h"

#include "runtime/game_vars.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_draw.h"
#include "runtime/image_fields.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "runtime/txt_font.h"
#include "runtime/txt_format.h"
#include "runtime/txt_table.h"
#include "sim/records.h"
#include "sim/txt_cache.h"
#include "ui/ui_popup.h"
#include "ui/ui_widgets.h"

namespace {

// Draws a player's shelf in the archive room and as a popup list, and the details of one series.
// The shelf or series to show comes from a game variable, not from an argument. Each popup
// function opens in mode 0 and remembers the slot, which mode 1 needs to close it. Titles pass
// through archive_series_title and archive_film_title, which return new text that the caller must
// free.
constexpr int SLOT_MARKERS = 1;
constexpr int SLOT_SHELF_BACKGROUND = 4;  // left free by the archive room's set-up
constexpr i16 MARKER = 1;
constexpr i16 TEXT_SHELF_FIRST = 27;      // shelf names: film genres 1..10, then "Series"
constexpr i16 TEXT_SERIES_GENRE_BASE = 282;  // + genre code 11..15
constexpr i16 TEXT_CRITICS = 376;
constexpr i16 TEXT_BLOCKS = 418;
constexpr i16 SHELF_X = 160, SHELF_Y = 40, SHELF_W = 160, SHELF_H = 40;

// Slots of the open popups, -1 while none is open.
struct {
    i16 shelf_popup = -1;
    i16 series_popup = -1;
} archive_draw_state;

// Each sheet handle takes 4 bytes, so slot 4 lies 16 bytes after ROOM_SHEETS.
u32 slot_field(int k) { return ROOM_SHEETS + 4u * (u32)k; }

// Turns a missing text into an empty one, so the formatting and drawing calls here get no null
// pointer.
const char *or_empty(const char *t) { return t ? t : ""; }

const char *cached_title(i16 n)
{
    if (programme_is_series(n))
        return or_empty(txt_series_title((i16)(n - PROGRAMME_SERIES_BASE)));
    return or_empty(txt_film_title(n));
}

i16 shelf_shown() { return game_var(GAME_VAR_SHELF); }

}  // namespace

// Formatting through #s makes a copy the caller can free without touching the cached title.
char *archive_film_title(i16 n) { return txt_format("#s", cached_title(n)); }

char *archive_series_title(i16 g, i16 k, i16 player)
{
    // Bad arguments still yield a newly made text, so callers can free the result in every case.
    if (g < 1 || g > SHELF_SERIES || k < 0 || k >= SHELF_SLOTS || player < 1 || player > PLAYER_COUNT)
        return txt_format("");
    const LibraryShelves *lib = library_shelves(player);
    if (k >= lib->count[g])
        return txt_format("#s", txt_text(TEXT_SHELF_EMPTY));
    i16 v = lib->items[g][k];
    // Shelf 11 holds bare series numbers, so the base is added back: series 7 is looked up as
    // 1007.
    return archive_film_title(g == SHELF_SERIES ? (i16)(PROGRAMME_SERIES_BASE + v) : v);
}

void archive_draw_genre_screen(i16 player)
{
    gfx_clip_room_view();
    u32 kept = seg_u32(slot_field(SLOT_SHELF_BACKGROUND));
    // The first call saves the area before anything is drawn on it; later calls put it back, which
    // wipes the old name and markers. The first call therefore has to find the area clean. If no
    // bitmap could be made the handle stays 0 and the next call tries again.
    if (kept == 0) {
        kept = gfx_new_bitmap(SHELF_W, SHELF_H);
        seg_set_u32(slot_field(SLOT_SHELF_BACKGROUND), kept);
        if (kept != 0)
            gfx_grab_view(kept, SHELF_X, SHELF_Y);
    } else {
        gfx_put_on_view(kept, SHELF_X, SHELF_Y);
    }
    i16 g = shelf_shown();
    // Leaves just the bare background when the shelf or player is out of range.
    if (g < 1 || g > SHELF_SERIES || player < 1 || player > PLAYER_COUNT)
        return;
    txt_draw(SHELF_X, (i16)(SHELF_Y - 8), txt_text((i16)(TEXT_SHELF_FIRST + g - 1)));
    u32 markers = room_sheet(SLOT_MARKERS);
    int n = library_shelves(player)->count[g];
    // Markers stand 9 pixels apart: the third, i = 2, is at x = 178.
    for (int i = 0; i < n && i < SHELF_SLOTS; ++i)
        gfx_blit_to_view(gfx_sheet_entry(markers, MARKER), (i16)(160 + 9 * i), 49);
}

void archive_draw_shelf_popup(i16 x, i16 y, i16 mode, i16 player)
{
    gfx_clip_room_view();
    // Closing comes before the shelf number is read, so it works even if that number has changed
    // or become invalid.
    if (mode == 1) {
        ui_popup_close(archive_draw_state.shelf_popup);
        archive_draw_state.shelf_popup = -1;
        return;
    }
    i16 g = shelf_shown();
    if (mode != 0 || g < 1 || g > SHELF_SERIES)
        return;
    archive_draw_state.shelf_popup = ui_popup_open(x, y, (i16)(x + 17), (i16)(y + 6), nullptr, UI_POPUP_PLAIN);
    // Cells are 8 pixels wide and high: x = 2 gives X = 16.
    i16 X = (i16)(8 * x), Y = (i16)(8 * y);
    ui_draw_panel_frame_on_view(X, Y, (i16)(X + 144), (i16)(Y + 54), 0);
    txt_draw((i16)(X + 4), (i16)(Y - 7), txt_text((i16)(TEXT_SHELF_FIRST + g - 1)));
    for (int k = 0; k < SHELF_SLOTS; ++k) {
        i16 row = (i16)(Y + 8 + 10 * k);
        // The player's range is tested first, so the shelves are not looked up for an invalid
        // player.
        bool filled = player >= 1 && player <= PLAYER_COUNT && k < library_shelves(player)->count[g];
        ui_draw_panel_frame_on_view((i16)(X + 4), row, (i16)(X + 140), (i16)(row + 10), filled ? 0 : 1);
        // t belongs to this loop: the formatted copy goes to txt_draw_free, and t itself is
        // released through its handle.
        char *t = archive_series_title(g, (i16)k, player);
        txt_draw_free((i16)(X + 6), (i16)(row - 7), txt_format("#*16s", t));
        mem_free(mem_handle(t));
    }
}

void archive_draw_series_info(i16 mode)
{
    gfx_clip_room_view();
    if (mode == 1) {
        ui_popup_close(archive_draw_state.series_popup);
        archive_draw_state.series_popup = -1;
        return;
    }
    i16 n = game_var(GAME_VAR_SERIES_INFO);
    if (mode != 0 || n < 1 || n > SERIES_COUNT)
        return;
    const SeriesRecord *r = series_record(n);
    archive_draw_state.series_popup = ui_popup_open(1, 1, 38, 14, nullptr, UI_POPUP_PLAIN);
    gfx_draw_tile_frame(8, 8, 304, 104, room_view(), 1);
    txt_draw(14, 6, or_empty(txt_series_title(n)));
    // At most ten episodes are listed, 8 pixels apart from y = 18 to y = 90; their titles are
    // numbered from 0, hence e - 1.
    int episodes = r->episode_count > 10 ? 10 : r->episode_count;
    for (int e = 1; e <= episodes; ++e)
        txt_draw_free(14, (i16)(10 + 8 * e),
                      txt_format("#_2d. #*15s", e, or_empty(txt_episode_title(n, (i16)(e - 1)))));
    txt_draw_lines_on_free(166, 6, txt_format("#s", or_empty(txt_series_description(n))), 17,
                           TXT_BREAK_AT_BLANKS, room_view(), 6);
    // Category 1 becomes genre code 11 and so text 293.
    txt_draw(166, 62, txt_text((i16)(TEXT_SERIES_GENRE_BASE + r->category + 10)));
    txt_draw_free(166, 72, txt_format(txt_text(TEXT_BLOCKS), r->length));
    // The stored ratings are shown times four: 20 appears as 80.
    txt_draw_free(166, 82, txt_format(txt_text(TEXT_CRITICS), r->card_data[1] * 4, r->card_data[2] * 4));
}

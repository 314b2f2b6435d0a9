// The transmitter map screen: the country, the players' markers, the viewed player's
// transmitters, and the coverage view that paints a player's covered cells.
#include "runtime/game_vars.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_draw.h"
#include "runtime/gfx_present.h"
#include "runtime/image_fields.h"
#include "runtime/input_pointer.h"
#include "runtime/mem.h"
#include "runtime/txt_font.h"
#include "runtime/txt_format.h"
#include "runtime/txt_table.h"
#include "sim/records.h"
#include "sim/station.h"
#include "ui/ui_status.h"

namespace {

// Entries of the map sheet (room slot 0); the placing hint and the viewed player's mark are
// our own entries 19 and 20.
constexpr i16 MAP_PICTURE = 1;
constexpr i16 MAP_HALF_LEFT = 2;
constexpr i16 MAP_HALF_RIGHT = 3;
constexpr i16 MAP_PLAYER_MARKER = 7;   // + player 1..3
constexpr i16 MAP_TILE_UNCOVERED = 15;
constexpr i16 MAP_TILE_COVERED = 16;   // + 0, 1, 2 for weights 1, 10, 100
constexpr i16 MAP_PLACING = 19;
constexpr i16 MAP_VIEWED_MARK = 20;
constexpr i16 SPRITE_TRANSMITTER = 2;  // + player, of the sprite sheet (room slot 1)
constexpr i16 MAP_X = 48;
constexpr i16 MAP_Y = 4;
constexpr i16 TEXT_MAP_TITLE = 81;
constexpr i16 TEXT_COVERAGE = 97;

u32 map_entry(i16 i) { return gfx_sheet_entry(room_sheet(0), i); }
u32 sprite_entry(i16 i) { return gfx_sheet_entry(room_sheet(1), i); }
const char *channel(i16 p)
{
    u32 h = player_record(p)->channel_name;
    return h ? mem_at<char>(h) : "";
}

// The tile of a cell in the coverage view: covered by weight, uncovered populated, or none.
i16 coverage_tile(i16 covered, i16 base)
{
    if (covered == 1) return MAP_TILE_COVERED;
    if (covered == 10) return MAP_TILE_COVERED + 1;
    if (covered == 100) return MAP_TILE_COVERED + 2;
    return base != 0 ? MAP_TILE_UNCOVERED : 0;
}

}  // namespace

void station_draw_map_screen(i16 n)
{
    ui_pointer_hide();
    u32 view = room_view();
    gfx_fill_rect(view, 0, 0, 40, 120, 0);
    ui_draw_view_frame();
    gfx_draw_tile_frame(40, 0, 216, 104, view, 1);
    gfx_draw_tile_frame(248, 4, 304, 100, view, 2);
    gfx_blit_to_view(map_entry(MAP_PICTURE), MAP_X, MAP_Y);
    i16 shown = game_var(GAME_VAR_STATION_PLAYER);
    for (i16 p = 1; p <= PLAYER_COUNT; ++p) {
        if (player_record(p)->out_of_game)
            continue;
        gfx_blit_to_view(map_entry((i16)(MAP_PLAYER_MARKER + p)), 256, (i16)(68 + 13 * (p - 1)));
        // The name beside the marker, cut to the panel's edge.
        const char *name = channel(p);
        txt_draw_free(266, (i16)(60 + 13 * (p - 1)), txt_format("#*6s", name));
        if (p == shown)
            gfx_blit_to_view(map_entry(MAP_VIEWED_MARK), 246, (i16)(13 * p + 55));
    }
    if (shown == human_player()) {
        txt_draw_free(256, 2, txt_format(txt_text(TEXT_MAP_TITLE), seg_i16(GAME_DAY)));
        if (room_substate() == 1)
            gfx_blit_to_view(map_entry(MAP_PLACING), 264, 23);
    }
    if (shown >= 1 && shown <= PLAYER_COUNT) {
        const StationBlock *b = station_block(shown);
        if (n < 2 && b->entries[STATION_HALF_LEFT - 1].population != 0)
            gfx_blit_to_view(map_entry(MAP_HALF_LEFT), 5, 70);
        if ((n == 0 || n == 2) && b->entries[STATION_HALF_RIGHT - 1].population != 0)
            gfx_blit_to_view(map_entry(MAP_HALF_RIGHT), 220, 40);
        for (int k = STATION_FIRST_DISC; k <= STATION_ENTRIES; ++k) {
            const StationEntry &e = b->entries[k - 1];
            if (e.population != 0 && (n == 0 || n == k))
                gfx_blit_to_view(sprite_entry((i16)(SPRITE_TRANSMITTER + shown)), (i16)(MAP_X + e.x),
                                 (i16)(MAP_Y + e.y));
        }
    }
    ui_pointer_show();
}

void station_draw_coverage(i16 player, i16 mode)
{
    if (mode == 1) {
        station_draw_map_screen(0);
        gfx_present();
        return;
    }
    i16 count = station_count_active(player);
    station_rebuild_coverage(player);
    station_draw_map_screen(STATION_NO_SINGLE);
    const StationBlock *b = station_block(player);
    bool left = b->entries[STATION_HALF_LEFT - 1].population != 0;
    bool right = b->entries[STATION_HALF_RIGHT - 1].population != 0;
    i16 from = 0, to = MAP_COLUMNS;  // the columns no half-country transmitter covers
    if (left && right)
        to = 0;
    else if (left)
        from = 84;
    else if (right)
        to = 84;
    const u16 *base = station_base_map();
    const u16 *work = station_working_map();
    ui_pointer_hide();
    for (i16 y = 0; y < MAP_ROWS; ++y)
        for (i16 x = from; x < to; ++x) {
            i16 tile = coverage_tile(station_cell(x, y, work), station_cell(x, y, base));
            if (tile != 0)
                gfx_blit_to_view(map_entry(tile), (i16)(MAP_X + x), (i16)(MAP_Y + y));
        }
    ui_pointer_show();
    // The reach is recomputed; the fee's value_sum is left as the last update made it.
    StationBlock *w = station_block(player);
    w->totals.reach = station_weighted_sum(0, 0, MAP_COLUMNS - 1, MAP_ROWS - 1, work);
    char *millions = txt_format_millions(w->totals.reach * VIEWERS_PER_REACH, 1);
    ui_pointer_hide();
    gfx_draw_tile_frame_cells(27, 1, 38, 7, room_view(), 2);
    txt_draw_box_free(220, 6, txt_format(txt_text(TEXT_COVERAGE), channel(player), count, millions), 11, 0);
    ui_pointer_show();
    if (millions)
        mem_free(mem_handle(millions));
    gfx_present();
}

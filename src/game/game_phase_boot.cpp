// The start-up order of the game, from the arguments to the kept bitmaps of the whole run.
#include "game/game_phase_boot.h"

#include "audio/music.h"
#include "game/building_figures.h"
#include "game/building_lift.h"
#include "game/building_model.h"
#include "game/building_view.h"
#include "game/game_language.h"
#include "game/game_pending.h"
#include "game/intro.h"
#include "game/room_manager.h"
#include "rooms/dlg_new_game.h"
#include "runtime/clock.h"
#include "runtime/game_vars.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_draw.h"
#include "runtime/gfx_palette.h"
#include "runtime/gfx_sheet.h"
#include "runtime/input.h"
#include "runtime/input_pointer.h"
#include "runtime/mem.h"
#include "runtime/res.h"
#include "runtime/seg.h"
#include "runtime/txt_font.h"
#include "runtime/txt_table.h"
#include "runtime/util.h"
#include "shell/host.h"
#include "sim/day.h"
#include "sim/day_monitor.h"
#include "sim/records.h"
#include "sim/res_game_data.h"
#include "sim/save_game.h"
#include "sim/txt_cache.h"
#include "ui/ui_status.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// Port-only: never saved.
struct BootState {
    // Stays 0 unless a second argument begins with stars, and lives outside the game image, so
    // loading a saved state does not touch it.
    i16 rival_money_stars = 0;
};
BootState boot;

// The pieces of resource 208 in file order and where each goes in the image.
struct TablePiece {
    // An offset in the game image, which seg_ptr turns into an address. CLEARED_AT_START uses the
    // same pair for blocks to be zeroed.
    u32 destination;
    u16 bytes;
};
constexpr TablePiece INITIAL_TABLES[] = {
    {NEWS_HOUR_FACTOR, 8},     {STUDIO_RECORDS, 208},      {PLAYER_RECORDS, 92},
    {CAST_CANDIDATE_BLOCK, 1344}, {EQUIPMENT_PRICES, 384}, {EQUIPMENT_QUALITY, 96},
    {STATION_BLOCKS, 1848},    {PRESENT_TABLE, 88},        {BUILDING_FIGURES, 180},
    {BUILDING_FLOORS, 1708},   {GENRE_DEMAND, 128},
};

// Default names (texts 63, 67, 69) and channels (texts 71, 76, 145) of players 1..3.
constexpr i16 DEFAULT_NAME_TEXTS[4] = {0, 63, 67, 69};

// Blocks cleared for a new world: offers, contract lists and counts, the text caches.
constexpr TablePiece CLEARED_AT_START[] = {
    {AD_OFFERS, 77},          {0x1B50, 280},            {CONTRACT_COUNTS, 8},
    {TXT_NEWS_CACHE, 144},    {TXT_FILM_CACHE, 490},    {TXT_SERIES_CACHE, 1350},
    {TXT_SCRIPT_CACHE, 660},
};

constexpr int STEP_RATE_DEFAULT = 12;  // a simulation step every 4 ticks
constexpr i16 FIGURE_FRAME_BYTES = 304;
constexpr i16 FIGURE_FRAME_ROWS = 19;

// A damaged data file: the game cannot be built from it, so start-up ends with its number.
[[noreturn]] void data_damaged(i32 n)
{
    char message[96];
    std::snprintf(message, sizeof message, "The data files are damaged: resource %d cannot be used.",
                  (int)n);
    // The function is declared noreturn, so host_fatal must end the process here.
    host_fatal(message);
}

// A fixed-size resource is read only when it holds everything its reader copies.
void require_resource(i32 n, u32 bytes)
{
    // The readers copy fixed byte counts without looking at the resource's length, so this test
    // has to come before them.
    if (!res_holds(n, bytes))
        data_damaged(n);
}

// The sizes add up to 6084 bytes, which must stay within the 6800 of RES_TEXT_BLOCK_BYTES because
// game_init_data splits the tables out of a buffer of that size.
u32 initial_tables_bytes()
{
    u32 sum = 0;
    for (const TablePiece &p : INITIAL_TABLES)
        sum += p.bytes;
    return sum;
}

void set_palette(i32 n)
{
    u32 block = res_load(n);
    gfx_set_palette(block);
    mem_free(block);
}

// A handle already in the field is overwritten without being freed, so this is for fields that
// hold no sheet yet.
void load_field(u32 field, i32 n) { seg_set_u32(field, gfx_load_sheet(n)); }

void load_fixed_sheets()
{
    load_field(TXT_FONT_SHEET, RES_FONT);
    load_field(GFX_UI_SHEET, RES_UI_SHEET);
    u32 ui = seg_u32(GFX_UI_SHEET);
    // Entries 1 to 3 fill three consecutive 4-byte fields. They are looked up in the UI sheet,
    // which therefore is loaded first and stays loaded.
    for (u32 i = 0; i < 3; ++i)
        seg_set_u32(INPUT_POINTER_SHAPES + 4 * i, gfx_sheet_entry(ui, (i16)(i + 1)));
    seg_set_u32(GFX_TILE_SETS, gfx_sheet_entry(ui, 4));
    seg_set_u32(GFX_TILE_SETS + 4, gfx_sheet_entry(ui, 13));
    set_palette(RES_START_PALETTE);
}

void allocate_records()
{
    // Each table gets one record more than its count, and all of them start zeroed.
    seg_set_u32(FILM_RECORDS_FIELD, mem_calloc(FILM_COUNT + 1, sizeof(FilmRecord)));
    seg_set_u32(SERIES_RECORDS_FIELD, mem_calloc(SERIES_COUNT + 1, sizeof(SeriesRecord)));
    seg_set_u32(SCRIPT_RECORDS_FIELD, mem_calloc(SCRIPT_COUNT + 1, sizeof(ScriptRecord)));
}

// The size factors follow the view-frame sheet's byte size, in 16-bit arithmetic.
void set_size_factors()
{
    // The cast keeps the low 16 bits. A sheet of 521 bytes gives 8 * 521 - 784 = 3384, hence
    // factor 7 and extra 1; 522 bytes give 3392, hence factor 8 and extra 0. As the value is a
    // multiple of 8, the extra is 1 exactly while the factor is at most 7.
    u16 v = (u16)(8u * gfx_sprite_sheet_bytes(seg_u32(GFX_VIEW_FRAME_SHEET)) - 784u);
    seg_set_i16(GFX_SIZE_FACTOR, (i16)(v / 424));
    seg_set_i16(GFX_SIZE_EXTRA, v < 3385 ? 1 : 0);
}

void load_world_sheets()
{
    load_field(BUILDING_SHEET_OBJECTS, 6);
    load_field(BUILDING_SHEET_PIECES, 11);
    load_field(UI_PANEL_SHEET, RES_PANEL_SHEET);
    load_field(GFX_VIEW_FRAME_SHEET, RES_VIEW_FRAME_SHEET);
    load_field(GFX_BAND_SHEET, RES_BAND_SHEET);
    load_field(BUILDING_SHEET_MARKS, 13);
    load_field(BUILDING_SHEET_CROWD, 16);
    // Measures the view-frame sheet, so it can run only after that sheet's field is filled.
    set_size_factors();
    // Pairs of resource and preload slot; the first puts resource 12 into slot 2.
    const struct { i32 res; int slot; } preloads[] = {
        {12, 2}, {5, 0}, {14, 1}, {238, 11}, {237, 10}, {236, 9}, {220, 14},
    };
    for (const auto &p : preloads)
        res_preload(p.res, p.slot);
}

// The walking figures' sheet: 60 entries of 16x19, their frames back to back.
void make_figure_sheet()
{
    u32 frame = (u32)(u16)gfx_scaled_size(FIGURE_FRAME_BYTES, 1);
    // A 2-byte count and 8 bytes per entry; with 60 entries the frames begin at byte 482.
    u32 header = 2 + 8u * GFX_FIGURE_FRAMES;
    u32 sheet = mem_calloc_large((i32)(header + GFX_FIGURE_FRAMES * frame), 1);
    u8 *base = mem_at<u8>(sheet);
    u16 count = GFX_FIGURE_FRAMES;
    std::memcpy(base, &count, 2);
    for (i16 i = 1; i <= GFX_FIGURE_FRAMES; ++i) {
        // The width is in units of 8 pixels, so 2 means 16. Frame i starts (i - 1) frame sizes
        // after the header. The entry keeps a handle to that place inside this same block, so it
        // is valid only as long as the block is.
        SpriteEntry e{2, FIGURE_FRAME_ROWS, mem_handle(base + header + (u32)(i - 1) * frame)};
        std::memcpy(base + gfx_entry_offset(i), &e, sizeof e);
    }
    seg_set_u32(GFX_FIGURE_SHEET, sheet);
    building_load_figure_banks();
}

void load_coverage_map()
{
    require_resource(RES_COVERAGE_MAP, COVERAGE_MAP_RES_BYTES);
    u32 raw = res_load(RES_COVERAGE_MAP);
    // The block is larger than the resource: 4578 bytes are copied and the remaining 4638 stay
    // zero.
    u32 map = mem_calloc_large((i32)COVERAGE_MAP_BLOCK_BYTES, 1);
    std::memcpy(mem_ptr(map), mem_ptr(raw), COVERAGE_MAP_RES_BYTES);
    mem_free(raw);
    seg_set_u32(COVERAGE_MAP_FIELD, map);
}

// Runs once, from game_start_up, because it also allocates the player coverage block. game_restart
// sets the view fields it needs by itself and keeps that block.
void reset_view_state()
{
    seg_set_i16(INPUT_POINTER_X, 160);
    seg_set_i16(INPUT_POINTER_Y, 100);
    room_set_current(ROOM_BUILDING);
    seg_set_i16(BUILDING_VIEW_SCROLL, 0);
    seg_set_i16(LIFT_FLOOR, 1);
    // Players count from 1 but figures from 0, so player 1 has figure 0.
    seg_set_i16(BUILDING_HUMAN_FIGURE, (i16)(human_player() - 1));
    seg_set_i16(TXT_ALT_FONT, 0);
    game_var_set(GAME_VAR_POINTER_SHAPE, POINTER_ARROW);
    input_reset_pointer_limits();
    seg_set_u32(PLAYER_COVERAGE_FIELD, mem_calloc_large((i32)COVERAGE_MAP_BLOCK_BYTES, 1));
    seg_set_i16(GAME_HOUR, 17);
}

void make_kept_bitmaps()
{
    seg_set_u32(FAMILY_ARENA, gfx_new_bitmap(120, 100));
    seg_set_u32(UI_STATUS_BITMAP, gfx_new_bitmap(48, 11));
    seg_set_u32(UI_STATUS_BACKGROUND, gfx_new_bitmap(48, 11));
    seg_set_u32(PANEL_WINDOW_BITMAP, gfx_new_bitmap(104, 58));
    seg_set_u32(GFX_ROOM_VIEW, gfx_new_bitmap(320, 120));
    seg_set_u32(BUILDING_VIEW_BITMAP, gfx_new_bitmap(136, 56));
    seg_set_u32(BUILDING_IMAGE, gfx_new_bitmap(208, 150));
    // The horizontal position is in 8-pixel units, so 152 / 8 = 19. The grab comes before the
    // clock text is written, so the kept background is free of it, and after the panel has been
    // shown.
    gfx_grab_screen(seg_u32(UI_STATUS_BACKGROUND), 152 / 8, 127);
    ui_status_text(txt_text(TEXT_CLOCK_START), CLOCK_STATUS_Y);
    seg_set_i16(UI_POINTER_COUNTER, 0);
}

}  // namespace

i16 game_rival_money_stars() { return boot.rival_money_stars; }

void game_read_arguments(i32 argc, char **argv)
{
    // -1 means no language chosen, and it stays so when the first argument is missing or begins
    // with another letter.
    seg_set_i16(GAME_LANGUAGE, -1);
    boot.rival_money_stars = 0;
    if (argc < 2 || !argv[1])
        return;
    // Only the first letter counts, in either case. The cast keeps characters above 127 from
    // reaching toupper as negative numbers, for which it is undefined.
    int c = std::toupper((unsigned char)argv[1][0]);
    if (c == 'D')
        seg_set_i16(GAME_LANGUAGE, LANG_GERMAN);
    else if (c == 'E')
        seg_set_i16(GAME_LANGUAGE, LANG_ENGLISH);
    if (argc < 3 || !argv[2])
        return;
    i16 stars = 0;
    // Counting stops at the first other character or at ten, so "***x*" gives 3.
    while (stars < RIVAL_MONEY_STARS_MAX && argv[2][stars] == '*')
        ++stars;
    boot.rival_money_stars = stars;
}

void game_init_data()
{
    // Checked before the clock is suspended and the buffer allocated, since a damaged resource
    // ends the process.
    require_resource(RES_INITIAL_TABLES, initial_tables_bytes());
    clock_suspend();
    seg_set_u32(RES_TEXT_BLOCK, mem_calloc(1, RES_TEXT_BLOCK_BYTES));
    const u8 *block = mem_at<u8>(seg_u32(RES_TEXT_BLOCK));
    res_read(RES_INITIAL_TABLES, mem_ptr(seg_u32(RES_TEXT_BLOCK)), 0, (i32)RES_TEXT_BLOCK_BYTES);
    seg_set_u16(RES_TEXT_READ_POS, 0);
    // The pieces carry no marks of their own: the read position just advances by each size, so the
    // order and sizes in INITIAL_TABLES must match the resource exactly. The second piece, for
    // example, starts at byte 8 and the third at 216.
    for (const TablePiece &p : INITIAL_TABLES) {
        u16 at = seg_u16(RES_TEXT_READ_POS);
        std::memcpy(seg_ptr(p.destination), block + at, p.bytes);
        seg_set_u16(RES_TEXT_READ_POS, (u16)(at + p.bytes));
    }
    mem_free_ptr(seg_ptr(RES_TEXT_BLOCK));
    // Must precede the player loop, which takes the default names and channels from the text
    // table.
    txt_load_table();
    clock_resume();

    for (int p = 1; p <= PLAYER_COUNT; ++p) {
        PlayerRecord *r = player_record(p);
        // Each player owns a zeroed name block. At most PLAYER_NAME_BYTES - 1 characters are
        // copied, so the last byte remains the terminator, and a missing text leaves an empty
        // name.
        u32 name = mem_calloc(1, PLAYER_NAME_BYTES);
        if (const char *text = txt_text(DEFAULT_NAME_TEXTS[p]))
            std::strncpy(mem_at<char>(name), text, PLAYER_NAME_BYTES - 1);
        r->name = name;
        r->channel_name = txt_entry(CHANNEL_NAME_TEXTS[p]);
    }
    for (const TablePiece &p : CLEARED_AT_START)
        mem_clear(seg_ptr(p.destination), p.bytes);
    seg_set_i16(GAME_SPEED, 30);
}

void game_show_status_panel()
{
    // The panel painter reads sheets 9 and 10 from the first two room slots, free at this time.
    seg_set_u32(ROOM_SHEETS, gfx_load_sheet(RES_PANEL_PIECES));
    seg_set_u32(ROOM_SHEETS + 4, gfx_load_sheet(RES_PANEL_LAMPS));
    // The bitmap is needed only until the panel is on the screen, so it is freed after showing,
    // and the two sheets as soon as the drawing is done.
    seg_set_u32(UI_PANEL_BITMAP, gfx_new_bitmap(320, 80));
    ui_draw_status_panel();
    mem_free_ptr(seg_ptr(ROOM_SHEETS));
    mem_free_ptr(seg_ptr(ROOM_SHEETS + 4));
    ui_show_status_panel();
    mem_free_ptr(seg_ptr(UI_PANEL_BITMAP));
    dlg_player_lamps();
}

void game_start_up()
{
    // Clears all the game variables, so it has to come before the ones set below.
    mem_clear(seg_ptr(GAME_VARS), 200);
    game_var_set(GAME_VAR_STARTED, 1);
    game_var_set(GAME_VAR_LIFT_SPEED, 3);
    game_var_set(GAME_VAR_STEP_RATE, STEP_RATE_DEFAULT);
    rtl_atexit(music_exit_handler);

    gfx_clear_screen();
    input_reset_mouse();
    input_flush_keys();
    music_init();
    input_install_cursor();
    clock_resume();

    load_fixed_sheets();
    game_choose_language();
    game_init_data();
    // Set before reset_view_state, which derives the building figure from the human player.
    seg_set_i16(HUMAN_PLAYER, 1);

    music_enter_room(MUSIC_INTRO, 0);
    intro_play();
    music_leave_room(MUSIC_INTRO, 0);

    // The film, series and script tables must exist before the game data is read.
    allocate_records();
    // A nonzero result is the number of the resource that is too short.
    if (i32 short_table = res_load_game_data())
        data_damaged(short_table);
    set_palette(RES_PALETTE);

    clock_suspend();
    load_world_sheets();
    make_figure_sheet();
    load_coverage_map();
    clock_resume();

    // The opening state is loaded like a saved game. Without it there is no world to play, so a
    // failure ends start-up.
    if (save_load_game(RES_NEW_GAME_STATE) != 0)
        data_damaged(RES_NEW_GAME_STATE);
    // Follows the load, so these start values stand whatever the loaded state contained.
    reset_view_state();
    game_show_status_panel();
    make_kept_bitmaps();
}

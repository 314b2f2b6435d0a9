// The save/load room's clicks, the slot-name file, and loading a saved game into play.
#include "rooms/room_save_load.h"

#include "game/building_figures.h"
#include "game/building_model.h"
#include "game/frame_pump.h"
#include "game/game_main.h"
#include "game/room_manager.h"
#include "rooms/dlg_new_game.h"
#include "rooms/dlg_save.h"
#include "rooms/room_dispatch.h"
#include "rooms/room_office.h"
#include "runtime/clock.h"
#include "runtime/game_vars.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_draw.h"
#include "runtime/gfx_sheet.h"
#include "runtime/hotspot_codes.h"
#include "runtime/input_pointer.h"
#include "runtime/mem.h"
#include "runtime/res.h"
#include "runtime/seg.h"
#include "runtime/txt_format.h"
#include "shell/host_log.h"
#include "sim/day.h"
#include "sim/day_monitor.h"
#include "sim/records.h"
#include "sim/save_game.h"
#include "ui/ui_popup.h"
#include "ui/ui_status.h"
#include "ui/ui_widgets.h"

#include <cstring>

namespace {

constexpr i16 SAVE_NAME_CELLS = 10;
constexpr i16 TEXT_DISK_FULL = 427;
constexpr u32 CLOCK_FORMAT = 0x05D8;     // "#02d:#02d"

struct TitleLoadState {
    bool tried = false;
};
TitleLoadState title_load;

bool from_title() { return seg_i16(GAME_PHASE) == GAME_PHASE_TITLE; }
void set_substate(u16 s) { room_set_substate(s); }

// The slot whose name field holds the hit point, else -1.
int slot_under_point()
{
    for (int slot = 0; slot < SAVE_SLOT_COUNT; ++slot) {
        i16 x = room_save_slot_x(slot);
        i16 y = room_save_slot_y(slot);
        if (input_pointer_in_rect(x, y, (i16)(x + 78), (i16)(y + 7)))
            return slot;
    }
    return -1;
}

// The names as file 209 holds them, and the list redrawn.
void restore_names()
{
    ui_pointer_shape(POINTER_BUSY);
    clock_restart();
    room_read_save_names();
    dlg_save_slot_list();
    ui_pointer_shape(0);
}

// The slot-name file as the slots' names stand: ten names of 40 bytes.
void compose_names(u8 *file)
{
    std::memset(file, 0, SAVE_SLOT_COUNT * SAVE_SLOT_NAME_BYTES);
    for (int slot = 0; slot < SAVE_SLOT_COUNT; ++slot)
        if (const char *name = room_save_slot_name(slot))
            std::memcpy(file + SAVE_SLOT_NAME_BYTES * (u32)slot, name, SAVE_SLOT_NAME_BYTES);
}

// Sub-state 3: type a name into the slot's field and save the game under it. The game goes to
// its slot first and the name file only after it, so a save that fails keeps the slot's old
// name over its old game.
void save_into(int slot)
{
    char *name = room_save_slot_name(slot);
    if (name == nullptr)
        return;
    i16 x = room_save_slot_x(slot);
    i16 y = room_save_slot_y(slot);
    gfx_blit_to_view(gfx_sheet_entry(room_sheet(1), 5), x, y);
    clock_stop();
    if (ui_edit_line(x, y, SAVE_NAME_CELLS, name, SAVE_SLOT_BUFFER_BYTES) != 0 || name[0] == '\0') {
        restore_names();
        return;
    }
    ui_pointer_shape(POINTER_BUSY);
    clock_restart();
    dlg_save_slot_list();
    u8 names[SAVE_SLOT_COUNT * SAVE_SLOT_NAME_BYTES];
    compose_names(names);
    // The game and its name replace the old ones together, or neither does.
    bool saved = save_store_game_with_names((i16)(RES_SAVE_SLOT_FIRST + slot), names) == 0 &&
                 game_var(GAME_VAR_SAVE_RESULT) == 0;
    ui_pointer_shape(0);
    if (!saved) {
        restore_names();
        ui_warning(TEXT_DISK_FULL);
        return;
    }
    set_substate(0);
    room_back();
}

// Sub-state 1, "yes": a new name file of ten empty names, listed.
void create_name_file()
{
    ui_pointer_shape(POINTER_BUSY);
    room_write_save_names();
    ui_pointer_shape(0);
    dlg_save_missing_query(1);
    // The empty fields show, so that the box's choice leads to something to click.
    dlg_save_slot_list();
    if (from_title()) {
        set_substate(4);
    } else {
        set_substate(2);
        dlg_save_load_box(0);
    }
}

i32 load_refused(i32 n, const char *why)
{
    host_log("Saved game %d not loaded: %s", (int)n, why);
    return -1;
}

// The human's door decides whose office the game continues in.
void take_room_owner()
{
    const FigureRecord *f = building_figure(seg_i16(BUILDING_HUMAN_FIGURE));
    i16 owner = 0;
    if (f->floor >= 0 && f->floor <= FLOOR_COUNT && f->target_door >= 0 &&
        f->target_door < FLOOR_OBJECTS)
        owner = floor_record(f->floor)->owner[f->target_door];
    game_var_set(GAME_VAR_ROOM_OWNER, owner);
}

void show_clock_line()
{
    char *text = txt_format(seg_str(CLOCK_FORMAT), seg_i16(GAME_HOUR), seg_i16(GAME_MINUTE));
    ui_status_text(text, UI_STATUS_Y_CLOCK);
    mem_free(mem_handle(text));
}

}  // namespace

i16 room_save_slot_x(int slot) { return slot < 5 ? 64 : 182; }
i16 room_save_slot_y(int slot) { return (i16)(25 + 17 * (slot % 5)); }

char *room_save_slot_name(int slot)
{
    u32 handle = seg_u32(SAVE_SLOT_NAMES + 4u * (u32)slot);
    return handle != 0 ? static_cast<char *>(mem_ptr(handle)) : nullptr;
}

void room_read_save_names()
{
    u8 file[SAVE_SLOT_COUNT * SAVE_SLOT_NAME_BYTES] = {};
    clock_suspend();
    res_read(RES_SAVE_DIRECTORY, file, 0, (i32)sizeof file);
    clock_resume();
    for (int slot = 0; slot < SAVE_SLOT_COUNT; ++slot) {
        char *name = room_save_slot_name(slot);
        if (name == nullptr)
            continue;
        std::memset(name, 0, SAVE_SLOT_BUFFER_BYTES);
        std::memcpy(name, file + SAVE_SLOT_NAME_BYTES * (u32)slot, SAVE_SLOT_NAME_BYTES);
    }
}

i32 room_write_save_names()
{
    u8 file[SAVE_SLOT_COUNT * SAVE_SLOT_NAME_BYTES];
    compose_names(file);
    clock_suspend();
    i32 result = save_write_slot_names(file);
    clock_resume();
    return result;
}

void room_save_load_click()
{
    i16 code = seg_i16(ROOM_CLICK_CODE);
    switch (room_substate()) {
    case 1:
        if (code == SAVE_ROOM_CLICK_NO)
            room_back();
        else if (code == SAVE_ROOM_CLICK_YES)
            create_name_file();
        break;
    case 2:
        if (code == SAVE_ROOM_CLICK_SAVE || code == SAVE_ROOM_CLICK_LOAD) {
            set_substate(code == SAVE_ROOM_CLICK_SAVE ? 3 : 4);
            dlg_save_load_box(1);  // the slot list shows under the box
        }
        break;
    case 3: {
        int slot = slot_under_point();
        if (slot >= 0)
            save_into(slot);
        break;
    }
    case 4: {
        int slot = slot_under_point();
        const char *name = slot >= 0 ? room_save_slot_name(slot) : nullptr;
        if (name != nullptr && name[0] != '\0')
            room_load_game((i16)(slot + 1));
        break;
    }
    case 5:
        dlg_save_disk_prompt(1);
        if (res_size(RES_SAVE_DIRECTORY) == -1) {
            dlg_save_missing_query(0);
            set_substate(1);
        } else {
            dlg_save_load_box(0);
            set_substate(2);
        }
        break;
    default:
        break;
    }
}

i32 room_load_game(i16 n)
{
    if (n < 1 || n > SAVE_SLOT_COUNT)
        return load_refused(n, "the slots are 1 to 10");
    ui_pointer_shape(POINTER_BUSY);
    if (game_var(GAME_VAR_SHUTTER) != 0) {
        game_var_set(GAME_VAR_SHUTTER, 1);
        while (game_var(GAME_VAR_SHUTTER) != 0)
            game_frame_pump();
    }
    if (save_load_game((i16)(RES_SAVE_DIRECTORY + n)) != 0) {
        ui_pointer_shape(0);
        return load_refused(n, "its file is missing or not a saved game");
    }
    i16 human = human_player();
    seg_set_i16(BUILDING_HUMAN_FIGURE, (i16)(human - 1));
    take_room_owner();
    clock_read(nullptr);
    if (from_title()) {
        // The game continues in the office, with the building below it.
        seg_set_i16(ROOM_STACK + 2, ROOM_BUILDING);
        seg_set_i16(ROOM_STACK + 4, ROOM_OFFICE);
        seg_set_i16(ROOM_STACK_TOP, 2);
        set_substate(0);
        room_back();
        seg_set_i16(GAME_PHASE, GAME_PHASE_RUNNING);
        seg_set_i16(GAME_SIM_HOLD, 0);
    }
    show_clock_line();
    game_var_set(GAME_VAR_PANEL_REDRAW, 1);
    if (game_var(GAME_VAR_TV_FAMILY_OFF) == 0 && clock_hour_slot() > 0) {
        i16 minute = seg_i16(GAME_MINUTE);
        broadcast_setup_screen_if_enabled(minute < 5 || minute > 54 ? 2 : 1);
    }
    broadcast_update_monitor();
    building_load_figure_banks();
    ui_pointer_shape(0);
    ui_show_money();
    ui_show_viewers();
    ui_draw_affection_bar();
    dlg_player_lamps();
    return 0;
}

void room_save_load_forget_state() { title_load = TitleLoadState{}; }

i32 room_load_from_title(i32 n)
{
    if (title_load.tried)
        return -1;
    title_load.tried = true;
    if (n < 1 || n > SAVE_SLOT_COUNT)
        return load_refused(n, "the slots are 1 to 10");
    if (res_size(RES_SAVE_DIRECTORY + n) == -1)
        return load_refused(n, "its file is missing or not a saved game");
    seg_set_u32(ROOM_PLAYER_RECORD, PLAYER_RECORDS + 23u * (u32)human_player());
    room_enter(ROOM_SAVE_LOAD);
    set_substate(4);
    if (room_load_game((i16)n) == 0)
        return 0;
    room_back();  // sub-state 4 of the title leaves for the title
    return -1;
}

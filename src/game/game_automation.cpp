// Test automation of the main loop: scripted loads and new games on the title screen, scripted
// room entries and a scripted programme once a game runs.
#include "game/game_automation.h"

#include "game/building_figures.h"
#include "game/building_model.h"
#include "game/room_manager.h"
#include "rooms/room_office.h"
#include "rooms/room_planner.h"
#include "rooms/room_save_load.h"
#include "rooms/room_title.h"
#include "runtime/seg.h"
#include "shell/host.h"
#include "shell/host_clock.h"
#include "shell/host_log.h"
#include "shell/host_script.h"
#include "sim/records.h"

namespace {

// Port-only: never saved.
struct AutomationState {
    i32 debug_room_count = 0;  // QUENBO_ROOM entries already made
    // The title's switches, read at the first title pass: the title asks on every pass.
    bool title_switches_read = false;
    i32 load = 0;      // QUENBO_LOAD
    i32 new_game = 0;  // QUENBO_NEWGAME
};
AutomationState automation;

constexpr i16 CLICK_START_BUTTON = 74;
constexpr u8 DOOR_KIND_LAST = 3;     // kinds 1..3 are doors
constexpr u8 KIND_NOTICE_BOARD = 6;  // no door to open, but a room behind it
constexpr u8 KIND_PORTER_DESK = 10;

void point_at_human_record()
{
    seg_set_u32(ROOM_PLAYER_RECORD, PLAYER_RECORDS + 23u * (u32)human_player());
}

// An object that leads to room t: a door, the notice board or the porter's desk.
bool is_door_to(const FloorRecord *f, int k, i16 t)
{
    u8 kind = f->kind[k];
    bool leads = (kind >= 1 && kind <= DOOR_KIND_LAST) || kind == KIND_NOTICE_BOARD
              || kind == KIND_PORTER_DESK;
    return leads && f->room[k] == t;
}

}  // namespace

void game_automation_reset() { automation = AutomationState(); }

i16 game_find_door(i16 t, i16 *floor, i16 *slot)
{
    for (i16 fl = 0; fl <= FLOOR_COUNT; ++fl) {
        const FloorRecord *f = floor_record(fl);
        i16 first = -1, owned = -1;
        for (i16 k = 0; k < FLOOR_OBJECTS; ++k) {
            if (!is_door_to(f, k, t))
                continue;
            if (first < 0)
                first = k;
            if (f->owner[k] == human_player())
                owned = k;
        }
        if (first >= 0) {
            *floor = fl;
            *slot = owned >= 0 ? owned : first;
            return 1;
        }
    }
    return 0;
}

void game_automation_title()
{
    if (!automation.title_switches_read) {
        automation.title_switches_read = true;
        automation.load = host_env_int("QUENBO_LOAD");
        automation.new_game = host_env_int("QUENBO_NEWGAME");
    }
    i32 load = automation.load;
    // Acts once: a refused or missing slot is reported and the title stays.
    if (room_current() == ROOM_TITLE && load > 0)
        room_load_from_title(load);
    i32 new_game = automation.new_game;
    if (room_current() == ROOM_SAVE_LOAD && new_game != 0)
        room_back();
    if (room_current() == ROOM_TITLE && new_game != 0) {
        seg_set_i16(ROOM_CLICK_CODE, CLICK_START_BUTTON);
        point_at_human_record();
        room_title_click();
    }
}

void game_automation_running()
{
    if (seg_i16(GAME_SIM_HOLD) != 0 || room_current() < 0)
        return;
    i32 r = host_debug_room(automation.debug_room_count);
    if (r < 0)
        return;
    if (automation.debug_room_count++ == 0) {
        i32 prog = host_debug_prog();
        if (prog > 0)
            schedule_grid(human_player())->programme[1] = (i16)prog;
    }
    room_back_to_building();

    // A room without a door is entered with the figure at an office door.
    i16 floor = 0, slot = 0;
    if (game_find_door((i16)r, &floor, &slot) || game_find_door(ROOM_OFFICE, &floor, &slot)) {
        FigureRecord *f = building_figure(seg_i16(BUILDING_HUMAN_FIGURE));
        f->floor = floor;
        f->target_door = slot;
    }
    room_enter((i16)r);
    host_log("QUENBO_ROOM: Raum %d betreten bei %u ms", (int)r, host_ticks_ms());
    host_script_room_entered(r);
}

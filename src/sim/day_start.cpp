// The day change in its fixed order of rules, the end-of-day walk, and the two test aids that
// run at each day start: the automatic planning and the day log.
#include "game/building_figures.h"
#include "game/building_lift.h"
#include "game/frame_pump.h"
#include "runtime/game_vars.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_draw.h"
#include "runtime/gfx_sheet.h"
#include "runtime/seg.h"
#include "shell/host.h"
#include "shell/host_log.h"
#include "sim/broadcast.h"
#include "sim/day.h"
#include "sim/day_hooks.h"
#include "sim/event.h"
#include "sim/finance.h"
#include "sim/finance_daily.h"
#include "sim/market.h"
#include "sim/news.h"
#include "sim/records.h"
#include "sim/rival.h"
#include "sim/schedule.h"

namespace {
// Carries the game from one day to the next. day_finish walks the human's figure out and sets the
// hour, but leaves the day number alone; day_start settles the old day, raises GAME_DAY, prepares
// the new day and sends the players' figures to work. Whether a rule stands before or after that
// increase decides which day number it sees.
constexpr int AUTOPLAN_LIST = 64;
constexpr i16 STREET_X = 72;
constexpr i16 LIFT_QUEUE_NONE = 0;

// Kept between days, so each planning goes on in the library list where the last one stopped.
struct DayState {
    i16 autoplan_counter = 0;  // rotating pick index of the automatic planning
};
DayState day;

// The hour blocks of a programme number: a film's length or a series' hours per episode.
int programme_length(i16 v)
{
    int n = 0;
    if (programme_is_film(v) && v <= FILM_COUNT)
        n = film_record(v)->length;
    else if (programme_is_series(v) && v - PROGRAMME_SERIES_BASE <= SERIES_COUNT)
        n = series_record(v - PROGRAMME_SERIES_BASE)->length;
    // At least 1, also for numbers outside both record tables, so that a planned programme covers
    // its start cell and day_autoplan never steps backwards.
    return n < 1 ? 1 : n;
}

// Each player in the game starts at the street door, walking to the lift for its office floor.
void send_players_to_work()
{
    // Indexed by player number, so entry 0 is unused and player 2 goes to floor 8. Figures count
    // from 0, hence p - 1 below.
    static const i16 OFFICE_FLOOR[PLAYER_COUNT + 1] = {0, 5, 8, 11};
    for (int p = 1; p <= PLAYER_COUNT; ++p) {
        if (player_record(p)->out_of_game)
            continue;
        FigureRecord *f = building_figure(p - 1);
        f->x = STREET_X;
        f->floor = 1;
        f->target_x = FIGURE_LIFT_X;
        f->target_floor = OFFICE_FLOOR[p];
        f->action = FIGURE_WALK;
        f->walk_state = FIGURE_ON_WAY;
        f->target_door = 2;
        f->substate = 0;
        f->anim = 1;
    }
    building_load_figure_banks();
    // One 32-bit store: the cabin offset and its doors.
    seg_set_i32(LIFT_OFFSET, 0);
    seg_set_i16(LIFT_FLOOR, 1);
    seg_set_i16(BUILDING_LIFT_QUEUE_COUNT, LIFT_QUEUE_NONE);
}

}  // namespace

void day_forget_state()
{
    day = DayState{};
    broadcast_forget_pending_slot();
}

void day_autoplan()
{
    i16 human = human_player();
    const LibraryShelves *lib = library_shelves(human);
    i16 list[AUTOPLAN_LIST];
    int count = 0;
    // Zero marks an empty shelf place. Series are shelved without the base that schedule cells
    // use, so it is added here.
    for (int g = 1; g <= SHELF_SERIES; ++g)
        for (int k = 0; k < SHELF_SLOTS && count < AUTOPLAN_LIST; ++k) {
            i16 v = lib->items[g][k];
            if (v != 0)
                list[count++] = g == SHELF_SERIES ? (i16)(v + PROGRAMME_SERIES_BASE) : v;
        }
    // An empty list must stop here, since the pick below takes a remainder by count.
    if (count == 0)
        return;
    ScheduleGrid *grid = schedule_grid(human);
    i16 counter = day.autoplan_counter;
    bool picked = false;
    int s = SLOT_FIRST_BROADCAST;
    while (s <= SLOT_LAST_BROADCAST) {
        if (grid->programme[s] != 0) {
            ++s;
            continue;
        }
        // A counter of 7 with 5 items picks list[2]. The unsigned cast keeps the index in range
        // once the counter has passed 32767 and turned negative.
        i16 v = list[(u16)counter % count];
        // The pick is used up even if it does not fit; this cell then stays empty and the next one
        // tries the next item.
        counter = (i16)(counter + 1);
        picked = true;
        int length = programme_length(v);
        // In the last slot a length of 1 still fits, while a length of 2 would run past the
        // evening.
        if (s + length > SLOT_LAST_BROADCAST + 1) {
            ++s;
            continue;
        }
        bool free = true;
        for (int t = s + 1; t < s + length; ++t)
            free = free && grid->programme[t] == 0;
        if (!free) {
            ++s;
            continue;
        }
        grid->programme[s] = v;
        grid->episode[s] = 0;
        for (int t = s + 1; t < s + length; ++t)
            grid->programme[t] = PROGRAMME_CONTINUATION;
        s += length;
    }
    if (picked)
        day.autoplan_counter = counter;
}

void day_log()
{
    for (int p = 1; p <= PLAYER_COUNT; ++p) {
        if (host_env_int("QUENBO_DAYLOG") == 0)
            continue;
        const PlayerRecord *r = player_record(p);
        const StationBlock *b = station_block(p);
        int stations = 0;
        for (int k = 0; k < STATION_ENTRIES; ++k)
            stations += b->entries[k].population != 0;
        const LibraryShelves *lib = library_shelves(p);
        int archive = 0;
        for (int g = 1; g <= SHELF_SERIES; ++g)
            archive += lib->count[g];
        host_log("DAY %d p%d money=%ld img=%d stations=%d archive=%d contracts=%d",
                 seg_i16(GAME_DAY), p, (long)r->money, r->image, stations, archive,
                 seg_i16(CONTRACT_COUNTS + 2u * (u32)p));
    }
}

void day_start()
{
    day_check_cultural_programme();
    auction_daily();
    // The old winner is cleared and the cycle raised before award_daily_jury runs.
    game_var_set(GAME_VAR_AWARD_WINNER, 0);
    seg_set_i16(AWARD_CYCLE, (i16)(seg_i16(AWARD_CYCLE) + 1));
    award_daily_jury();
    if (seg_i16(GAME_DAY) > 0) {
        news_check_subscriptions();
        contract_daily_deadlines();
        market_daily_cleanup();
        day_check_missed_live();
        finance_charge_interest();
        finance_rollover_history();
        day_image_balance();
        schedule_start_day();
    }
    finance_snapshot_day();
    // finance_snapshot_day and the closing rules run under the old number, all that follows under
    // the new one. A new game goes from 0 to 1 here, so finance_daily_costs first runs on day 2.
    seg_set_i16(GAME_DAY, (i16)(seg_i16(GAME_DAY) + 1));
    if (host_env_int("QUENBO_AUTOPLAN") != 0)
        day_autoplan();
    day_log();
    market_refresh_film_agency();
    market_refresh_ad_agency();
    market_refresh_script_agency();
    market_pick_daily_offers();
    // Needs the new day number, as it treats days 1 and 2 specially. It also tests the human's
    // money before finance_daily_costs runs.
    event_choose_daily();
    news_age(0, 0);
    news_generate(5, 3);
    day_recover_topicality();
    if (seg_i16(GAME_DAY) > 1)
        finance_daily_costs();
    room_board_rebuild();
    rival_ai_new_day();
    broadcast_rotate_trend();
    game_var_set(GAME_VAR_OFFICE_PILE, (i16)(game_var(GAME_VAR_OFFICE_PILE) + 1));
    game_var_set(GAME_VAR_BOSS_REVIEW, 1);
    send_players_to_work();
}

void day_walk_to_lift(FigureRecord *f)
{
    f->target_floor = 1;
    f->target_door = FIGURE_NO_DOOR;
    // A figure that is riding or in a lift phase keeps its action and x target; only its floor and
    // door targets change.
    if (f->action != FIGURE_RIDE && f->substate == 0) {
        f->target_x = FIGURE_LIFT_X;
        // Mended: a figure standing in a door right at the lift of floor 1 has no way to go, and
        // set walking there it would never stop.
        bool there = f->walk_state == FIGURE_ARRIVED && f->floor == 1 && f->x == FIGURE_LIFT_X;
        f->action = there ? FIGURE_IDLE : FIGURE_WALK;
    }
}

void day_walk_to_street(FigureRecord *f)
{
    // The floor is not tested, because day_walk_home gives this order only once the figure is on
    // floor 1.
    f->target_x = STREET_X;
    bool there = f->walk_state == FIGURE_ARRIVED && f->x == STREET_X;
    f->action = there ? FIGURE_IDLE : FIGURE_WALK;
}

void day_walk_home()
{
    // Returns only when the walk is over. The loops change nothing themselves, so the frames they
    // pump must move the figure's record on.
    room_back_to_building();
    FigureRecord *f = building_figure(seg_i16(BUILDING_HUMAN_FIGURE));
    day_walk_to_lift(f);
    while (!(f->floor == 1 && f->action == FIGURE_IDLE))
        game_frame_pump();
    day_walk_to_street(f);
    while (f->action != FIGURE_IDLE)
        game_frame_pump();
}

void day_finish()
{
    day_walk_home();
    gfx_fill_rect(room_view(), 0, 0, 40, 120, 0);
    gfx_clip_room_view();
    gfx_clip_room_view();
    gfx_reveal_bitmap(room_view(), 0, 0, 320, 120, 1, 2);
    ui_draw_view_frame();
    // Set last, so the frames pumped during the walk do not yet see 17:00. The minute is not
    // written here.
    seg_set_i16(GAME_HOUR, 17);
}

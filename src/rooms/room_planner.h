// The programme planner room (31): the click handler's sub-states, the geometry of its rows,
// which slots the human may still change, the carried programme or contract, the delete tool,
// the statistics views and the options panel with its switches and game speeds.
#pragma once
#include "runtime/game_vars.h"
#include "shell/types.h"

// room_substate values of the planner.
constexpr u16 PLANNER_BASE = 0;
constexpr u16 PLANNER_GENRE_MENU = 1;
constexpr u16 PLANNER_SHELF_LIST = 2;
constexpr u16 PLANNER_CARRY_PROGRAMME = 3;
constexpr u16 PLANNER_DELETE_TOOL = 4;
constexpr u16 PLANNER_STOCK_LIST = 5;
constexpr u16 PLANNER_CARRY_CONTRACT = 6;
constexpr u16 PLANNER_CHART = 7;
constexpr u16 PLANNER_MESSAGE = 8;
constexpr u16 PLANNER_BALANCE = 9;
constexpr u16 PLANNER_OPTIONS = 10;

// Click handler of the planner.
void room_planner_click();
// Redraws the planner for its sub-state; the hook does so only while the planner is shown.
void room_planner_refresh();
void room_planner_refresh_hook();
// 1 when the slot under the hit point may still be changed, else 0.
i16 room_planner_slot_open();
// Finds game_vars[8] on the owner's shelves: shelf and place into game_vars[2] and [1]; 0 and 0
// for no programme; both unchanged when it is on no shelf.
void room_planner_locate_item();
// Clears the owner's programme block starting at slot s and redraws the rows.
void room_planner_clear_block(int s);
// The chart's scale from the audience histories of the players in the game, into game_vars[27];
// returns it.
i16 room_planner_chart_scale();

// Options: 0 TV family (game_vars[53]), 1 TV picture ([37]), 2 music ([38]); 0 = on, 30 = off.
// 1 when option i is on.
i16 room_option_enabled(int i);
// Switches option i on or off (nothing when it already is) and applies it.
void room_set_option(int i, i16 on);
// Sets the game speed (20, 30 or 60) with the clock stopped meanwhile.
void room_set_speed(i16 v);
// Slides option word game_vars[var] to its other end, presenting each of the 15 steps at (x, y).
void room_option_slide(int var, i16 x, i16 y);
// The office monitor after a change of the TV-picture option.
void room_apply_tv_picture();

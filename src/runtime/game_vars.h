// game_vars: 120 signed 16-bit words of shared game and user-interface state at DS:0x79A6
// (seg.h reads and writes them). Every word has one name here; where one word serves several
// screens, its other meanings stand as a comment on its line. A word not listed is not used yet.
#pragma once
#include "runtime/seg.h"

constexpr int GAME_VAR_PLANNER_PAGE = 0;          // planner day page: 0 today, 7 tomorrow
constexpr int GAME_VAR_SHELF_SLOT = 1;            // place 0..3 of the carried item (its station block);
                                                  // also: floor of the notice board's carried sign
constexpr int GAME_VAR_SHELF = 2;                 // shelf 1..11 of it; 0 = not in the archive;
                                                  // also: door of the notice board's carried sign
constexpr int GAME_VAR_STATION_PLAYER = 3;        // also: floor of the sign a board drop displaced;
                                                  // the archive's bag cell taken
constexpr int GAME_VAR_INFOBOX_REFRESH = 4;       // also: redraw after a language switch
constexpr int GAME_VAR_GENRE_MENU_OPEN = 5;
constexpr int GAME_VAR_POINTER_SHAPE = 6;
constexpr int GAME_VAR_SERIES_INFO = 7;           // also: door of the sign a board drop displaced
constexpr int GAME_VAR_PLANNER_ITEM = 8;          // programme or contract being handled (carried);
                                                  // also: the shopping list's candidate or level carried
constexpr int GAME_VAR_CONTRACT_INDEX = 9;        // its index 0..9 in the contract list, 10 = absent
constexpr int GAME_VAR_STUDIO_SHOWN = 12;         // studio record 1..12 of the studio entered
constexpr int GAME_VAR_SHOPPING_LIST = 13;        // the human's open shopping list 0..4
constexpr int GAME_VAR_SHOPPING_CHOOSING = 14;    // cast category 1..7 or role kind being chosen
constexpr int GAME_VAR_SHOPPING_FIRST_CANDIDATE = 15;  // candidate before the first one shown
constexpr int GAME_VAR_SHOPPING_FIRST_ROLE = 16;  // role slot before the first one shown
constexpr int GAME_VAR_MESSAGE_TEXT = 18;         // text shown in the building's message line
constexpr int GAME_VAR_POINTER_MIN_X = 19;        // pointer limits: words 19..22
constexpr int GAME_VAR_POINTER_MIN_Y = 20;
constexpr int GAME_VAR_POINTER_MAX_X = 21;
constexpr int GAME_VAR_POINTER_MAX_Y = 22;
constexpr int GAME_VAR_SHUTTER_STATE = 23;
constexpr int GAME_VAR_SHUTTER = 24;              // status-panel shutter request: 2 opens, 1 closes, 0 none
constexpr int GAME_VAR_CHART_PERIOD = 25;         // 0 yesterday, 1 today, 2 week; also: statistics shown
constexpr int GAME_VAR_CHART_PLAYER = 26;         // player of the planner's charts and statistics
constexpr int GAME_VAR_CHART_SCALE = 27;          // millions of viewers per 15-px step
constexpr int GAME_VAR_WATCHED_CHANNEL = 28;      // channel the monitor and the panel follow
constexpr int GAME_VAR_EMPTY_PROGRAMMES = 30;
constexpr int GAME_VAR_EMPTY_ADVERTS = 31;
constexpr int GAME_VAR_AWARD_WINNER = 32;
constexpr int GAME_VAR_BOSS_REVIEW_STEP = 36;     // step 0..4 of the boss's review; cleared by the daily shift
constexpr int GAME_VAR_TV_PICTURE_OFF = 37;       // 0 on, 30 off
constexpr int GAME_VAR_MUSIC_OFF = 38;
constexpr int GAME_VAR_HUMAN_VALUE = 39;          // the human's unscaled programme value
constexpr int GAME_VAR_MESSAGE_PLAYER = 40;       // player named in texts 298 and 302
constexpr int GAME_VAR_INFOBOX_SHOWN = 41;
constexpr int GAME_VAR_OFFICE_PILE = 47;
constexpr int GAME_VAR_FILM_AGENCY_PICTURE = 48;
constexpr int GAME_VAR_STARTED = 49;             // set to 1 at start-up
constexpr int GAME_VAR_START_SEQUENCE = 51;       // 1 while the start sequence runs: the crowd stands,
                                                  // the human walks to the boss, the band is presented
                                                  // over the full width
constexpr int GAME_VAR_ESTATE_PILES = 52;         // pile count, clamped to 0..10 when read
constexpr int GAME_VAR_TV_FAMILY_OFF = 53;        // 0 on, 30 off
constexpr int GAME_VAR_BOSS_REVIEW = 54;          // 1 = the boss's review is due, 2 = done: the boss
                                                  // room's sub-state on entry
constexpr int GAME_VAR_SLOW_WALK = 55;            // 1 = the human walks with step 2
constexpr int GAME_VAR_ROOM_OWNER = 56;           // owner 1..3 of the room shown, 0 nobody
constexpr int GAME_VAR_LIFT_BOARDING = 58;        // figure boarding the lift, -1 none
constexpr int GAME_VAR_NOTICE_BASE = 58;          // game_vars[58 + p]: text of player p's office
                                                  // notice, words 59..61
constexpr int GAME_VAR_LIVE_SHOW_29 = 62;         // repetitions left of film 29
constexpr int GAME_VAR_PRESENT_MODE = 63;         // 9999 = the next presents copy the whole view
constexpr int GAME_VAR_PENDING_DX = 65;
constexpr int GAME_VAR_PENDING_DY = 66;
constexpr int GAME_VAR_INPUT_EVENT = 67;
constexpr int GAME_VAR_LIFT_SPEED = 68;           // px the cabin moves per step (3)
constexpr int GAME_VAR_STEP_RATE = 69;            // simulation steps per 50 ticks
constexpr int GAME_VAR_ESTATE_PILE_SHEET = 70;    // resource of the pile sheet, then the pile index
constexpr int GAME_VAR_DISMISSAL = 71;            // the player the boss dismisses, 0 none
// State words of event kinds 1..3 (kind 4's is word 97): 0 unavailable, 1 available, 2 chosen,
// 3 walking to the room, 4..33 inside, 34 walking out, 1000 + door waiting at an occupied door.
constexpr int GAME_VAR_FACTION_A = 72;
constexpr int GAME_VAR_FACTION_B = 73;
constexpr int GAME_VAR_BAILIFF = 74;
constexpr int GAME_VAR_EVENT_KIND = 75;           // 1, 2 factions, 3 bailiff, 4 watchdog
constexpr int GAME_VAR_WATCHDOG_PLAYER = 76;      // the day's event's target player, 8 none
constexpr int GAME_VAR_PANEL_REDRAW = 77;         // 1 = the panel's programme box rebuilds
constexpr int GAME_VAR_EVENT_MARKER = 78;         // the bomb's fuse, 0 off; >= 1000 shows the event marker
constexpr int GAME_VAR_MARKER_OBJECT = 79;        // at this object: the door the event's actor entered
constexpr int GAME_VAR_MARKER_FLOOR = 80;         // of this floor
constexpr int GAME_VAR_EVENT_ROOM = 81;           // that room: 1 bomb, 2 exploded, 3 repair, 4 closed;
                                                  // cleared by the daily shift
constexpr int GAME_VAR_EVENT_CLEARS = 82;         // faction word (72, 73) the leaving actor clears
constexpr int GAME_VAR_CHART_IMAGE = 84;          // 1 = the image page
constexpr int GAME_VAR_NEWS_PAGE = 85;            // news studio: first line shown of the agency list
constexpr int GAME_VAR_NEWS_CATEGORY = 86;        // news studio: agency category shown 1..3
constexpr int GAME_VAR_BLOCKS_PHASE = 87;         // falling blocks: counts up to 42, the running game
constexpr int GAME_VAR_BLOCKS_SCORE = 88;         // falling blocks: 0..9,999
constexpr int GAME_VAR_BLOCKS_PIECE = 89;         // falling blocks: current piece 1..7, 0 = none
constexpr int GAME_VAR_BLOCKS_NEXT = 90;          // falling blocks: next piece 1..7
constexpr int GAME_VAR_BLOCKS_ROTATION = 91;      // falling blocks: rotation 0..3 of the current piece
constexpr int GAME_VAR_BLOCKS_DELAY = 92;         // falling blocks: steps per falling step
constexpr int GAME_VAR_BLOCKS_ROWS = 93;          // falling blocks: rows cleared
constexpr int GAME_VAR_BLOCKS_MOVE = 94;          // falling blocks: pending move 1..5; 5 drops the piece
constexpr int GAME_VAR_BLOCKS_BEST = 95;          // falling blocks: best score, never reset
constexpr int GAME_VAR_FLAGS = 96;                // word of game_flag bits
constexpr int GAME_VAR_WATCHDOG = 97;             // 1: the watchdog event waits for an adult film
constexpr int GAME_VAR_NO_CLOCK_STEP = 98;
constexpr int GAME_VAR_LIFT_PANEL_SECONDS = 99;
constexpr int GAME_VAR_BOSS_MENU_STATE = 100;     // 0 greeting, 1..5 answer set, -1 final reply, -2 done
constexpr int GAME_VAR_BOSS_MENU_CHOICE = 101;    // the answer shown, 1..the set's count
constexpr int GAME_VAR_CLOCK_FROZEN = 102;
constexpr int GAME_VAR_DIFFICULTY = 103;          // 1..3
constexpr int GAME_VAR_NEWS_PENDING = 104;
constexpr int GAME_VAR_SAVE_RESULT = 105;         // 0 after a successful save, 1 after a failed one
constexpr int GAME_VAR_PAUSE_REQUEST = 106;       // 1 = the next dispatch toggles the pause
constexpr int GAME_VAR_LIVE_SHOW_187 = 107;       // repetitions left of film 187
constexpr int GAME_VAR_BLOCKS_ENABLED = 108;      // the computer opens the blocks game when set

// Every name above with the words it covers: no two share a word, and all lie in the 120.
constexpr SegSpan GAME_VAR_SPANS[] = {
    {GAME_VAR_PLANNER_PAGE, 1}, {GAME_VAR_SHELF_SLOT, 1}, {GAME_VAR_SHELF, 1},
    {GAME_VAR_STATION_PLAYER, 1}, {GAME_VAR_INFOBOX_REFRESH, 1}, {GAME_VAR_GENRE_MENU_OPEN, 1},
    {GAME_VAR_POINTER_SHAPE, 1}, {GAME_VAR_SERIES_INFO, 1}, {GAME_VAR_PLANNER_ITEM, 1},
    {GAME_VAR_CONTRACT_INDEX, 1}, {GAME_VAR_STUDIO_SHOWN, 1}, {GAME_VAR_SHOPPING_LIST, 4}, {GAME_VAR_MESSAGE_TEXT, 1},
    {GAME_VAR_POINTER_MIN_X, 1}, {GAME_VAR_POINTER_MIN_Y, 1}, {GAME_VAR_POINTER_MAX_X, 1},
    {GAME_VAR_POINTER_MAX_Y, 1}, {GAME_VAR_SHUTTER_STATE, 1}, {GAME_VAR_SHUTTER, 1},
    {GAME_VAR_CHART_PERIOD, 1}, {GAME_VAR_CHART_PLAYER, 1}, {GAME_VAR_CHART_SCALE, 1},
    {GAME_VAR_WATCHED_CHANNEL, 1}, {GAME_VAR_EMPTY_PROGRAMMES, 1}, {GAME_VAR_EMPTY_ADVERTS, 1},
    {GAME_VAR_AWARD_WINNER, 1}, {GAME_VAR_BOSS_REVIEW_STEP, 1}, {GAME_VAR_TV_PICTURE_OFF, 1},
    {GAME_VAR_MUSIC_OFF, 1}, {GAME_VAR_HUMAN_VALUE, 1}, {GAME_VAR_MESSAGE_PLAYER, 1},
    {GAME_VAR_INFOBOX_SHOWN, 1}, {GAME_VAR_OFFICE_PILE, 1}, {GAME_VAR_FILM_AGENCY_PICTURE, 1},
    {GAME_VAR_STARTED, 1}, {GAME_VAR_START_SEQUENCE, 1}, {GAME_VAR_ESTATE_PILES, 1},
    {GAME_VAR_TV_FAMILY_OFF, 1}, {GAME_VAR_BOSS_REVIEW, 1}, {GAME_VAR_SLOW_WALK, 1},
    {GAME_VAR_ROOM_OWNER, 1}, {GAME_VAR_LIFT_BOARDING, 1}, {GAME_VAR_NOTICE_BASE + 1, 3},
    {GAME_VAR_LIVE_SHOW_29, 1}, {GAME_VAR_PRESENT_MODE, 1}, {GAME_VAR_PENDING_DX, 1},
    {GAME_VAR_PENDING_DY, 1}, {GAME_VAR_INPUT_EVENT, 1}, {GAME_VAR_LIFT_SPEED, 1},
    {GAME_VAR_STEP_RATE, 1}, {GAME_VAR_ESTATE_PILE_SHEET, 1}, {GAME_VAR_DISMISSAL, 1},
    {GAME_VAR_FACTION_A, 1}, {GAME_VAR_FACTION_B, 1}, {GAME_VAR_BAILIFF, 1},
    {GAME_VAR_EVENT_KIND, 1}, {GAME_VAR_WATCHDOG_PLAYER, 1}, {GAME_VAR_PANEL_REDRAW, 1},
    {GAME_VAR_EVENT_MARKER, 1}, {GAME_VAR_MARKER_OBJECT, 1}, {GAME_VAR_MARKER_FLOOR, 1},
    {GAME_VAR_EVENT_ROOM, 1}, {GAME_VAR_EVENT_CLEARS, 1}, {GAME_VAR_CHART_IMAGE, 1},
    {GAME_VAR_NEWS_PAGE, 1}, {GAME_VAR_NEWS_CATEGORY, 1}, {GAME_VAR_BLOCKS_PHASE, 1},
    {GAME_VAR_BLOCKS_SCORE, 1}, {GAME_VAR_BLOCKS_PIECE, 1}, {GAME_VAR_BLOCKS_NEXT, 1},
    {GAME_VAR_BLOCKS_ROTATION, 1}, {GAME_VAR_BLOCKS_DELAY, 1}, {GAME_VAR_BLOCKS_ROWS, 1},
    {GAME_VAR_BLOCKS_MOVE, 1}, {GAME_VAR_BLOCKS_BEST, 1}, {GAME_VAR_FLAGS, 1},
    {GAME_VAR_WATCHDOG, 1}, {GAME_VAR_NO_CLOCK_STEP, 1}, {GAME_VAR_LIFT_PANEL_SECONDS, 1},
    {GAME_VAR_BOSS_MENU_STATE, 1}, {GAME_VAR_BOSS_MENU_CHOICE, 1}, {GAME_VAR_CLOCK_FROZEN, 1},
    {GAME_VAR_DIFFICULTY, 1}, {GAME_VAR_NEWS_PENDING, 1}, {GAME_VAR_SAVE_RESULT, 1},
    {GAME_VAR_PAUSE_REQUEST, 1}, {GAME_VAR_LIVE_SHOW_187, 1}, {GAME_VAR_BLOCKS_ENABLED, 1}
};

static_assert(seg_spans_disjoint(GAME_VAR_SPANS, GAME_VAR_COUNT), "two game_vars names share a word");

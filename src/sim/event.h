// Building events, the award and the dismissal: the daily event actor (figure 5) that walks to a
// room and leaves its consequences there, the entry check every figure passes at a door, the
// three-day award cycle, a failing player's dismissal and the new game's stock.
#pragma once
#include "shell/types.h"

constexpr int EVENT_FIGURE = 5;
constexpr i16 EVENT_FACTION_A = 1;  // bombs room 19
constexpr i16 EVENT_FACTION_B = 2;  // bombs room 18
constexpr i16 EVENT_BAILIFF = 3;
constexpr i16 EVENT_WATCHDOG = 4;
constexpr i16 EVENT_NO_PLAYER = 8;  // game_vars[76] when the event targets no player
constexpr u32 CATCH_REWARD_SHOWN = 0x7AD2;  // i32: the last catch reward paid (text 302)
constexpr u32 AWARD_BONUS = 0x12AC;         // i16 at + 2k: image the winner of kind k gains

// Chooses the day's event and puts the actor at the street door (day start).
void event_choose_daily();
// One step of the actor's state machine and of the bomb's fuse.
void event_step_actor();
// Entry of figure a (0..5) through its target door. Mode 0 (enter): 0 may enter, else the text
// to show (1: refused without text). Mode 1 (test): 0 free, 1 occupied, 2 closed.
i16 event_check_room_entry(i16 a, i16 mode);
// The event's effect on the room at game_vars[80] / [79].
void event_apply_consequences();
// Takes programme f away from player p: back to the market, out of today's remaining cells;
// the human is told with the text; the bailiff pays half its price.
void event_seize_film(i16 f, i16 text, i16 p);
// 1 when any of player p's film shelves 1..10 holds a film, else 0.
i16 library_has_films(i16 p);
// A random film of player p's shelves; call only when library_has_films(p) is 1.
i16 library_random_film(i16 p, u16 salt);

// The award: its daily step at the day start, also the phase query during the day; returns the
// phase of the cycle (0 choose, 1 collect points, 2 jury).
i16 award_daily_jury();
// Player p's score: its points and a share of its affection by the kind; 0 out of the game.
i16 award_player_score(i16 p);
// The first player with the highest score when no other player in the game has it too, else 0.
i16 award_best_player();
// Player p's score in percent of all scores (0 when they sum to 0).
i16 award_share_percent(i16 p);

// Dismisses player game_vars[71] with the lift-shaft scene; the human's dismissal ends the game.
void event_dismiss_player();
// The rules of a rival's dismissal: out of the game, its stock and studios freed.
void event_remove_rival(i16 p);
// The lift shaft of the dismissal scene at the current scroll position.
void event_draw_shaft();

// The new game's stock: a series and three cultural films for every player, and the human's
// first evening schedule.
void newgame_distribute_stock();

// The boss's room: the daily review, one speech box a click, and on later visits that day the
// answer menu, in which the human quits, asks for credit or pays it back. A boss whose player has
// fallen to an image of 4 or less fires him at the end of the review.
#pragma once
#include "shell/types.h"

constexpr u32 BOSS_COMPLAINED = 0x05E4;       // i16: 1 once today's review has complained
constexpr u32 BOSS_DISMISS_REQUEST = 0x05E6;  // i16: 1 = the human is fired when the reply closes

constexpr u16 BOSS_REVIEW = 1;  // sub-states: the review runs
constexpr u16 BOSS_TALK = 2;    // the answer menu is open

constexpr i16 BOSS_DISMISS_IMAGE = 4;       // an image at or below it ends the review in dismissal
constexpr i32 BOSS_REPAY_STEP = 50000;      // repayments are whole multiples of it

// The click handler; also the set-up's first step of the review and the answer to Escape
// during the review and on the boss's last word.
void room_boss_click();
// The boss pays the human a credit of `amount`, booked as sundry income (the caller raises the
// credit).
void room_boss_take_credit(i32 amount);

// The handler's two halves: the review (sub-state 1) and the answer menu (sub-state 2).
void room_boss_review_click();
void room_boss_menu_click();

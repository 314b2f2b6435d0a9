// The game clock: game seconds since 17:00 of the current day, derived from timer ticks with the
// speed setting and the QUENBO_CLOCK multiplier, and three independent holds: modal screens stop
// it (clock_stop/clock_restart), data reads suspend it (clock_suspend/clock_resume), room changes
// freeze it (clock_freeze/clock_unfreeze).
#pragma once
#include "runtime/game_vars.h"
#include "shell/types.h"

constexpr u32 CLOCK_FRAME_TICK = 0x6121;     // u16: tick of the last simulation step
constexpr u32 GAME_SECONDS_ACC = 0x6123;     // i32: folded time in 1/50 game seconds
constexpr u32 GAME_HOUR = 0x71CA;            // i16 0..23
constexpr u32 GAME_MINUTE = 0x71CC;          // i16 0..59
constexpr u32 GAME_SECOND = 0x71CE;          // i16 0..59
constexpr u32 GAME_SPEED = 0x7282;           // i16: 20, 30 or 60 game seconds per 50 ticks
constexpr u32 CLOCK_SPAN_TICKS = 0x7284;     // u16: ticks of the running span as last read
constexpr u32 CLOCK_RUN_DEPTH = 0x0D02;      // i16: 1 while the game runs, 0 during a data read
constexpr u32 CLOCK_FREEZE_DEPTH = 0x0D08;   // i16
constexpr u32 GAME_SECONDS = 0x0D0A;         // i16: game seconds since 17:00
constexpr i16 CLOCK_DAY_SECONDS = 28800;     // 17:00 to 01:00

// Computes the game time into GAME_SECONDS and the hour, minute and second; stores the seconds
// in *seconds (may be null) and returns them.
i16 clock_read(i16 *seconds);
// The game seconds as last computed, also stored in *seconds (may be null).
i16 clock_get_seconds(i16 *seconds);
// Splits game seconds since 17:00 into GAME_HOUR, GAME_MINUTE and GAME_SECOND.
void clock_set_time_of_day(i16 seconds);
// Start of a day or a game: the span and the folded time restart at 0.
void clock_reset();
// Modal screens: folds the running span (unless frozen); the tick base stays.
void clock_stop();
// Starts a new span, with the next frame-pump pass due at once.
void clock_restart();
// Data reads: the outermost suspend stops the clock, the matching resume restarts it.
void clock_suspend();
void clock_resume();
// Room changes: the outermost freeze folds the span and stops counting until the unfreeze.
void clock_freeze();
void clock_unfreeze();
// Ticks per simulation step, 50 / game_step_rate.
i16 clock_step_ticks();

// Forgets the multiplier in force for the running span (tests).
void clock_forget_state();

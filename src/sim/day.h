// The day and hour cycle: the clock step that ends the day at 01:00 and runs the day change,
// the hourly work and the three broadcast blocks of each hour, the day start's fixed order of
// rules, the end-of-day walk, the hour slots every rule uses, and the automatic planning and day
// log used in testing.
#pragma once
#include "runtime/game_vars.h"
#include "shell/types.h"

constexpr u32 CLOCK_SHOWN_MINUTE = 0x059A;     // i16: minute last written to the status clock
constexpr u32 CLOCK_REFRESHED_MINUTE = 0x059C; // i16: minute whose room refreshes last ran
constexpr u32 CLOCK_FORMAT = 0x05B5;           // "#02d:#02d"
constexpr i16 CLOCK_STATUS_Y = 180;
constexpr i16 TEXT_CLOCK_DONE = 245;
constexpr i16 TEXT_CLOCK_START = 246;

// Hour slot of game_hour: hour - 17 for 17..23, hour + 7 for 0..16 (17:00 = 0, 0:00 = 7).
i16 clock_hour_slot();
// The first slot whose programme has not started: the slot, or the next once the minute > 4.
i16 clock_first_open_programme_slot();
// The first slot whose advert has not aired: the slot, or the next once the minute > 54.
i16 clock_first_open_advert_slot();
// Game seconds since 17:00 in 32 bits from the clock's last reading, held at 28,800 (01:00):
// the 16-bit value would turn negative after a long stall and the day would never end.
i32 day_clock_seconds();

// One clock step: ends the day at 01:00, runs the hour's work and blocks, refreshes the clock
// line and the time-dependent screens; force 1 redraws the clock even in the same minute.
void clock_step(i16 force);
// The hourly work, then at most one broadcast block; 1 when it ran something, else 0.
i16 broadcast_minute_tick();
// Forgets which hour slot the broadcast phase belongs to (a loaded game, a new game, tests): the
// next tick takes the phase as the current slot's.
void broadcast_forget_pending_slot();
// The day change (also the start of a new game, which skips the closing rules).
void day_start();
// The human's figure walks out to the street door: first to the lift of floor 1 (done when it
// stands there idle), then to the street door (done when it is idle again).
void day_walk_home();
// The two legs' orders to the figure.
void day_walk_to_lift(struct FigureRecord *f);
void day_walk_to_street(struct FigureRecord *f);
// End of the day: the walk home, the black room view, 17:00.
void day_finish();
// QUENBO_AUTOPLAN: fills the human's empty evening cells from its library.
void day_autoplan();
// QUENBO_DAYLOG: one line per player through host_log.
void day_log();

// Forgets the automatic planning's pick index (tests).
void day_forget_state();

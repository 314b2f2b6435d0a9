// All chance in the game: a linear congruential generator reseeded on every rand_range call from
// the call site's salt, the game's seed, the timer tick and a repeat count.
#pragma once
#include "shell/types.h"

constexpr u32 RAND_GAME_SEED = 0x8E8C;  // 4 bytes: game_seconds_acc when the game was started

// rand_state = s as u16 (upper 16 bits 0).
void rand_seed(u16 s);
// Next value of the generator, 0..32,767.
i16 rand_next();
// A number 1..n for the call site named by salt; n = 0 (altered data only) gives 1.
i16 rand_range(i16 n, u16 salt);

// Forgets the repeat count, last salt and last tick (tests).
void rand_forget_state();

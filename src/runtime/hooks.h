// The runtime's calls upward: the few places where waiting, loading or input must reach the
// game (one pass of its tick, the disk prompt, a key for the room, a popup's screen) go through
// this table, which the game fills at start-up. A hook not set does nothing (0 where it returns).
#pragma once
#include "shell/types.h"

struct RuntimeHooks {
    i16 (*frame_pump)() = nullptr;                      // one pass of the game's tick
    void (*disk_prompt)(i16 mode, i16 text) = nullptr;  // 0 shows, 1 removes the prompt for text
    void (*room_key)(i16 key) = nullptr;                // a game key the input poll passes on
    void (*enter_room)(i16 room) = nullptr;             // makes a popup screen current
};

// Replaces the whole table; a default RuntimeHooks clears it.
void hooks_install(const RuntimeHooks &hooks);

// One pass of the game's tick; returns its result (the room arrived at), 0 when unset.
i16 hook_frame_pump();
void hook_disk_prompt(i16 mode, i16 text);
void hook_room_key(i16 key);
void hook_enter_room(i16 room);

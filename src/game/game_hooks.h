// The game's answers to the runtime's calls upward (runtime/hooks.h).
#pragma once

// Fills the runtime's hook table: the frame pump, the disk prompt, the room's key handler and
// the entry of a popup screen. game_main does it at start-up; tests of code that waits, loads
// or reads keys do it in their set-up.
void game_install_hooks();

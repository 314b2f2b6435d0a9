// The test host: stands in for the SDL platform layer in tests of game code. Its clock moves when
// the test advances it and when the game sleeps (unless the test stops that); keys and mouse
// come from what the test queues; presents are counted and ask the pointer callback like the real
// presenter.
#pragma once
#include "shell/types.h"

#include <vector>

// Clock 0, no keys, no motion, buttons up, presents 0, presents allowed, sleeps take time.
void testhost_reset();
// Moves the clock on.
void testhost_advance_ms(u32 ms);
void testhost_advance_us(u64 us);
// 1 (the default): host_delay_ms moves the clock on by its milliseconds, so the game's waiting
// loops end; 0: sleeps take no time and the clock moves only when the test says so.
void testhost_set_sleep_advances(i32 on);
// Queues a typed key stroke; 0 when the 16-entry ring was full.
i32 testhost_push_key(u16 key);
// Relative motion returned once by the next host_read_mouse, and the buttons held from now on.
void testhost_set_mouse(i16 dx, i16 dy, u16 buttons);
// A new absolute pointer position for host_get_mouse_position (the real mouse moved there).
void testhost_move_pointer(i16 x, i16 y);
// The last position the game wrote back with host_set_mouse_position; 0 when it never did.
i32 testhost_written_pointer(i16 *x, i16 *y);
// Presents so far (the same as host_frame_count).
u32 testhost_present_count();
// Called after every present (null: none), so a test can look at each frame as it is shown.
void testhost_set_present_hook(void (*hook)());
// Stands for the player's hands: called after every present and its hook (null: none), so a
// fixture can press what the game waits for without taking the present hook from the test.
void testhost_set_player(void (*player)());

// The sound output: available (1) or not (0, as without a sound card), closed, unlocked.
void testhost_audio_reset(i32 available);
// 1 while the device is open; opens, locks taken so far, locks held now.
i32 testhost_audio_open();
i32 testhost_audio_opens();
i32 testhost_audio_locks();
i32 testhost_audio_lock_depth();
// Runs the device callback for `frames` stereo frames (when open, started and unlocked) and
// returns the interleaved samples; zeros when the callback did not run.
std::vector<i16> testhost_audio_pull(i32 frames);

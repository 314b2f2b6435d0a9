// The main loop: one pass synchronises the menu, advances the phase, applies a language switch,
// pumps one frame and then enters the room whose door the human has reached or handles the
// pending input event once, however many passes it lasts.
#pragma once
#include "shell/types.h"

constexpr i16 LIFT_PANEL_SECONDS = 900;  // the lift panel closes itself after 15 game minutes

// Edge state of the input handling across passes.
struct GameLoopState {
    i16 event_held;  // 1 while the event already handled is still pending
};

// One pass of the main loop.
void game_loop_pass(GameLoopState *s);
// Passes until the title's quit button sets ROOM_QUIT.
void game_main_loop();
// The human's figure stands at the door of `room`: entry or, when `refusal` is a text, the
// refusal in the message line and the figure turned away.
void game_door_result(i16 room, i16 refusal);
// The lift panel opens when the human's figure in the cabin asked for it, and every room is
// left once it has been open for more than 15 game minutes.
void game_lift_panel_check();
// The pending input event, handled once per press: cancel goes back, select clicks.
void game_handle_input(GameLoopState *s);
// The view faded to black after the loop; returns 0.
i32 game_close();

// The rooms' key handler: every game key code the input poll does not consume itself.
#pragma once
#include "shell/types.h"

// Handles one game key code (KEY_NONE -1 included).
void room_handle_key(i16 key);

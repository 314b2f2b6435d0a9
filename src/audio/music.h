// Room music: which song plays in which room, and the music option's switch.
#pragma once
#include "shell/types.h"

// The music option changed (reason 2): with on 0 the song stops, with 1 the room's song starts.
void music_resume(i16 reason, i16 on);

// Music routines that other modules call before the music issue lands: each logs its name once
// and does what its callers need meanwhile.
#include "audio/music.h"
#include "shell/stub.h"
#include "shell/types.h"

// The music option changed: no song plays yet, so nothing starts or stops.
void music_resume(i16, i16) { QUENBO_STUB("music_resume"); }

void music_init() { QUENBO_STUB("music_init"); }
void music_exit_handler() { QUENBO_STUB("music_exit_handler"); }
void music_enter_room(i16, i16) { QUENBO_STUB("music_enter_room"); }
void music_leave_room(i16, i16) { QUENBO_STUB("music_leave_room"); }

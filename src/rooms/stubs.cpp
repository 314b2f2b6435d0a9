// Room routines that are not built yet.
#include "rooms/room_keys.h"
#include "runtime/stub.h"

void room_handle_key(i16) { QUENBO_STUB("room_handle_key"); }

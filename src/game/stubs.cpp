// Game-flow routines that are not built yet.
#include "game/game_pending.h"
#include "shell/stub.h"
#include "shell/types.h"

// Game-flow routines that are not built yet.
#include "game/game_main.h"
#include "runtime/stub.h"

i32 game_main(i32, char **)
{
    QUENBO_STUB("game_main");
    return 0;
}

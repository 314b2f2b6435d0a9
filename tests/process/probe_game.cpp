// A game that only reports the arguments it was given, for start-up tests.
#include "game/game_main.h"

#include <cstdio>

i32 game_main(i32 argc, char **argv)
{
    std::printf("game_main %d", argc);
    for (i32 i = 0; i < argc; ++i)
        std::printf(" [%s]", argv[i]);
    std::printf("%s\n", argv[argc] == nullptr ? " end" : " unterminated");
    return 0;
}

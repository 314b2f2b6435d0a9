// A game that goes wrong on purpose, for the crash report and the stack sampler. PROBE_CRASH
// chooses: "spin" announces itself on stderr and keeps the main thread busy in its own code
// until a signal ends it; "deep" faults under a recursion of 40 calls; "overflow" recurses until
// the stack is used up.
#include "game/game_main.h"
#include "shell/host.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>

namespace {

volatile int sink;
volatile int never = -1;  // a depth the recursion never reaches
volatile int *volatile nowhere;  // a closed page: a plain fault, not undefined behaviour

__attribute__((noinline)) void spin()
{
    for (;;)
        sink = sink + 1;
}

__attribute__((noinline)) int fault_below(int depth)
{
    if (depth == 0) {
        *nowhere = 1;
        return sink;
    }
    return fault_below(depth - 1) + sink;  // not a tail call: every level keeps its frame
}

__attribute__((noinline)) int overflow(int depth)
{
    if (depth == never)
        return 0;
    volatile char pad[512];
    pad[depth % sizeof pad] = (char)depth;
    return overflow(depth + 1) + pad[0];
}

}  // namespace

i32 game_main(i32, char **)
{
    const char *mode = std::getenv("PROBE_CRASH");
    if (!mode)
        return 0;
    std::fprintf(stderr, "probe %s\n", mode);
    if (std::strcmp(mode, "spin") == 0)
        spin();
    if (std::strcmp(mode, "deep") == 0) {
        nowhere = static_cast<volatile int *>(
            mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        return fault_below(40);
    }
    if (std::strcmp(mode, "overflow") == 0)
        return overflow(0);
    return 0;
}

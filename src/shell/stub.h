// Forwarding stubs: a routine whose behaviour is not built yet logs its name once per run.
#pragma once
#include <cstdio>

#define QUENBO_STUB(name)                                                      \
    do {                                                                       \
        static bool said_ = false;                                             \
        if (!said_) {                                                          \
            said_ = true;                                                      \
            std::fprintf(stderr, "not built yet: %s\n", name);                 \
            std::fflush(stderr);                                               \
        }                                                                      \
    } while (0)

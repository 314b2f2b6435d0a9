// Deterministic variety for the world tables: the same record number and salt always give the
// same value, so the generated data never changes between runs.
#pragma once
#include "shell/types.h"

inline u32 world_mix(u32 n, u32 salt)
{
    u32 x = n * 2654435761u ^ (salt + 1) * 40503u;
    x ^= x >> 13;
    x *= 0x5BD1E995u;
    x ^= x >> 15;
    return x;
}

// A value in lo..hi for record n and field salt.
inline int world_pick(int n, int salt, int lo, int hi)
{
    return lo + (int)(world_mix((u32)n, (u32)salt) % (u32)(hi - lo + 1));
}

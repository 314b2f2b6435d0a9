// The invariant pass over the world's resources (201..204, 208, 164, 43, with 48 when present):
// exact sizes, and the data rules the game's code relies on, checked on the state the game
// holds after loading the record tables, resource 208 and then the new-game state.
#pragma once
#include "rscgen.h"

#include <string>
#include <vector>

// 0 when every rule holds; otherwise -1 with `why` naming the first rule broken and how.
int world_check(const std::vector<Resource> &all, std::string &why);

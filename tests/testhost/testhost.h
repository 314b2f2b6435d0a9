// The test host: stands in for the SDL platform layer in tests of game code.
#pragma once
#include "runtime/types.h"

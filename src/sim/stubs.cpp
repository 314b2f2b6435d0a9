// Routines that the day cycle, the broadcast engine and the money rules call before their own
// modules are built: each logs its name once and does the least its callers need meanwhile.
#include "runtime/seg.h"
#include "shell/stub.h"
#include "shell/types.h"
#include "sim/day_hooks.h"


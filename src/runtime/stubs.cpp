// Routines of other modules that the runtime calls before they are built: each logs its name
// once and does the least its callers need.
#include "shell/stub.h"
#include "shell/types.h"

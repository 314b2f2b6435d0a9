// Platform routines that are not built yet: each does the least start-up needs.
#include "shell/host_platform.h"


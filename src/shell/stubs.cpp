// Shell routines that are not built yet.
#include "shell/host_diag.h"
#include "shell/stub.h"

void host_arm_watch() { QUENBO_STUB("host_arm_watch"); }

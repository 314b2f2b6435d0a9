// No embedded data: start-up must use the loose files of the base folder.
#include "shell/host.h"

const HostResource host_embedded_resources[] = {{"", nullptr, 0}};
const i32 host_embedded_resource_count = 0;

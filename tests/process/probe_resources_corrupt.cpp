// Embedded containers whose streams are corrupt: start-up must fall back to the loose files.
#include "shell/host.h"

namespace {
// "QNBZ", raw length 5000, then bytes that are no valid raw DEFLATE stream.
const u8 corrupt[] = {'Q', 'N', 'B', 'Z', 0x88, 0x13, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x07};
}

const HostResource host_embedded_resources[] = {
    {"SOURCE1", corrupt, sizeof corrupt},
    {"SOURCE2", corrupt, sizeof corrupt},
};
const i32 host_embedded_resource_count = 2;

// Initial contents of the image (being written).
#include "runtime/seg.h"

void seg_load_initial_data() {}

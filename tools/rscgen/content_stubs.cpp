// Content modules not written yet add nothing.
#include "rscgen.h"

void song_resources(std::vector<Resource> &) {}

// Content modules not written yet add nothing.
#include "rscgen.h"

void art_resources(std::vector<Resource> &) {}
void song_resources(std::vector<Resource> &) {}

// Content modules not written yet add nothing.
#include "rscgen.h"

void world_resources(std::vector<Resource> &) {}
void news_resources(std::vector<Resource> &) {}
void programme_text_resources(std::vector<Resource> &) {}
void art_resources(std::vector<Resource> &) {}
void song_resources(std::vector<Resource> &) {}

// The stand-in data generator: builds every resource of SOURCE1.RSC and SOURCE2.RSC from our own
// readable sources. Content modules append finished resource bodies; the writer lays out the two
// files with their 600-entry directories and wraps them in the embedded containers.
#pragma once
#include "shell/types.h"
#include <string>
#include <vector>

struct Resource {
    int number;            // 0..599, never 209..219 (save files) or 500 (disk-media marker)
    int file;              // 1 or 2
    std::vector<u8> bytes; // the resource body, at most 65,534 bytes
};

// Content modules: each appends its resources.
void texts_resources(std::vector<Resource> &out);   // text tables, language choice
void world_resources(std::vector<Resource> &out);   // records, tables, coverage map, new-game state
void news_resources(std::vector<Resource> &out);    // news stories, words, follow-ups, word lists, events
void programme_text_resources(std::vector<Resource> &out); // film/series/screenplay texts, cast, adverts
void art_resources(std::vector<Resource> &out);     // palettes, image sets, animations
void song_resources(std::vector<Resource> &out);    // songs

// Writes the data file for `file` (1 or 2) from the resources given.
std::vector<u8> rsc_build_file(const std::vector<Resource> &all, int file);

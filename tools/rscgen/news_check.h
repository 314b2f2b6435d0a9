// Data invariants of the news and programme-text resources that the game relies on: exact
// record sizes, story placeholders, chains that always end and never stall, word lists deep
// enough for seven running topics, the building-event stories, string-table shapes, cast names,
// advertiser texts, and the font's character set. One table-driven pass.
#pragma once
#include "check.h"
#include "rscgen.h"

#include <functional>
#include <vector>

// Finds resource n: its bytes and length, or null when absent (the game's res_find fits).
typedef std::function<const u8 *(i32 n, u32 *length)> NewsCheckFind;

// Runs every check; returns one finding per broken rule, empty when all hold.
std::vector<CheckFailure> news_check(const NewsCheckFind &find);
// The same over resources held in memory, file 1 before file 2 as the game looks them up.
std::vector<CheckFailure> news_check_resources(const std::vector<Resource> &all);

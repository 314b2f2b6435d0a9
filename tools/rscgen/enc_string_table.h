// Offset tables of programme texts: u16 offsets[count + 1] from the resource start, then the
// entries back to back; entry n (1..count) spans offsets[n - 1] .. offsets[n], so offsets[0]
// is 2 x (count + 1). String tables fill each entry with strings {byte length, bytes}; news
// texts hold the raw bytes.
#pragma once
#include "shell/types.h"
#include <string>
#include <vector>

// entries[0] is entry 1. Empty when the table would pass 65,535 bytes.
std::vector<u8> enc_offset_table(const std::vector<std::vector<u8>> &entries);
// entries[0] is entry 1, each a run of strings (code page 437 bytes; "" stores length 0).
// Empty when a string is longer than 255 bytes or the table would pass 65,535 bytes.
std::vector<u8> enc_string_table(const std::vector<std::vector<std::string>> &entries);

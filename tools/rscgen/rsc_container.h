// Encoders of the file-level formats: the 600-entry directory and the "QNBZ" container.
#pragma once
#include "runtime/types.h"
#include <vector>

// "QNBZ", u32 raw length, raw DEFLATE of `raw`.
std::vector<u8> rsc_container(const std::vector<u8> &raw);

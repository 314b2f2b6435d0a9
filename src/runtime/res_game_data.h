// The game-data loader: record arrays from their resources and the record-text heap.
#pragma once
#include "runtime/types.h"

constexpr u32 RES_TEXT_HEAP = 0x8AA8;  // u32: block of every record text, 0 before the first load

// Builds a new record-text heap for the current language.
void res_load_record_texts();

// Resources by number: 0..599 from the directories of the two data files (file 1 first),
// 209..219 the save files "%03d.HES" in the save folder.
#pragma once
#include "runtime/types.h"

constexpr int RES_DIR_ENTRIES = 600;
constexpr u32 RES_DIR_BYTES = 3600;
constexpr int RES_SAVE_DIRECTORY = 209;
constexpr int RES_SAVE_SLOT_FIRST = 210;
constexpr int RES_SAVE_SLOT_LAST = 219;
constexpr int RES_MEDIA_MARKER = 500;

// Loads both data files: the embedded "SOURCE%d", else "%s/SOURCE%d.RSC", else "%s/source%d.rsc".
void res_load_data_files();
// 1 when both data files are loaded and each holds at least its directory; loads them first.
i32 res_data_present();
// The loaded bytes of data file 1 or 2 (null when missing), for the lookup and for tests.
const u8 *res_file_bytes(int file, u32 *size);
// Forgets the loaded data files so the next call loads them again (tests only).
void res_forget_data_files();

// Resources by number: 0..599 from the directories of the two data files (file 1 first),
// 209..219 the save files "%03d.HES" in the save folder.
#pragma once
#include "shell/types.h"

#include <cstdio>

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
// Installs data files held by the caller, who keeps them alive; null for a missing one
// (tests only).
void res_install_data_files(const u8 *file1, u32 size1, const u8 *file2, u32 size2);

// Resource n (0..599) inside the first data file (1, then 2) that counts and has a valid entry
// for it, with its length in *length; null (and 0) when neither has one.
const u8 *res_find(i32 n, u32 *length);
// Copies up to `length` bytes from `offset` of resource n, both cut to the resource: the data
// files for 0..599 other than 209..219, else save file n. Bytes copied, or -1 when absent.
i32 res_read(i32 n, void *dst, i32 offset, i32 length);
// The resource's length, else the save file's size, else -1.
i32 res_size(i32 n);
// 1 when resource n is there with at least `bytes` bytes: a reader of a fixed-size resource asks
// first, so that a short one is refused rather than read past.
i32 res_holds(i32 n, u32 bytes);
// res_read of the whole resource, at most 65,535 bytes.
i32 res_read_all(i32 n, void *dst);
// res_read of length bytes from offset.
i32 res_read_part(i32 n, void *dst, u16 offset, u16 length);

// Save file n (209..219) is "%03d.HES" in the save folder.
// An open stream on save file n with the fopen mode, or null (also for n outside 209..219).
FILE *res_open_save_file(i32 n, const char *mode);
// Replaces save file n with length bytes of data; length, or -1 when it cannot be written in
// full (the old file is then kept as it was).
i32 res_write_save(i32 n, const void *data, u16 length);
// Replaces save files n and m together: both are written whole before either replaces its old
// file (n first). 0, or -1 with both old files kept.
i32 res_write_save_pair(i32 n, const void *data_n, u16 length_n, i32 m, const void *data_m,
                        u16 length_m);
// The same with the first length bytes of seg_image.
i32 res_write_segment(i32 n, u16 length);

// Raw size of resource n (res_size) and, in *decoded, the size of the SpriteSheet decoded from
// its sprite-set header: 2 + 8 x count + the sum of ceil(width / 8) x rows x 8; 2 when the header
// cannot be read, 0 when the sheet would pass 65,535 bytes (a set no sheet can hold).
i32 res_sprite_sheet_sizes(i32 n, i32 *raw, u16 *decoded);
// Raw size of resource n, showing the disk prompt and waiting until it is there.
i32 res_wait_sizes(i32 n, u16 *decoded);
// A new zeroed block of raw size + 16 holding resource n, read with the game clock held and
// waiting for the resource when it is missing. The caller frees it.
u32 res_load(i32 n);
// res_read of the whole resource with the game clock held, never more than `room` bytes.
i32 res_read_untimed(i32 n, void *dst, u32 room);

// The raw-resource cache of the fixed sprite sheets: 15 rows at DS:0x7BE0.
constexpr u32 RES_SHEET_CACHE = 0x7BE0;
constexpr int RES_SHEET_CACHE_SLOTS = 15;
struct SheetCacheEntry {
    u32 raw;      // handle of the raw resource bytes, 0 = empty
    u16 decoded;  // size of the SpriteSheet decoded from them
} PACKED;
static_assert(sizeof(SheetCacheEntry) == 6, "SheetCacheEntry is 6 bytes");
// Row slot 0..14 of the cache.
SheetCacheEntry *res_sheet_cache(int slot);
// Loads resource n into cache row slot with its decoded size.
void res_preload(i32 n, int slot);

// Unpacks an LZW-packed resource into dst. 0 on success; -1 with dst unchanged when the codes
// are bad, the output's length is not the header's unpacked length, or dst cannot hold it.
// Arena blocks and the image are bounded by their real sizes; any other dst must hold unpacked.
i32 res_unpack(const void *packed, void *dst);
// Bytes from p to the end of the arena block it lies in, capped at bound; bound itself when p is
// not in the arena (a decoder's claimed input bound made real).
u32 res_block_room(const void *p, u32 bound);
// 1 when the disk-installation marker resource 500 exists, else 2.
i32 res_media_kind();

// Resources by number: directory lookup in the data files, reads cut to the resource, and the
// save files of the save folder.
#include "runtime/res.h"

#include "runtime/seg.h"
#include "shell/host_settings.h"

#include <cstring>

namespace {

// Serves numbered resources from the data files held in memory or from save files on disk.
// res_read and res_size ask res_find first, then fall back to the save-file helpers, which answer
// -1 for a number that has no save path. Reads from both sources go through cut_to, so they share
// the same limits. Writes accept save numbers only and resolve their paths before the host
// replaces a file. Nothing is remembered here between calls.
bool is_save_number(i32 n) { return n >= RES_SAVE_DIRECTORY && n <= RES_SAVE_SLOT_LAST; }

// The data files answer for 0..599 except the save numbers.
bool in_data_files(i32 n) { return (u16)n < RES_DIR_ENTRIES && !is_save_number(n); }

// "folder/NNN.HES"; false when n is no save number or the path would not fit.
bool save_path(i32 n, char *out, u32 size)
{
    if (!is_save_number(n))
        return false;
    char name[16];
    std::snprintf(name, sizeof name, "%03d.HES", (int)n);
    return host_save_folder_file(out, size, name) == 0;
}

// Cuts offset and length to a resource of `size` bytes; the count to copy, 0 for none.
// A negative offset reads nothing rather than bytes before the resource.
i64 cut_to(i64 size, i64 *offset, i64 length)
{
    if (*offset < 0)
        return 0;
    // Moving a late offset back to the end keeps the remainder from going negative. With size 100,
    // offset 90 and length 20 give 10 bytes; offset 120 becomes 100 and gives 0. A negative length
    // also ends as 0.
    if (*offset > size)
        *offset = size;
    if (length > size - *offset)
        length = size - *offset;
    return length > 0 ? length : 0;
}

i32 read_save_file(i32 n, void *dst, i32 offset, i32 length)
{
    FILE *f = res_open_save_file(n, "rb");
    if (!f)
        return -1;
    // Staying at -1 marks a failed seek or tell, so it is not mistaken for an empty file of size
    // 0.
    long size = -1;
    if (std::fseek(f, 0, SEEK_END) == 0)
        size = std::ftell(f);
    if (size < 0) {
        std::fclose(f);
        return -1;
    }
    i64 off = offset;
    i64 count = cut_to(size, &off, length);
    size_t got = 0;
    // A count of 0 skips the read and returns 0, which tells a present file from an absent one
    // (-1).
    if (count > 0 && std::fseek(f, (long)off, SEEK_SET) == 0)
        got = std::fread(dst, 1, (size_t)count, f);
    std::fclose(f);
    return (i32)got;
}

i32 save_file_size(i32 n)
{
    FILE *f = res_open_save_file(n, "rb");
    if (!f)
        return -1;
    long size = -1;
    if (std::fseek(f, 0, SEEK_END) == 0)
        size = std::ftell(f);
    std::fclose(f);
    return size < 0 || size > INT32_MAX ? -1 : (i32)size;
}

}  // namespace

const u8 *res_find(i32 n, u32 *length)
{
    *length = 0;
    if (n < 0 || n >= RES_DIR_ENTRIES)
        return nullptr;
    // An unusable entry in file 1 does not end the search; file 2 is still tried.
    for (int file = 1; file <= 2; ++file) {
        u32 size = 0;
        const u8 *data = res_file_bytes(file, &size);
        if (!data || size < RES_DIR_BYTES)
            continue;
        // Entries are six little-endian bytes, a 4-byte offset and a 2-byte length: 10 0E 00 00 2C
        // 01 means 300 bytes at 3600.
        const u8 *e = data + 6 * n;
        u32 offset = (u32)e[0] | (u32)e[1] << 8 | (u32)e[2] << 16 | (u32)e[3] << 24;
        u32 len = (u32)e[4] | (u32)e[5] << 8;
        // The sum is taken in 64 bits, since a large offset plus len could wrap in 32 bits and
        // pass the test.
        if (len == 0 || (u64)offset + len > size)
            continue;
        *length = len;
        return data + offset;
    }
    return nullptr;
}

i32 res_read(i32 n, void *dst, i32 offset, i32 length)
{
    u32 size = 0;
    const u8 *data = in_data_files(n) ? res_find(n, &size) : nullptr;
    if (!data)
        return read_save_file(n, dst, offset, length);
    i64 off = offset;
    i64 count = cut_to(size, &off, length);
    if (count > 0)
        std::memcpy(dst, data + off, (size_t)count);
    return (i32)count;
}

i32 res_size(i32 n)
{
    u32 size = 0;
    if (in_data_files(n) && res_find(n, &size))
        return (i32)size;
    return save_file_size(n);
}

i32 res_holds(i32 n, u32 bytes)
{
    i32 size = res_size(n);
    // The sign is tested before the cast, because -1 as u32 would exceed any requested size.
    return size >= 0 && (u32)size >= bytes ? 1 : 0;
}

i32 res_read_all(i32 n, void *dst) { return res_read(n, dst, 0, 65535); }

i32 res_read_part(i32 n, void *dst, u16 offset, u16 length)
{
    return res_read(n, dst, offset, length);
}

FILE *res_open_save_file(i32 n, const char *mode)
{
    char path[HOST_PATH_MAX];
    if (!save_path(n, path, sizeof path))
        return nullptr;
    return std::fopen(path, mode);
}

i32 res_write_save(i32 n, const void *data, u16 length)
{
    char path[HOST_PATH_MAX];
    if (!save_path(n, path, sizeof path))
        return -1;
    return host_write_file_replacing(path, data, length);
}

i32 res_write_save_pair(i32 n, const void *data_n, u16 length_n, i32 m, const void *data_m,
                        u16 length_m)
{
    char path_n[HOST_PATH_MAX], path_m[HOST_PATH_MAX];
    // Both paths must resolve before anything is written, so one bad number leaves both files
    // alone.
    if (!save_path(n, path_n, sizeof path_n) || !save_path(m, path_m, sizeof path_m))
        return -1;
    const HostFileWrite files[2] = {{path_n, data_n, length_n}, {path_m, data_m, length_m}};
    return host_write_files_replacing(files, 2);
}

// A u16 length tops out at 65,535, inside the 65,536-byte image.
i32 res_write_segment(i32 n, u16 length) { return res_write_save(n, seg_image, length); }

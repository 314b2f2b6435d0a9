// The two data files, found once and kept in memory for the whole run.
#include "runtime/res.h"
#include "shell/host.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

namespace {

// Holds the bytes of both data files in one shared record that the lookups read. The first query
// triggers res_load_data_files, which fills each slot from embedded data or, failing that, from a
// loose file. Pointers handed out lead straight into these blocks, so they last only until
// res_forget_data_files or a new install.
struct DataFiles {
    // Set once loading was tried, even if a file was not found.
    i32 res_files_loaded = 0;
    // The arrays are indexed by file number, 1 or 2; index 0 stays empty.
    u32 res_file_size[3] = {};
    const u8 *res_file_data[3] = {};
    // True only for blocks from malloc, which must be freed on forgetting.
    bool owned[3] = {};
};
DataFiles files;

// Reads a whole loose file into one block; false (and nothing kept) on a short read.
bool load_loose(const char *path, int index)
{
    FILE *f = std::fopen(path, "rb");
    if (!f)
        return false;
    // Only a regular file is data; a folder of that name opens but has no size.
    struct stat st;
    if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
        std::fclose(f);
        return false;
    }
    long size = (long)st.st_size;
    // An empty file still asks for 1 byte, because malloc(0) may return null and look like a
    // failure.
    u8 *block = static_cast<u8 *>(std::malloc(size > 0 ? (size_t)size : 1));
    if (!block) {
        std::fclose(f);
        return false;
    }
    size_t got = std::fread(block, 1, (size_t)size, f);
    std::fclose(f);
    if (got != (size_t)size) {
        std::free(block);
        return false;
    }
    // The slot is filled only after a complete read, so a failed attempt leaves it empty for the
    // next path form.
    files.res_file_data[index] = block;
    files.res_file_size[index] = (u32)size;
    files.owned[index] = true;
    std::fprintf(stderr, "Spieldaten aus %s\n", path);
    std::fflush(stderr);
    return true;
}

}  // namespace

void res_load_data_files()
{
    // Set before the search, so a missing file is not looked for again on every lookup.
    files.res_files_loaded = 1;
    for (int i = 1; i <= 2; ++i) {
        const char *name = i == 1 ? "SOURCE1" : "SOURCE2";
        i32 size = 0;
        const u8 *data = host_load_data_resource(name, &size);
        if (data) {
            // Embedded data leaves owned false: it did not come from malloc and must not be freed.
            files.res_file_data[i] = data;
            files.res_file_size[i] = (u32)size;
            continue;
        }
        const char *forms[2] = {"%s/SOURCE%d.RSC", "%s/source%d.rsc"};
        for (const char *form : forms) {
            char path[600];
            int n = std::snprintf(path, sizeof path, form, host_base_folder(), i);
            // snprintf returns the length it needed, so 600 or more means the path was cut.
            if (n < 0 || n >= (int)sizeof path)
                continue;  // never open a cut-short path
            if (load_loose(path, i))
                break;
        }
    }
}

i32 res_data_present()
{
    if (!files.res_files_loaded)
        res_load_data_files();
    for (int i = 1; i <= 2; ++i)
        if (!files.res_file_data[i] || files.res_file_size[i] < RES_DIR_BYTES)
            return 0;
    return 1;
}

const u8 *res_file_bytes(int file, u32 *size)
{
    if (!files.res_files_loaded)
        res_load_data_files();
    *size = 0;
    if (file < 1 || file > 2 || !files.res_file_data[file])
        return nullptr;
    *size = files.res_file_size[file];
    return files.res_file_data[file];
}

void res_forget_data_files()
{
    for (int i = 1; i <= 2; ++i) {
        if (files.owned[i])
            std::free(const_cast<u8 *>(files.res_file_data[i]));
    }
    // Clearing the record also resets the loaded flag, which makes the next query load again.
    files = DataFiles{};
}

void res_install_data_files(const u8 *file1, u32 size1, const u8 *file2, u32 size2)
{
    res_forget_data_files();
    // Marking the files as loaded keeps a later query from replacing the caller's data, even where
    // a file is null.
    files.res_files_loaded = 1;
    files.res_file_data[1] = file1;
    files.res_file_size[1] = file1 ? size1 : 0;
    files.res_file_data[2] = file2;
    files.res_file_size[2] = file2 ? size2 : 0;
}

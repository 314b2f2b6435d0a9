// The slot-name file 209 of the save folder on arbitrary contents: each of the ten names is read
// into its 41-byte buffer and stays terminated there, whatever the file's length.
#include "rooms/room_save_load.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "shell/host_settings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// The run's own save folder, removed when the fuzzer ends.
char folder[512];
char names_file[600];

void remove_folder()
{
    std::remove(names_file);
    rmdir(folder);
}

void make_folder()
{
    const char *base = std::getenv("TMPDIR");
    std::snprintf(folder, sizeof folder, "%s/quenbo-fuzz-names-XXXXXX", base && *base ? base : "/tmp");
    if (!mkdtemp(folder))
        std::abort();
    std::snprintf(names_file, sizeof names_file, "%s/209.HES", folder);
    setenv("QUENBO_SAVEDIR", folder, 1);
    host_forget_save_folder();
    std::atexit(remove_folder);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    if (folder[0] == 0)
        make_folder();
    FILE *f = std::fopen(names_file, "wb");
    if (!f)
        std::abort();
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    seg_reset();
    mem_reset_arena();
    for (int s = 0; s < SAVE_SLOT_COUNT; ++s)
        seg_set_u32(SAVE_SLOT_NAMES + 4u * (u32)s, mem_calloc(SAVE_SLOT_BUFFER_BYTES, 1));
    room_read_save_names();
    for (int s = 0; s < SAVE_SLOT_COUNT; ++s) {
        const char *name = room_save_slot_name(s);
        if (!name || std::memchr(name, 0, SAVE_SLOT_BUFFER_BYTES) == nullptr)
            std::abort();
    }
    return 0;
}

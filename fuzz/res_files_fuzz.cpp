// The data-file directory and the resource reads on arbitrary files: the input is split into the
// two data files at its first byte's share; every resource's size, whole and partial reads and
// sprite-sheet size header stay inside the files and agree with each other.
#include "runtime/mem.h"
#include "runtime/res.h"
#include "runtime/seg.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    if (size < 1)
        return 0;
    size_t split = (size - 1) * data[0] / 255;
    std::vector<u8> file1(data + 1, data + 1 + split), file2(data + 1 + split, data + size);
    seg_reset();
    mem_reset_arena();
    res_install_data_files(file1.data(), (u32)file1.size(), file2.data(), (u32)file2.size());
    std::vector<u8> buffer(65536 + 16);
    for (i32 n = 0; n < 600; ++n) {
        if (n >= 209 && n <= 219)
            continue;  // save files, not data
        i32 length = res_size(n);
        u32 found = 0;
        const u8 *p = res_find(n, &found);
        if ((p == nullptr) != (length == -1) || (p && (i32)found != length))
            std::abort();
        if (length < 0)
            continue;
        if (res_read_all(n, buffer.data()) != length || res_holds(n, (u32)length) != 1 ||
            res_holds(n, (u32)length + 1) != 0)
            std::abort();
        i32 part = res_read_part(n, buffer.data(), (u16)(length / 2), 100);
        if (part < 0 || part > 100 || part > length - length / 2)
            std::abort();
        i32 raw = 0;
        u16 decoded = 0;
        res_sprite_sheet_sizes(n, &raw, &decoded);
    }
    res_forget_data_files();
    return 0;
}

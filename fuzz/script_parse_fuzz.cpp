// The scripted-input and screenshot lists on arbitrary text: every parser stops inside the text,
// stores at most what it is given room for, and keeps its numbers and paths in their bounds.
#include "shell/host_script.h"

#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    std::string text((const char *)data, size);
    const char *list = text.c_str();
    ScriptPoint points[8] = {};
    ScriptName names[8] = {};
    ScriptShot shots[4] = {};
    i32 named = host_parse_names(list, names, 8), shot = host_parse_shots(list, shots, 4);
    if (host_parse_points(list, points, 8) > 8 || named > 8 || shot > 4)
        std::abort();
    for (i32 i = 0; i < named; ++i)
        if (std::memchr(names[i].name, 0, sizeof names[i].name) == nullptr)
            std::abort();
    for (i32 i = 0; i < shot; ++i)
        if (std::memchr(shots[i].path, 0, sizeof shots[i].path) == nullptr)
            std::abort();
    for (i32 i = 0; i < 40; ++i) {
        ScriptKey key;
        ScriptClick click;
        host_parse_key_entry(list, i, &key);
        host_parse_click_entry(list, i, &click);
        host_parse_room(list, i, (u32)i * 1000u);
    }
    host_parse_clock(list, 5000);
    host_script_key_code(list);
    const char *end = nullptr;
    host_parse_int(list, &end, 0);
    if (end < list || end > list + text.size())
        std::abort();
    return 0;
}

// Readers of the list-valued variables: scripted input, screenshots, the clock multiplier and the
// debug room list. Pure text handling, so every syntax case can be tested without a window.
#include "shell/host_events.h"
#include "shell/host_script.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// Past the comma when another entry follows; null when the list ends here.
const char *next_entry(const char *p)
{
    // A trailing comma adds no entry, and any other character left here ends the list.
    if (p && p[0] == ',' && p[1] != 0)
        return p + 1;
    return nullptr;
}

// ms[:a[:b]]
const char *parse_point(const char *p, ScriptPoint *out)
{
    *out = {0, 0, 0};
    // Without digits the value is 0 and p stays where it was.
    out->ms = host_parse_int(p, &p, 10);
    // Missing fields keep their 0: "100:5" gives {100, 5, 0}.
    if (*p == ':') {
        out->a = host_parse_int(p + 1, &p, 10);
        if (*p == ':')
            out->b = host_parse_int(p + 1, &p, 10);
    }
    return p;
}

// Copies the text up to stop (or a ',' or the end), at most 15 characters; returns where it ended.
const char *copy_name(const char *p, char stop, char name[16])
{
    i32 n = 0;
    while (*p && *p != ',' && *p != stop) {
        // A long name is cut, but p still runs to its end so that the next entry is found.
        if (n < 15)
            name[n++] = *p;
        ++p;
    }
    name[n] = 0;
    return p;
}

// The high byte is the make code and the low byte the ASCII code, as host_translate_key builds
// them; the arrows have no ASCII half.
struct KeyNameCode {
    const char *name;
    u16 key;
};
constexpr KeyNameCode KEY_NAMES[] = {
    {"ENTER", 0x1C0D}, {"ESC", 0x011B},  {"SPACE", 0x3920}, {"UP", 0x4800},
    {"DOWN", 0x5000},  {"LEFT", 0x4B00}, {"RIGHT", 0x4D00},
};

}  // namespace

i32 host_parse_int(const char *s, const char **end, i32 base)
{
    char *stop = nullptr;
    long v = std::strtol(s, &stop, base);
    if (end)
        *end = stop;
    // long is 64-bit here: clamp to the 32-bit range instead of wrapping.
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return (i32)v;
}

i32 host_parse_points(const char *list, ScriptPoint *out, i32 max)
{
    i32 n = 0;
    // A null or empty list gives no entries, and reading stops at max so that out is never
    // overrun.
    for (const char *p = list && *list ? list : nullptr; p && n < max; p = next_entry(p))
        p = parse_point(p, &out[n++]);
    return n;
}

i32 host_parse_names(const char *list, ScriptName *out, i32 max)
{
    i32 n = 0;
    for (const char *p = list && *list ? list : nullptr; p && n < max; p = next_entry(p)) {
        ScriptName *e = &out[n++];
        e->ms = host_parse_int(p, &p, 10);
        if (*p == ':')
            ++p;
        // A stop of 0 matches no character inside the text, so the name runs to the comma or the
        // end.
        p = copy_name(p, 0, e->name);
    }
    return n;
}

i32 host_parse_shots(const char *list, ScriptShot *out, i32 max)
{
    i32 n = 0;
    for (const char *p = list && *list ? list : nullptr; p && n < max; p = next_entry(p)) {
        // The path is everything up to the next colon, commas included. An entry without a colon
        // ends the list.
        const char *colon = std::strchr(p, ':');
        if (!colon)
            break;
        ScriptShot *e = &out[n++];
        size_t len = (size_t)(colon - p);
        // A path over 259 characters is stored empty and flagged, but its time is still read, so
        // later entries keep their places.
        e->too_long = len > (size_t)259;
        if (e->too_long)
            len = 0;
        std::memcpy(e->path, p, len);
        e->path[len] = 0;
        e->ms = host_parse_int(colon + 1, &p, 10);
    }
    return n;
}

i32 host_parse_key_entry(const char *list, i32 index, ScriptKey *out)
{
    const char *p = list && *list ? list : nullptr;
    // Each call walks the list from its start, so no position is kept between calls. An entry
    // without a colon stops the walk, even when a later index was asked for.
    for (i32 i = 0; p; ++i) {
        i32 ms = host_parse_int(p, &p, 10);
        if (*p != ':')
            return 0;
        char name[16];
        p = copy_name(p + 1, '*', name);
        i32 count = 1;
        if (*p == '*') {
            count = host_parse_int(p + 1, &p, 10);
            // Skips stray text after the count, which would otherwise end the list.
            while (*p && *p != ',')
                ++p;
        }
        // "100:ENTER*3" gives time 100, key 0x1C0D and count 3; a count below 1 becomes 1.
        if (i == index) {
            *out = {ms, host_script_key_code(name), count < 1 ? 1 : count};
            return 1;
        }
        p = next_entry(p);
    }
    return 0;
}

i32 host_parse_click_entry(const char *list, i32 index, ScriptClick *out)
{
    const char *p = list && *list ? list : nullptr;
    for (i32 i = 0; p; ++i) {
        // Members of a braced list are set in order, so p is already past the time below. The
        // button defaults to 1.
        ScriptClick e = {host_parse_int(p, &p, 10), 1};
        if (*p == ':') {
            ++p;
            if (*p == 'R')
                e.button = 2;
            // Just one letter is skipped, so a longer word after the colon ends the list after
            // this entry.
            if (*p && *p != ',')
                ++p;
        }
        if (i == index) {
            *out = e;
            return 1;
        }
        p = next_entry(p);
    }
    return 0;
}

u16 host_script_key_code(const char *name)
{
    for (const KeyNameCode &k : KEY_NAMES)
        if (std::strcmp(name, k.name) == 0)
            return k.key;
    // F1 gives (1 + 58) << 8 = 0x3B00, the same stroke as the real key. A plain "F" falls through
    // to the letter case.
    if (name[0] == 'F' && name[1] >= '1' && name[1] <= '9')
        return (u16)(((u32)host_parse_int(name + 1, nullptr, 10) + 58u) << 8);
    // Only the first character counts, with no make code: "a" gives 0x0061, and an empty name
    // gives 0.
    return (u8)name[0];
}

i32 host_parse_clock(const char *list, u32 now_ms)
{
    i32 result = 1;
    // The last due entry in list order wins, whatever its time: "2,8@5000" gives 2 until 5000 ms
    // and 8 from then on. Values below 1 are passed over.
    for (const char *p = list && *list ? list : nullptr; p; p = next_entry(p)) {
        i32 n = host_parse_int(p, &p, 10);
        bool due = true;
        if (*p == '@')
            due = (i64)now_ms >= host_parse_int(p + 1, &p, 10);
        if (n > 0 && due)
            result = n;
    }
    return result;
}

i32 host_parse_room(const char *list, i32 n, u32 now_ms)
{
    i32 i = 0;
    for (const char *p = list && *list ? list : nullptr; p; p = next_entry(p), ++i) {
        // Base 0 also takes hex and octal: "0x10" is 16 and "010" is 8.
        i32 room = host_parse_int(p, &p, 0);
        i32 at = 0;
        if (*p == '@')
            at = host_parse_int(p + 1, &p, 10);
        // The result is -1 both while entry n is not yet due and when there is no such entry.
        if (i == n)
            return (i64)now_ms >= at ? room : -1;
    }
    return -1;
}

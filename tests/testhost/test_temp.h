// Temporary folders and files for tests, in the folder the environment names.
#pragma once
#include <cstdlib>
#include <string>
#include <unistd.h>

// A new empty folder "<tag>-XXXXXX" in the temporary folder the environment names (TMPDIR, else
// /tmp); "" when it cannot be made. The test removes it.
inline std::string make_temp_dir(const char *tag)
{
    const char *base = std::getenv("TMPDIR");
    std::string t = std::string(base && *base ? base : "/tmp") + "/" + tag + "-XXXXXX";
    return mkdtemp(t.data()) ? t : std::string();
}

// A new file made like make_temp_dir's folders, open for reading and writing; -1 on failure.
inline int make_temp_file(const char *tag, std::string *path)
{
    const char *base = std::getenv("TMPDIR");
    std::string t = std::string(base && *base ? base : "/tmp") + "/" + tag + "-XXXXXX";
    int fd = mkstemp(t.data());
    *path = t;
    return fd;
}

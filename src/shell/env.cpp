// Environment switches and the base folder.
#include "shell/host.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
char host_base_folder_path[512] = ".";
}

i32 host_env_int(const char *name)
{
    const char *v = std::getenv(name);
    if (!v)
        return 0;
    // Linux long is 64-bit: clamp to the 32-bit range instead of wrapping.
    long long n = std::strtoll(v, nullptr, 0);
    if (n > INT32_MAX)
        return INT32_MAX;
    if (n < INT32_MIN)
        return INT32_MIN;
    return (i32)n;
}

bool host_env_present(const char *name) { return std::getenv(name) != nullptr; }

const char *host_base_folder() { return host_base_folder_path; }

void host_set_base_folder(const char *path)
{
    std::snprintf(host_base_folder_path, sizeof host_base_folder_path, "%s", path);
}

void host_set_base_folder_from_platform(const char *path)
{
    char buf[sizeof host_base_folder_path];
    size_t n = std::strlen(path);
    if (n >= sizeof buf) {
        // A longer path would be cut to name another folder.
        host_fatal("The program's folder path is too long.");
    }
    std::memcpy(buf, path, n + 1);
    if (n > 1 && (buf[n - 1] == '/' || buf[n - 1] == '\\'))
        buf[n - 1] = 0;
    host_set_base_folder(buf);
}

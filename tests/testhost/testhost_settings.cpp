// The platform folders of the save folder on the test host: whatever the test set, else none.
#include "shell/host_settings.h"
#include "testhost/testhost_settings.h"

#include <cstring>
#include <string>

namespace {

struct Folders {
    std::string saved_games;
    std::string pref_path;
};
Folders folders;

i32 copy_folder(const std::string &path, char *out, u32 size)
{
    if (path.empty() || path.size() >= size)
        return -1;
    std::memcpy(out, path.c_str(), path.size() + 1);
    return 0;
}

}  // namespace

void testhost_set_saved_games_folder(const char *path) { folders.saved_games = path ? path : ""; }
void testhost_set_pref_path(const char *path) { folders.pref_path = path ? path : ""; }

i32 host_platform_saved_games_folder(char *out, u32 size)
{
    return copy_folder(folders.saved_games, out, size);
}

i32 host_platform_pref_path(char *out, u32 size) { return copy_folder(folders.pref_path, out, size); }

// The platform folders the save folder is chosen from.
#include "shell/host_settings.h"

#include <SDL.h>
#include <cstring>

#ifdef _WIN32
#include <knownfolders.h>
#include <shlobj.h>
#include <windows.h>
#endif

// Returns 0 with the terminated path in out, or -1 with out untouched when the folder is not
// found, its ANSI form overflows the 500-byte buffer or it exceeds size.
i32 host_platform_saved_games_folder(char *out, u32 size)
{
#ifdef _WIN32
    PWSTR wide = nullptr;
    i32 result = -1;
    if (SHGetKnownFolderPath(FOLDERID_SavedGames, 0, nullptr, &wide) == S_OK) {
        char ansi[500];
        int n = WideCharToMultiByte(CP_ACP, 0, wide, -1, ansi, sizeof ansi, nullptr, nullptr);
        if (n > 0 && (u32)n <= size) {
            std::memcpy(out, ansi, (size_t)n);
            result = 0;
        }
    }
    CoTaskMemFree(wide);
    return result;
#else
    (void)out;
    (void)size;
    return -1;
#endif
}

i32 host_platform_pref_path(char *out, u32 size)
{
    char *path = SDL_GetPrefPath("", "Quenbo Vorlanth");
    if (!path)
        return -1;
    size_t n = std::strlen(path);
    i32 result = -1;
    // strlen leaves out the terminator, so the test is strict: a path of 9 characters needs a size
    // of 10.
    if (n < size) {
        std::memcpy(out, path, n + 1);
        result = 0;
    }
    SDL_free(path);
    return result;
}

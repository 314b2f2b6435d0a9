// The per-user save folder and the settings file settings.ini in it: one "key=value" line per
// integer setting (fullscreen, language); other lines are kept as they are.
#pragma once
#include "shell/types.h"

constexpr u32 HOST_PATH_MAX = 600;  // save folder and file paths, terminator included

// The save folder, resolved and created on first use, then fixed for the run.
const char *host_save_folder();
// Resolves the folder: QUENBO_SAVEDIR, the platform's saved-games folder + "Quenbo Vorlanth",
// SDL's per-user folder, the base folder; then one mkdir (no parents, errors ignored).
void host_resolve_save_folder();
// Forgets the resolved folder so the next use resolves it again (tests only).
void host_forget_save_folder();
// "folder/name" in out; 0, or -1 when it would not fit (never a cut-short path).
i32 host_save_folder_file(char *out, u32 size, const char *name);

// The value of the last line "key=..." of settings.ini, or the default.
i32 host_settings_read(const char *key, i32 default_value);
// Rewrites settings.ini with the key's lines dropped and "key=value" appended last.
void host_settings_write(const char *key, i32 value);

// The settings text rules, on text in memory. The value of the last line that begins with key
// and '=', read like atoi but clamped to 32 bits; the default when no line matches.
i32 host_settings_find(const char *text, u32 len, const char *key, i32 default_value);
// The rewritten text into out (at most out_size bytes, no terminator): the lines not matching
// the key that fit within the file's 3,995-byte limit, then "key=value\n". Returns its length,
// or -1 when out is too small.
i32 host_settings_rewrite(const char *text, u32 len, const char *key, i32 value, char *out,
                          u32 out_size);

// Writes a whole file through "path.tmp" and a rename, so the old file survives any failure.
// length on success, -1 when the file cannot be created or the write, flush or close fails.
i32 host_write_file_replacing(const char *path, const void *data, u32 length);
// One file of a write that replaces several together.
struct HostFileWrite {
    const char *path;
    const void *data;
    u32 length;
};
constexpr i32 HOST_WRITE_FILES_MAX = 4;
// Writes every file to its "path.tmp" and renames them in order only once all are whole, then
// syncs the last one's folder: any failure before the renames leaves every old file as it was.
// 0, or -1 on failure.
i32 host_write_files_replacing(const HostFileWrite *files, i32 count);

// Platform folders for the save folder (the SDL layer; the test host has stand-ins). Each copies
// the folder into out and returns 0, or -1 when there is none or it would not fit.
// The user's saved-games folder (none off Windows), converted to the ANSI code page.
i32 host_platform_saved_games_folder(char *out, u32 size);
// SDL's per-user folder for the application "Quenbo Vorlanth", trailing separator included.
i32 host_platform_pref_path(char *out, u32 size);

// The save folder and settings.ini: finding and creating the folder, reading and rewriting the
// integer settings, and the replace-by-rename write that saves and settings share.
#include "shell/host.h"
#include "shell/host_settings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr u32 SETTINGS_KEPT_MAX = 3995;  // the file's text before the appended key line
constexpr u32 SETTINGS_READ_MAX = 4096;  // what is read of the file; the rest is never looked at
const char *const PRODUCT_NAME = "Quenbo Vorlanth";

struct SaveFolder {
    char host_save_folder_path[HOST_PATH_MAX] = {};
    bool resolved = false;
    bool unreadable_told = false;  // the unreadable settings file was reported
};
SaveFolder folder;

// Takes a source folder when it fits; a folder too long to hold is reported, never cut short.
bool take_folder(const char *path, const char *source)
{
    size_t n = std::strlen(path);
    if (n == 0)
        return false;
    if (n >= sizeof folder.host_save_folder_path) {
        std::fprintf(stderr, "Save folder from %s is too long and is not used: %s\n", source, path);
        std::fflush(stderr);
        return false;
    }
    std::memcpy(folder.host_save_folder_path, path, n + 1);
    return true;
}

bool saved_games_folder()
{
    char base[HOST_PATH_MAX];
    if (host_platform_saved_games_folder(base, sizeof base) != 0 || base[0] == 0)
        return false;
    char path[HOST_PATH_MAX + 32];
    int n = std::snprintf(path, sizeof path, "%s\\%s", base, PRODUCT_NAME);
    if (n < 0 || (u32)n >= sizeof path)
        return false;
    return take_folder(path, "the saved-games folder");
}

bool pref_folder()
{
    char path[HOST_PATH_MAX + 32];
    if (host_platform_pref_path(path, sizeof path) != 0)
        return false;
    size_t n = std::strlen(path);
    if (n > 0 && (path[n - 1] == '/' || path[n - 1] == '\\'))
        path[n - 1] = 0;
    return take_folder(path, "the per-user folder");
}

// atoi's reading of a number, clamped to 32 bits instead of overflowing.
i32 parse_clamped(const char *p, const char *end)
{
    while (p < end && (*p == ' ' || (*p >= '\t' && *p <= '\r')))
        ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    i64 v = 0;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) {
        v = v * 10 + (*p - '0');
        if (v > (i64)INT32_MAX + 1)
            v = (i64)INT32_MAX + 1;
    }
    if (negative)
        v = -v;
    if (v > INT32_MAX)
        return INT32_MAX;
    return (i32)v;
}

// The end of the line that starts at p: just past its '\n', or the end of the text.
const char *line_end(const char *p, const char *end)
{
    const char *nl = static_cast<const char *>(std::memchr(p, '\n', (size_t)(end - p)));
    return nl ? nl + 1 : end;
}

bool line_matches(const char *p, const char *e, const char *key, size_t key_len)
{
    return (size_t)(e - p) > key_len && std::memcmp(p, key, key_len) == 0 && p[key_len] == '=';
}

bool settings_path(char *out, u32 size)
{
    return host_save_folder_file(out, size, "settings.ini") == 0;
}

enum class SettingsFile { READ, MISSING, UNREADABLE };

// The settings file's first 4 KB in whole lines: a file of any length, or a device that never
// ends, is read no further.
SettingsFile read_settings(const char *path, std::string *text)
{
    FILE *f = std::fopen(path, "r");
    if (!f)
        return errno == ENOENT ? SettingsFile::MISSING : SettingsFile::UNREADABLE;
    text->assign(SETTINGS_READ_MAX + 1, '\0');
    size_t got = std::fread(&(*text)[0], 1, SETTINGS_READ_MAX + 1, f);
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        text->clear();
        return SettingsFile::UNREADABLE;
    }
    text->resize(got);
    if (got > SETTINGS_READ_MAX) {
        // The line cut by the bound is not taken for a whole one.
        size_t last = text->rfind('\n', SETTINGS_READ_MAX - 1);
        text->resize(last == std::string::npos ? 0 : last + 1);
    }
    return SettingsFile::READ;
}

// Writes the file's bytes to "path.tmp" (its name into tmp), flushed to the disk; false (and no
// temporary file left) when it cannot be made or written whole.
bool write_temporary(const HostFileWrite &file, char *tmp, u32 size)
{
    int n = std::snprintf(tmp, size, "%s.tmp", file.path);
    if (n < 0 || (u32)n >= size) {
        tmp[0] = 0;
        return false;
    }
    std::remove(tmp);  // a stale one from an interrupted write
    FILE *f = std::fopen(tmp, "wbx");
    if (!f) {
        tmp[0] = 0;
        return false;
    }
    bool ok = std::fwrite(file.data, 1, file.length, f) == file.length;
    ok = std::fflush(f) == 0 && ok;
    ok = fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok)
        std::remove(tmp);
    return ok;
}

// The renames reach the disk with their folder.
void sync_folder_of(const char *path)
{
    std::string dir(path);
    size_t slash = dir.rfind('/');
    dir = slash == std::string::npos ? "." : slash == 0 ? "/" : dir.substr(0, slash);
    int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

}  // namespace

void host_resolve_save_folder()
{
    folder.host_save_folder_path[0] = 0;
    const char *env = std::getenv("QUENBO_SAVEDIR");
    if (!(env && take_folder(env, "QUENBO_SAVEDIR")) && !saved_games_folder() && !pref_folder())
        take_folder(host_base_folder(), "the base folder");
    folder.resolved = true;
    if (folder.host_save_folder_path[0])
        mkdir(folder.host_save_folder_path, 0777);
}

const char *host_save_folder()
{
    if (!folder.resolved)
        host_resolve_save_folder();
    return folder.host_save_folder_path;
}

void host_forget_save_folder() { folder = SaveFolder{}; }

i32 host_save_folder_file(char *out, u32 size, const char *name)
{
    const char *dir = host_save_folder();
    if (dir[0] == 0)
        return -1;
    int n = std::snprintf(out, size, "%s/%s", dir, name);
    return n >= 0 && (u32)n < size ? 0 : -1;
}

i32 host_settings_find(const char *text, u32 len, const char *key, i32 default_value)
{
    size_t key_len = std::strlen(key);
    i32 value = default_value;
    const char *end = text + len;
    for (const char *p = text; p < end;) {
        const char *e = line_end(p, end);
        if (line_matches(p, e, key, key_len))
            value = parse_clamped(p + key_len + 1, e);
        p = e;
    }
    return value;
}

i32 host_settings_rewrite(const char *text, u32 len, const char *key, i32 value, char *out,
                          u32 out_size)
{
    size_t key_len = std::strlen(key);
    u32 n = 0;
    const char *end = text + len;
    for (const char *p = text; p < end;) {
        const char *e = line_end(p, end);
        u32 line = (u32)(e - p);
        bool has_newline = e[-1] == '\n';
        u32 kept = line + (has_newline ? 0 : 1);
        // A line that would not fit is dropped and the next one is tried.
        if (!line_matches(p, e, key, key_len) && n + kept <= SETTINGS_KEPT_MAX) {
            if (n + kept > out_size)
                return -1;
            std::memcpy(out + n, p, line);
            // A last line without its line end would run into the appended key.
            if (!has_newline)
                out[n + line] = '\n';
            n += kept;
        }
        p = e;
    }
    char tail[64];
    int t = std::snprintf(tail, sizeof tail, "=%d\n", (int)value);
    if ((u64)n + key_len + (u32)t > out_size)
        return -1;
    std::memcpy(out + n, key, key_len);
    std::memcpy(out + n + key_len, tail, (size_t)t);
    return (i32)(n + key_len + (u32)t);
}

i32 host_settings_read(const char *key, i32 default_value)
{
    char path[HOST_PATH_MAX];
    std::string text;
    if (!settings_path(path, sizeof path) || read_settings(path, &text) != SettingsFile::READ)
        return default_value;
    return host_settings_find(text.data(), (u32)text.size(), key, default_value);
}

void host_settings_write(const char *key, i32 value)
{
    char path[HOST_PATH_MAX];
    if (!settings_path(path, sizeof path))
        return;
    std::string text;
    if (read_settings(path, &text) == SettingsFile::UNREADABLE) {
        // Rewriting it would lose every other line: it is left as it is.
        if (!folder.unreadable_told) {
            std::fprintf(stderr, "settings.ini cannot be read and is left unchanged: %s\n", path);
            std::fflush(stderr);
            folder.unreadable_told = true;
        }
        return;
    }
    std::string out(SETTINGS_KEPT_MAX + std::strlen(key) + 32, '\0');
    i32 n = host_settings_rewrite(text.data(), (u32)text.size(), key, value, &out[0],
                                  (u32)out.size());
    if (n >= 0)
        host_write_file_replacing(path, out.data(), (u32)n);
}

i32 host_write_file_replacing(const char *path, const void *data, u32 length)
{
    HostFileWrite one{path, data, length};
    return host_write_files_replacing(&one, 1) == 0 ? (i32)length : -1;
}

i32 host_write_files_replacing(const HostFileWrite *files, i32 count)
{
    if (count < 1 || count > HOST_WRITE_FILES_MAX)
        return -1;
    char tmp[HOST_WRITE_FILES_MAX][HOST_PATH_MAX + 8];
    i32 made = 0;
    bool ok = true;
    for (; ok && made < count; ++made)
        ok = write_temporary(files[made], tmp[made], sizeof tmp[made]);
    // Only when every file is whole does any of them replace its old one.
    for (i32 i = 0; ok && i < count; ++i)
        ok = std::rename(tmp[i], files[i].path) == 0;
    for (i32 i = 0; !ok && i < made; ++i)
        std::remove(tmp[i]);
    if (ok)
        sync_folder_of(files[count - 1].path);
    return ok ? 0 : -1;
}

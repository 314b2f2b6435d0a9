// Shell services used at start-up and by every subsystem: fatal errors, environment switches,
// the base folder and the executable's embedded data. The platform layer (window, events, clocks)
// has its own headers beside this one; game code reaches the machine only through host_ functions.
#pragma once
#include "shell/types.h"

// Starts the platform: SDL, window, renderer, menu bar, full screen from the settings.
// 0 on success, -1 when SDL or the video set-up fails (SDL_GetError tells why).
i32 host_init(i32 windowed);
// Writes "message\n" to stderr, shows it in an error box titled "Quenbo", exits with status 1.
[[noreturn]] void host_fatal(const char *message);
// Tears the platform down; safe to run more than once.
void host_exit_handler();

// Integer switch from the environment: strtol with base 0; 0 when unset, empty or not a number.
i32 host_env_int(const char *name);
// True when the variable is set at all, even to an empty value.
bool host_env_present(const char *name);

// The program's folder without a trailing separator; "." until start-up sets it.
const char *host_base_folder();
// Stores the path, bounded to 512 bytes.
void host_set_base_folder(const char *path);
// The base folder from a platform path: exactly one trailing '/' or '\' is dropped when the path
// is longer than one character.
void host_set_base_folder_from_platform(const char *path);

// A named resource linked into the executable.
struct HostResource {
    const char *name;
    const u8 *data;
    u32 size;
};
// The executable's resource table (the executable sets it before start-up; tests set their own).
void host_set_resources(const HostResource *table, i32 count);
// Bytes of the named resource, unwrapped from its "QNBZ" container and cached; null with *size 0
// on failure. The result stays valid for the whole run; callers must not free or change it.
const u8 *host_load_data_resource(const char *name, i32 *size);
// Forgets every cached container (tests only).
void host_clear_data_cache();

// Raw DEFLATE (RFC 1951): 0 on success with *dst_len set to the bytes produced, -1 on error.
i32 host_inflate(u8 *dst, u32 *dst_len, const u8 *src, u32 src_len);

// The resource table the executable links in.
extern const HostResource host_embedded_resources[];
extern const i32 host_embedded_resource_count;

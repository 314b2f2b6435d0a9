// Starts the real platform layer once per test program (dummy video, software renderer, a fresh
// save folder) and helps push events straight to the pump.
#pragma once
#include "shell/host.h"
#include "shell/host_events.h"
#include "shell/host_script.h"

#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

// A folder of this test process's own (CTest may run several test processes at once).
inline std::filesystem::path platform_temp_dir(const char *tag)
{
    return std::filesystem::temp_directory_path() /
           (std::string("quenbo_sdl_") + tag + "_" + std::to_string(getpid()));
}

inline std::string platform_save_dir() { return platform_temp_dir("save").string(); }

inline void platform_start()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    std::filesystem::remove_all(platform_save_dir());
    std::filesystem::create_directories(platform_save_dir());
    setenv("QUENBO_SAVEDIR", platform_save_dir().c_str(), 1);
    std::atexit([] { std::filesystem::remove_all(platform_save_dir()); });
    ASSERT_EQ(host_init(1), 0) << SDL_GetError();
}

// Clean input state and no script variables.
inline void platform_reset_input()
{
    for (const char *v : {"QUENBO_KEYS", "QUENBO_CLICKS", "QUENBO_MOVES", "QUENBO_ABSMOVES",
                          "QUENBO_SDLCLICKS", "QUENBO_SDLKEYS", "QUENBO_SDLMOVES",
                          "QUENBO_OUTSHOT", "QUENBO_SCREENSHOT", "QUENBO_SCRIPT_ROOM",
                          "QUENBO_STARTKEYS"})
        unsetenv(v);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    host_script_reset();
    host_events_reset();
}

// A key press as the pump sees it; windowID 0 keeps SDL's renderer from touching it.
inline void push_key_down(SDL_Scancode sc, SDL_Keycode sym, Uint16 mod)
{
    SDL_Event e = {};
    e.key.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

// A motion in logical units (windowID 0: not rescaled by the renderer).
inline void push_logical_motion(i32 x, i32 y, i32 xrel, i32 yrel)
{
    SDL_Event e = {};
    e.motion.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = xrel;
    e.motion.yrel = yrel;
    SDL_PushEvent(&e);
}

inline void push_button(Uint32 type, Uint8 button)
{
    SDL_Event e = {};
    e.button.type = type;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

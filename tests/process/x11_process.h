// A staged program run against the X server of xvfb-run: started with the x11 video driver,
// no sound device and the staging folder's save folder, its standard output and error together
// in one file that the test reads as it grows.
#pragma once

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

struct X11Proc {
    pid_t pid = -1;
    std::filesystem::path out;  // standard output and standard error together
};

// Starts dir/quenbo with the variables (NAME=value) on top of the x11 set-up.
inline X11Proc x11_start(const std::filesystem::path &dir, const std::vector<std::string> &vars)
{
    X11Proc p;
    p.out = dir / "out.txt";
    p.pid = fork();
    if (p.pid == 0) {
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("QUENBO_SAVEDIR", (dir / "save").c_str(), 1);
        for (const std::string &v : vars) {
            size_t eq = v.find('=');
            setenv(v.substr(0, eq).c_str(), v.substr(eq + 1).c_str(), 1);
        }
        int fd = open(p.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        dup2(fd, 2);
        std::string exe = (dir / "quenbo").string();
        execl(exe.c_str(), exe.c_str(), (char *)nullptr);
        _exit(99);
    }
    return p;
}

inline std::string x11_read(const std::filesystem::path &p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Helpers for tests that run the program as a process.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

struct RunResult {
    int status;       // exit status, or -1 when the process did not exit normally
    std::string out;  // standard output and standard error together
};

// Runs a shell command line, capturing stdout and stderr together.
inline RunResult run_process(const std::string &cmd)
{
    RunResult r{-1, ""};
    FILE *p = popen((cmd + " 2>&1").c_str(), "r");
    if (!p)
        return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        r.out.append(buf, n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// The staging folders of this test program, removed when it ends.
inline std::vector<std::filesystem::path> &staged_folders()
{
    static std::vector<std::filesystem::path> folders;
    return folders;
}

inline void remove_staged_folders()
{
    std::error_code ignored;
    for (const std::filesystem::path &dir : staged_folders())
        std::filesystem::remove_all(dir, ignored);
}

// A fresh folder "quenbo_<tag>_<pid>" in the temporary folder (TMPDIR), with an empty save folder
// "save" inside, removed when the test program ends.
inline std::filesystem::path stage_folder(const std::string &tag)
{
    namespace fs = std::filesystem;
    // The process number keeps test runs of several build trees apart.
    fs::path dir = fs::temp_directory_path() / ("quenbo_" + tag + "_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "save");
    if (staged_folders().empty())
        std::atexit(remove_staged_folders);
    staged_folders().push_back(dir);
    return dir;
}

// A staging folder holding a copy of `exe` named quenbo, so that the loose data files beside it
// are under the test's control.
inline std::filesystem::path stage_program(const char *exe, const std::string &tag)
{
    namespace fs = std::filesystem;
    fs::path dir = stage_folder(tag);
    fs::copy_file(exe, dir / "quenbo", fs::copy_options::overwrite_existing);
    return dir;
}

// Copies the generated data files beside the staged program.
inline void stage_data_files(const std::filesystem::path &dir)
{
    namespace fs = std::filesystem;
    for (const char *name : {"SOURCE1.RSC", "SOURCE2.RSC"})
        fs::copy_file(fs::path(QUENBO_DATA_OUT) / name, dir / name, fs::copy_options::overwrite_existing);
}

#pragma once
// Things that are not a regular file, for tests that put one where a save file belongs.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

struct SaveObstacle {
    const char* title;
    // Makes the obstacle at `at`; links lead to `validFile` (or to a missing file beside it).
    std::function<void(const std::filesystem::path& at, const std::filesystem::path& validFile)> make;
};

inline std::vector<SaveObstacle> SaveObstacles() {
    namespace fs = std::filesystem;
    return {
        {"a folder",
         [](const fs::path& at, const fs::path&) {
             fs::create_directories(at);
             std::ofstream(at / "mine.txt") << "mine";
         }},
        {"an empty folder", [](const fs::path& at, const fs::path&) { fs::create_directories(at); }},
        {"a link to a valid file", [](const fs::path& at, const fs::path& valid) { fs::create_symlink(valid, at); }},
        {"a link to nothing",
         [](const fs::path& at, const fs::path& valid) { fs::create_symlink(valid.parent_path() / "nothing", at); }},
        {"a named pipe", [](const fs::path& at, const fs::path&) { mkfifo(at.c_str(), 0600); }},
    };
}

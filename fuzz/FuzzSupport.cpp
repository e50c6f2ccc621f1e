/*
 * Keeps the files of a fuzz process in one temporary folder, made when Scratch() is first called
 * and deleted with its static object at exit.
 */
#include "FuzzSupport.h"

#include <stdlib.h>

#include <fstream>

#include "engine/core/Log.h"

namespace fuzz {

namespace {
struct ScratchDir {
    std::filesystem::path path;
    ScratchDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "cg-fuzz-XXXXXX").string();
        // mkdtemp replaces the X's in place, so tmpl holds the real path afterwards.
        if (!mkdtemp(tmpl.data())) abort();
        path = tmpl;
    }
    ~ScratchDir() {
        // The error_code overload reports failure without throwing out of a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};
}  // namespace

const std::filesystem::path& Scratch() {
    static ScratchDir dir;
    return dir.path;
}

void WriteFile(const std::filesystem::path& relative, const std::string& bytes) {
    std::filesystem::path p = Scratch() / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

void SetUpOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    eng::Log::SetStderrEnabled(false);
}

}  // namespace fuzz

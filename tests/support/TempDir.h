#pragma once
// A fresh folder under the system's temporary folder for a case's save files; empty on failure.
#include <stdlib.h>

#include <filesystem>
#include <string>

inline std::filesystem::path MakeTempDir(const std::string& prefix) {
    std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(tmpl.data())) return {};
    return tmpl;
}

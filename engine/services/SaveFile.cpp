#include "engine/services/SaveFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/services/Crypto.h"
#include "engine/services/ServiceState.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace eng {
namespace {

// About 8 ms of derivation on the development machine (bench/services), so a cold save
// stays well under 20 ms; later saves of the same file reuse the derived key.
constexpr uint32_t kDefaultKdfIterations = 20'000;

struct Document {
    json data = json::object();
    std::optional<crypto::SealParams> seal;  // the salt and rounds an encrypted file was read with
};

struct CachedFile {
    Document doc;
};

struct State {
    fs::path dir;
    bool dirSet = false;
    std::map<std::string, CachedFile> cache;
    uint32_t iterations = kDefaultKdfIterations;
    std::function<void(const fs::path&)> beforeRename;
};

State& S() {
    return ServiceState<State>([] { SaveFile::ClearCache(); });
}

std::string CacheKey(const std::string& path) { return fs::path(path).lexically_normal().generic_string(); }

std::optional<std::string> ReadBytes(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        if (fs::exists(file, ec)) throw SaveFileError("save file " + file.string() + " is not a regular file");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SaveFileError("save file " + file.string() + " cannot be opened");
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) throw SaveFileError("save file " + file.string() + " cannot be read");
    return std::move(ss).str();
}

// The file's document; nothing when the file is missing.
std::optional<Document> ReadDocument(const SaveSettings& settings) {
    auto bytes = ReadBytes(SaveFile::FullPath(settings.path));
    if (!bytes) return std::nullopt;
    Document doc;
    std::string text;
    if (settings.encryption == SaveEncryption::Aes) {
        crypto::SealParams p;
        try {
            text = crypto::Open(*bytes, settings.password, &p);
        } catch (const SaveFileError& e) { throw SaveFileError(settings.path + ": " + e.what()); }
        doc.seal = p;
    } else {
        text = std::move(*bytes);
    }
    doc.data = json::parse(text, nullptr, false);
    if (doc.data.is_discarded() || !doc.data.is_object())
        throw SaveFileError(settings.path + ": save file is not a key-value document");
    return doc;
}

void WriteDocument(const SaveSettings& settings, Document& doc) {
    std::string text = doc.data.dump();
    if (settings.encryption == SaveEncryption::Aes) {
        // The salt stays with the file; a file first written (or written before unencrypted)
        // gets a new one.
        if (!doc.seal) doc.seal = crypto::NewParams(S().iterations);
        text = crypto::Seal(text, settings.password, *doc.seal);
    } else {
        doc.seal.reset();
    }
    WriteFileAtomically(SaveFile::FullPath(settings.path), text);
}

void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void WriteFileAtomically(const fs::path& target, const std::string& bytes) {
    std::error_code ec;
    fs::path folder = target.parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);
    std::string tmpl = target.string() + ".tmp-XXXXXX";
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0)
        throw SaveFileError("cannot create a temporary file for " + target.string() + ": " + std::strerror(errno));
    auto fail = [&](const char* what) {
        std::string reason = std::strerror(errno);
        ::close(fd);
        ::unlink(tmpl.c_str());
        throw SaveFileError(std::string(what) + " " + target.string() + ": " + reason);
    };
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("cannot write");
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) fail("cannot flush");
    if (::close(fd) != 0) {
        ::unlink(tmpl.c_str());
        throw SaveFileError("cannot close the temporary file of " + target.string());
    }
    if (S().beforeRename) S().beforeRename(tmpl);
    if (::rename(tmpl.c_str(), target.c_str()) != 0) {
        std::string reason = std::strerror(errno);
        ::unlink(tmpl.c_str());
        throw SaveFileError("cannot replace " + target.string() + ": " + reason);
    }
    SyncFolder(folder);
}

void SaveFile::SetSaveDir(const fs::path& dir) {
    auto& s = S();
    if (s.dirSet && s.dir == dir) return;
    s.dir = dir;
    s.dirSet = true;
    s.cache.clear();
}

const fs::path& SaveFile::SaveDir() {
    auto& s = S();
    if (!s.dirSet) {
        s.dir = DefaultSaveDir();
        s.dirSet = true;
    }
    return s.dir;
}

fs::path SaveFile::DefaultSaveDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "cardgrid";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "cardgrid";
    return fs::current_path() / "cardgrid-data";
}

fs::path SaveFile::FullPath(const std::string& path) {
    fs::path p(path);
    bool escapes = p.empty() || p.is_absolute() || p.has_root_name();
    for (auto& part : p) escapes |= part == "..";
    if (escapes) throw SaveFileError("save path \"" + path + "\" leaves the save folder");
    return SaveDir() / p;
}

std::string SaveFile::BuildPassword(int which) {
    switch (which) {
    case 1: return CG_SAVE_PASSWORD_1;
    case 2: return CG_SAVE_PASSWORD_2;
    }
    Log::Error("there is no save password " + std::to_string(which));
    return {};
}

json SaveFile::LoadValue(const std::string& key, const json& defaultValue, const SaveSettings& settings) {
    if (settings.location == SaveLocation::Cache) {
        auto& cache = S().cache;
        auto it = cache.find(CacheKey(settings.path));
        if (it == cache.end()) return defaultValue;
        auto v = it->second.doc.data.find(key);
        return v == it->second.doc.data.end() ? defaultValue : *v;
    }
    auto doc = ReadDocument(settings);
    if (!doc) return defaultValue;
    auto v = doc->data.find(key);
    return v == doc->data.end() ? defaultValue : *v;
}

void SaveFile::SaveValue(const std::string& key, const json& value, const SaveSettings& settings) {
    if (settings.location == SaveLocation::Cache) {
        S().cache[CacheKey(settings.path)].doc.data[key] = value;
        return;
    }
    Document doc = ReadDocument(settings).value_or(Document{});
    doc.data[key] = value;
    WriteDocument(settings, doc);
}

bool SaveFile::KeyExists(const std::string& key, const SaveSettings& settings) {
    if (settings.location == SaveLocation::Cache) {
        auto& cache = S().cache;
        auto it = cache.find(CacheKey(settings.path));
        return it != cache.end() && it->second.doc.data.contains(key);
    }
    auto doc = ReadDocument(settings);
    return doc && doc->data.contains(key);
}

void SaveFile::DeleteKey(const std::string& key, const SaveSettings& settings) {
    if (settings.location == SaveLocation::Cache) {
        auto& cache = S().cache;
        if (auto it = cache.find(CacheKey(settings.path)); it != cache.end()) it->second.doc.data.erase(key);
        return;
    }
    auto doc = ReadDocument(settings);
    if (!doc || doc->data.erase(key) == 0) return;
    WriteDocument(settings, *doc);
}

bool SaveFile::FileExists(const std::string& path) {
    std::error_code ec;
    try {
        return fs::is_regular_file(FullPath(path), ec);
    } catch (const SaveFileError&) { return false; }
}

void SaveFile::CopyFile(const std::string& from, const std::string& to) {
    auto bytes = ReadBytes(FullPath(from));
    if (!bytes) return;
    WriteFileAtomically(FullPath(to), *bytes);
}

void SaveFile::MoveFile(const std::string& from, const std::string& to) {
    fs::path src = FullPath(from), dst = FullPath(to);
    std::error_code ec;
    if (!fs::exists(src, ec)) return;
    if (!dst.parent_path().empty()) fs::create_directories(dst.parent_path(), ec);
    if (::rename(src.c_str(), dst.c_str()) != 0)
        throw SaveFileError("cannot move " + from + " to " + to + ": " + std::strerror(errno));
    SyncFolder(src.parent_path());
    if (dst.parent_path() != src.parent_path()) SyncFolder(dst.parent_path());
}

void SaveFile::DeleteFile(const std::string& path) {
    std::error_code ec;
    fs::remove(FullPath(path), ec);
    if (ec) throw SaveFileError("cannot delete " + path + ": " + ec.message());
}

void SaveFile::DeleteFile(const SaveSettings& settings) {
    if (settings.location == SaveLocation::Cache)
        S().cache.erase(CacheKey(settings.path));
    else
        DeleteFile(settings.path);
}

void SaveFile::CacheFile(const SaveSettings& settings) {
    Document doc = ReadDocument(settings).value_or(Document{});
    S().cache[CacheKey(settings.path)].doc = std::move(doc);
}

bool SaveFile::IsCached(const std::string& path) { return S().cache.count(CacheKey(path)) > 0; }

void SaveFile::StoreCachedFile(const SaveSettings& settings) {
    auto& cache = S().cache;
    auto it = cache.find(CacheKey(settings.path));
    if (it == cache.end()) throw SaveFileError(settings.path + " has no cached copy to store");
    WriteDocument(settings, it->second.doc);
}

void SaveFile::SaveRaw(const std::string& text, const std::string& path) { WriteFileAtomically(FullPath(path), text); }

std::optional<std::string> SaveFile::LoadRaw(const std::string& path) {
    try {
        return ReadBytes(FullPath(path));
    } catch (const SaveFileError& e) {
        Log::Warning(e.what());
        return std::nullopt;
    }
}

void SaveFile::ClearCache() {
    S().cache.clear();
    crypto::ForgetKeys();
}

void SaveFile::SetKdfIterations(uint32_t iterations) {
    if (iterations == 0 || iterations > crypto::kMaxIterations) {
        Log::Error("key derivation rounds out of range: " + std::to_string(iterations));
        return;
    }
    S().iterations = iterations;
}

uint32_t SaveFile::KdfIterations() { return S().iterations; }

void SaveFile::SetBeforeRenameHook(std::function<void(const fs::path&)> hook) { S().beforeRename = std::move(hook); }

}  // namespace eng

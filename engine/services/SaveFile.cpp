/*
 * Stores key-value JSON documents below one save folder, plain or sealed with a password, and
 * keeps separate in-memory copies for settings whose location is Cache. A read goes from FullPath
 * through Inspect and ReadBytes to ReadDocumentOnce, which opens, parses and remembers the
 * document. A change copies that document, edits it and gives it to WriteDocument, which seals it
 * if asked and replaces the file by a rename. Cached copies are filled by CacheFile and reach the
 * disk through StoreCachedFile; until then their changes exist in memory alone.
 */
#include "engine/services/SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <vector>

#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"
#include "engine/services/Crypto.h"
#include "engine/services/SaveFileTyped.h"
#include "engine/services/ServiceState.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace eng {
namespace {

// About 8 ms of derivation on the development machine (bench/services), so a cold save
// stays well under 20 ms; later saves of the same file reuse the derived key.
constexpr uint32_t kDefaultKdfIterations = crypto::kVersion1Iterations;

struct Document {
    json data = json::object();
    std::optional<crypto::SealParams> seal;  // the salt and rounds an encrypted file was read with
};

struct CachedFile {
    Document doc;
};

// The last document read from a file and what it was read from: the same bytes read again with
// the same password and rounds give the same document, so they are neither opened nor parsed
// again (profile values are read many times a fight).
struct LastRead {
    std::string bytes;
    SaveEncryption encryption = SaveEncryption::None;
    std::string password;
    uint32_t iterations = 0;
    Document doc;
};

struct SaveFileState {
    fs::path dir;
    bool dirSet = false;
    std::map<std::string, CachedFile> cache;
    uint32_t iterations = kDefaultKdfIterations;
    std::function<void(const fs::path&)> beforeRename;
    std::map<std::string, std::string> standIns;  // path -> the file read while path is not a regular file
    // The salt of a cached copy that was dropped, for the copy rebuilt in its place: a full save
    // empties the cache and refills it, and a new salt would mean a new key derivation.
    std::map<std::string, crypto::SealParams> droppedSeals;
    std::map<std::string, LastRead> lastReads;  // by full path
};

SaveFileState& SaveFileS() {
    return ServiceState<SaveFileState>([] { SaveFile::ClearCache(); });
}

// Works on the text without disk access: "a/./b.json" and "a//b.json" both become "a/b.json" and
// share one cached copy.
std::string CacheKey(const std::string& path) { return fs::path(path).lexically_normal().generic_string(); }

// What stands at a path below the save folder. Links are never followed: a link, or a path
// through a linked folder, is Other, as are folders and devices.
enum class Entry { Missing, Regular, Other };

// Walks down from the save folder. For folder /s and file /s/p/a.json it checks /s/p, then
// /s/p/a.json. The save folder itself is not checked, so it may be a link.
Entry Inspect(const fs::path& full) {
    const fs::path& root = SaveFile::SaveDir();
    fs::path rel = full.lexically_relative(root);
    std::vector<fs::path> steps;  // each folder below the save folder, then the file
    if (rel.empty() || *rel.begin() == "..") {
        steps.push_back(full);
    } else {
        fs::path at = root;
        for (const auto& part : rel) steps.push_back(at /= part);
    }
    for (size_t i = 0; i < steps.size(); ++i) {
        struct stat st {};
        // lstat describes a link itself, not its target, so a linked folder fails the S_ISDIR test
        // below.
        if (::lstat(steps[i].c_str(), &st) != 0) return Entry::Missing;
        if (i + 1 == steps.size()) return S_ISREG(st.st_mode) ? Entry::Regular : Entry::Other;
        if (!S_ISDIR(st.st_mode)) return Entry::Other;
    }
    return Entry::Missing;
}

[[noreturn]] void ThrowNotRegular(const fs::path& file) {
    throw SaveFileNotRegular("save file " + file.string() + " is not a regular file; it is left as it is");
}

// The file's bytes; nothing when it is missing.
std::optional<std::string> ReadBytes(const fs::path& file) {
    switch (Inspect(file)) {
    case Entry::Missing: return std::nullopt;
    case Entry::Other: ThrowNotRegular(file);
    case Entry::Regular: break;
    }
    // No following of a link put there since, and no waiting on a pipe.
    int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        // O_NOFOLLOW makes open fail with ELOOP when the last part of the path is a link.
        if (errno == ELOOP) ThrowNotRegular(file);
        throw SaveFileError("save file " + file.string() + " cannot be opened: " + std::strerror(errno));
    }
    struct stat st {};
    // Asks about the opened descriptor, which a later change of the name cannot swap.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        ThrowNotRegular(file);
    }
    std::string bytes;
    char buf[1 << 14];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Taken before close, which may change errno.
            std::string reason = std::strerror(errno);
            ::close(fd);
            throw SaveFileError("save file " + file.string() + " cannot be read: " + reason);
        }
        if (n == 0) break;
        bytes.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
}

// Refuses to write over anything but a regular file (or nothing).
void CheckWritable(const fs::path& file) {
    if (Inspect(file) == Entry::Other) ThrowNotRegular(file);
}

// Passed to both Open and Seal, so the two agree. The folder does not count: "p1/run.json" and
// "p2/run.json" both give "run.json".
std::string KindOf(const std::string& path) { return fs::path(path).filename().string(); }

// The file's document; null when the file is missing. Valid until the next read.
const Document* ReadDocumentOnce(const SaveSettings& settings) {
    fs::path full = SaveFile::FullPath(settings.path);
    if (auto it = SaveFileS().standIns.find(CacheKey(settings.path)); it != SaveFileS().standIns.end() && Inspect(full) == Entry::Other)
        full = SaveFile::FullPath(it->second);
    // The file is read on each call, so changes by other programs are seen; a match below saves
    // the opening and parsing.
    auto bytes = ReadBytes(full);
    if (!bytes) return nullptr;
    auto& reads = SaveFileS().lastReads;
    const std::string at = full.string();
    if (auto it = reads.find(at); it != reads.end()) {
        const LastRead& r = it->second;
        if (r.bytes == *bytes && r.encryption == settings.encryption && r.password == settings.password &&
            r.iterations == SaveFileS().iterations)
            return &r.doc;
        // Dropped before the new try, so a failing one leaves no old document behind.
        reads.erase(it);
    }
    Document doc;
    std::string text;
    if (settings.encryption == SaveEncryption::Aes) {
        crypto::SealParams p;
        try {
            text = crypto::Open(*bytes, settings.password, KindOf(settings.path), SaveFileS().iterations, &p);
        } catch (const SaveFileError& e) { throw SaveFileError(settings.path + ": " + e.what()); }
        // Kept so that the next write of this document can reuse the salt.
        doc.seal = p;
    } else {
        text = *bytes;
    }
    // Tested on the text, before a deep document is built.
    if (JsonNestsTooDeep(text)) throw SaveFileError(settings.path + ": save file nests too deeply");
    doc.data = json::parse(text, nullptr, false);
    // With exceptions off, bad syntax gives a discarded value; a top-level list or number is
    // refused too.
    if (doc.data.is_discarded() || !doc.data.is_object())
        throw SaveFileError(settings.path + ": save file is not a key-value document");
    LastRead& r = reads[at];
    r = {std::move(*bytes), settings.encryption, settings.password, SaveFileS().iterations, std::move(doc)};
    return &r.doc;
}

// Gives a copy to callers that edit it, so the remembered document keeps matching its bytes.
std::optional<Document> ReadDocument(const SaveSettings& settings) {
    if (const Document* d = ReadDocumentOnce(settings)) return *d;
    return std::nullopt;
}

// The document is taken by reference because its seal is updated: a cached copy stored twice with
// the same rounds keeps its salt.
void WriteDocument(const SaveSettings& settings, Document& doc) {
    std::string text = doc.data.dump();
    if (settings.encryption == SaveEncryption::Aes) {
        // A document without a seal first tries the one left by a dropped copy of the same path.
        if (!doc.seal)
            if (auto kept = SaveFileS().droppedSeals.find(CacheKey(settings.path)); kept != SaveFileS().droppedSeals.end())
                doc.seal = kept->second;
        // The salt stays with the file; a file first written (or written before unencrypted, or
        // read in an older version with other rounds) gets a new one.
        if (!doc.seal || doc.seal->iterations != SaveFileS().iterations) doc.seal = crypto::NewParams(SaveFileS().iterations);
        text = crypto::Seal(text, settings.password, KindOf(settings.path), *doc.seal);
    } else {
        doc.seal.reset();
    }
    fs::path full = SaveFile::FullPath(settings.path);
    CheckWritable(full);
    WriteFileAtomically(full, text);
}

// Temporary files of WriteFileAtomically have the target's name + ".tmp-" + six characters
// from mkstemp. A write killed before its rename leaves one behind; nothing else is touched.
void RemoveStrayTemporaries(const fs::path& dir) {
    // "run.json.tmp-a1B2c3" matches; "run.json.tmp-old" has three characters after the dash and
    // stays.
    static const std::regex pattern(R"(.+\.tmp-[A-Za-z0-9]{6})");
    std::error_code ec;
    int removed = 0;
    for (fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        // is_regular_file follows links, so links need a test of their own.
        if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
        if (!std::regex_match(it->path().filename().string(), pattern)) continue;
        if (fs::remove(it->path(), ec)) ++removed;
    }
    if (removed > 0)
        Log::Warning("removed " + std::to_string(removed) + " temporary save file(s) left by an interrupted write in " +
                     dir.string());
}

// A rename survives a power cut once its folder is flushed. Failure is ignored, as the new file is
// already in place.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

// Writes a temporary file beside the target, flushes it and renames it over the target, so a
// reader finds the old bytes or the new ones, not a mix. A failed write, flush, close or rename
// removes the temporary file and leaves the target as it was.
void WriteFileAtomically(const fs::path& target, const std::string& bytes) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) ThrowNotRegular(target);
    std::error_code ec;
    fs::path folder = target.parent_path();
    // An error here is not looked at: without the folder, mkstemp fails and reports it.
    if (!folder.empty()) fs::create_directories(folder, ec);
    // In the same folder, because a rename works only within one file system.
    std::string tmpl = target.string() + ".tmp-XXXXXX";
    // Replaces the six X in `tmpl`, which holds the real name from here on.
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0)
        throw SaveFileError("cannot create a temporary file for " + target.string() + ": " + std::strerror(errno));
    auto fail = [&](const char* what) {
        // Read first, since close and unlink may change errno.
        std::string reason = std::strerror(errno);
        ::close(fd);
        ::unlink(tmpl.c_str());
        throw SaveFileError(std::string(what) + " " + target.string() + ": " + reason);
    };
    size_t done = 0;
    // write may take part of the data: if it takes 4 of 10 bytes, the next round starts at 4 with
    // 6 left.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("cannot write");
        }
        done += static_cast<size_t>(n);
    }
    // Flushed before the rename, or a crash could leave the target's name on a file with missing
    // contents.
    if (::fsync(fd) != 0) fail("cannot flush");
    // The descriptor must not be closed a second time, so `fail` is not used here.
    if (::close(fd) != 0) {
        ::unlink(tmpl.c_str());
        throw SaveFileError("cannot close the temporary file of " + target.string());
    }
    // At this point the temporary file is complete and the target still has its old contents.
    if (SaveFileS().beforeRename) SaveFileS().beforeRename(tmpl);
    if (::rename(tmpl.c_str(), target.c_str()) != 0) {
        std::string reason = std::strerror(errno);
        ::unlink(tmpl.c_str());
        throw SaveFileError("cannot replace " + target.string() + ": " + reason);
    }
    SyncFolder(folder);
}

// Uses its own stack instead of recursion, so deep nesting costs no call stack. {"a":[1,3e9]}
// gives true, as 3e9 is above 2147483647; the 1 is stored as an integer and is passed over.
bool savefile_detail::NestedFloatOutOfIntRange(const json& j) {
    std::vector<const json*> todo{&j};
    while (!todo.empty()) {
        const json* v = todo.back();
        todo.pop_back();
        if (v->is_structured()) {
            for (const auto& e : *v) todo.push_back(&e);
        } else if (v->is_number_float()) {
            double d = v->get<double>();
            if (!std::isfinite(d) || d < double(std::numeric_limits<int>::min()) ||
                d > double(std::numeric_limits<int>::max()))
                return true;
        }
    }
    return false;
}

void SaveFile::SetSaveDir(const fs::path& dir) {
    auto& s = SaveFileS();
    // Setting the same folder again keeps the cached copies and their unsaved changes.
    if (s.dirSet && s.dir == dir) return;
    s.dir = dir;
    s.dirSet = true;
    // The cache keys are relative to the folder, so old entries would pass for files of the new
    // one.
    s.cache.clear();
    s.standIns.clear();
    s.droppedSeals.clear();
    s.lastReads.clear();
    RemoveStrayTemporaries(dir);
}

const fs::path& SaveFile::SaveDir() {
    auto& s = SaveFileS();
    if (!s.dirSet) {
        s.dir = DefaultSaveDir();
        s.dirSet = true;
        RemoveStrayTemporaries(s.dir);
    }
    return s.dir;
}

fs::path SaveFile::DefaultSaveDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // XDG_DATA_HOME=/data gives /data/cardgrid. A relative value is passed over, and HOME=/home/me
    // then gives /home/me/.local/share/cardgrid. The working folder is the last resort.
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "cardgrid";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "cardgrid";
    return fs::current_path() / "cardgrid-data";
}

fs::path SaveFile::FullPath(const std::string& path) {
    fs::path p(path);
    bool escapes = p.empty() || p.is_absolute() || p.has_root_name();
    // A ".." is refused anywhere, even in "a/../b", which would stay inside. Links are left to
    // Inspect.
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
    // The cache is not filled from disk here: without a cached copy the default is returned even
    // if the file has the key.
    if (settings.location == SaveLocation::Cache) {
        auto& cache = SaveFileS().cache;
        auto it = cache.find(CacheKey(settings.path));
        if (it == cache.end()) return defaultValue;
        auto v = it->second.doc.data.find(key);
        return v == it->second.doc.data.end() ? defaultValue : *v;
    }
    // A missing file gives the default, a damaged one throws. The value is copied out before
    // another read can replace the document.
    const Document* doc = ReadDocumentOnce(settings);
    if (!doc) return defaultValue;
    auto v = doc->data.find(key);
    return v == doc->data.end() ? defaultValue : *v;
}

void SaveFile::SaveValue(const std::string& key, const json& value, const SaveSettings& settings) {
    if (settings.location == SaveLocation::Cache) {
        // Starts an empty copy when there is none. Storing that copy replaces the whole file, so
        // CacheFile has to come first if the file's other keys are to stay.
        SaveFileS().cache[CacheKey(settings.path)].doc.data[key] = value;
        return;
    }
    // Reading first keeps the other keys and the salt; a damaged file throws here, before anything
    // is written.
    Document doc = ReadDocument(settings).value_or(Document{});
    doc.data[key] = value;
    WriteDocument(settings, doc);
}

bool SaveFile::KeyExists(const std::string& key, const SaveSettings& settings) {
    if (settings.location == SaveLocation::Cache) {
        auto& cache = SaveFileS().cache;
        auto it = cache.find(CacheKey(settings.path));
        return it != cache.end() && it->second.doc.data.contains(key);
    }
    const Document* doc = ReadDocumentOnce(settings);
    return doc && doc->data.contains(key);
}

void SaveFile::DeleteKey(const std::string& key, const SaveSettings& settings) {
    if (settings.location == SaveLocation::Cache) {
        auto& cache = SaveFileS().cache;
        if (auto it = cache.find(CacheKey(settings.path)); it != cache.end()) it->second.doc.data.erase(key);
        return;
    }
    auto doc = ReadDocument(settings);
    if (!doc || doc->data.erase(key) == 0) return;
    WriteDocument(settings, *doc);
}

bool SaveFile::FileExists(const std::string& path) {
    try {
        return Inspect(FullPath(path)) == Entry::Regular;
    } catch (const SaveFileError&) { return false; }
}

void SaveFile::CopyFile(const std::string& from, const std::string& to) {
    // The bytes are copied as they are, sealed or not; a missing source does nothing.
    auto bytes = ReadBytes(FullPath(from));
    if (!bytes) return;
    fs::path dst = FullPath(to);
    CheckWritable(dst);
    WriteFileAtomically(dst, *bytes);
}

void SaveFile::MoveFile(const std::string& from, const std::string& to) {
    fs::path src = FullPath(from), dst = FullPath(to);
    Entry from_ = Inspect(src);
    if (from_ == Entry::Missing) return;
    if (from_ == Entry::Other) ThrowNotRegular(src);
    CheckWritable(dst);
    std::error_code ec;
    if (!dst.parent_path().empty()) fs::create_directories(dst.parent_path(), ec);
    if (::rename(src.c_str(), dst.c_str()) != 0)
        throw SaveFileError("cannot move " + from + " to " + to + ": " + std::strerror(errno));
    SyncFolder(src.parent_path());
    // A move between folders changes both, so both are flushed.
    if (dst.parent_path() != src.parent_path()) SyncFolder(dst.parent_path());
}

void SaveFile::DeleteFile(const std::string& path) {
    fs::path full = FullPath(path);
    switch (Inspect(full)) {
    case Entry::Missing: return;
    case Entry::Other: ThrowNotRegular(full);
    case Entry::Regular: break;
    }
    // A file that vanished since the check counts as deleted.
    if (::unlink(full.c_str()) != 0 && errno != ENOENT)
        throw SaveFileError("cannot delete " + path + ": " + std::strerror(errno));
}

void SaveFile::DeleteFile(const SaveSettings& settings) {
    // Drops the copy in memory with its unsaved changes; the file on disk stays.
    if (settings.location == SaveLocation::Cache) {
        auto& cache = SaveFileS().cache;
        const std::string key = CacheKey(settings.path);
        if (auto it = cache.find(key); it != cache.end()) {
            if (it->second.doc.seal) SaveFileS().droppedSeals[key] = *it->second.doc.seal;
            cache.erase(it);
        }
    } else
        DeleteFile(settings.path);
}

void SaveFile::CacheFile(const SaveSettings& settings) {
    // A missing file gives an empty cached copy. An earlier copy is replaced and its unsaved
    // changes are lost.
    Document doc = ReadDocument(settings).value_or(Document{});
    SaveFileS().cache[CacheKey(settings.path)].doc = std::move(doc);
}

bool SaveFile::IsCached(const std::string& path) { return SaveFileS().cache.count(CacheKey(path)) > 0; }

void SaveFile::StoreCachedFile(const SaveSettings& settings) {
    auto& cache = SaveFileS().cache;
    auto it = cache.find(CacheKey(settings.path));
    if (it == cache.end()) throw SaveFileError(settings.path + " has no cached copy to store");
    // The copy stays cached and keeps the seal it was written with.
    WriteDocument(settings, it->second.doc);
}

void SaveFile::SaveRaw(const std::string& text, const std::string& path) {
    fs::path full = FullPath(path);
    CheckWritable(full);
    WriteFileAtomically(full, text);
}

std::optional<std::string> SaveFile::LoadRaw(const std::string& path) {
    // Missing and unreadable both give nothing; an unreadable file or refused path is also logged.
    try {
        return ReadBytes(FullPath(path));
    } catch (const SaveFileError& e) {
        Log::Warning(e.what());
        return std::nullopt;
    }
}

void SaveFile::SetStandIn(const std::string& path, const std::string& standIn) {
    if (standIn.empty())
        SaveFileS().standIns.erase(CacheKey(path));
    else
        SaveFileS().standIns[CacheKey(path)] = standIn;
}

// Unsaved cached changes are lost. The save folder, rounds and rename hook stay as set.
void SaveFile::ClearCache() {
    SaveFileS().cache.clear();
    SaveFileS().droppedSeals.clear();
    SaveFileS().standIns.clear();
    SaveFileS().lastReads.clear();
    crypto::ForgetKeys();
}

void SaveFile::SetKdfIterations(uint32_t iterations) {
    // A refused value leaves the old one in force. After a change, remembered documents no longer
    // match, and the next encrypted write gets a new salt.
    if (iterations == 0 || iterations > crypto::kMaxIterations) {
        Log::Error("key derivation rounds out of range: " + std::to_string(iterations));
        return;
    }
    SaveFileS().iterations = iterations;
}

uint32_t SaveFile::KdfIterations() { return SaveFileS().iterations; }

void SaveFile::SetBeforeRenameHook(std::function<void(const fs::path&)> hook) { SaveFileS().beforeRename = std::move(hook); }

}  // namespace eng

/*
 * Finds files under a root folder, reads them as text or JSON, and builds typed assets cached by
 * type and path. A request passes the path check, then the search through extensions, then reading
 * and parsing, and last the loader for its type, which has to be registered before the first load.
 * A missing file gives an empty result without a log line, while a refused path, malformed JSON or
 * a loader's exception also logs an error. Root, loaders and cache live in one static state.
 */
#include "engine/core/Resources.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Fields.h"
#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace eng {
namespace {
using Erased = std::function<std::shared_ptr<void>(const nlohmann::json&)>;
struct ResState {
    fs::path root = "assets";
    fs::path canonicalRoot;
    std::map<std::type_index, Erased> loaders;
    // The type is part of the key, so one file loaded as two types gives two separate objects.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
};
ResState& R() {
    static ResState s;
    return s;
}

const fs::path& CanonicalRoot() {
    auto& s = R();
    // Worked out on first use and kept; an empty path means not known yet, which is why SetRoot
    // clears it.
    if (s.canonicalRoot.empty()) {
        std::error_code ec;
        s.canonicalRoot = fs::weakly_canonical(fs::absolute(s.root, ec), ec);
    }
    return s.canonicalRoot;
}

// Compares element by element rather than as text, so "/data/assets2" is not taken to lie inside
// "/data/assets". Empty elements, as left by a trailing slash, are skipped.
bool Inside(const fs::path& root, const fs::path& p) {
    auto r = root.begin(), pe = p.begin();
    for (; r != root.end(); ++r, ++pe) {
        if (r->empty()) continue;
        if (pe == p.end() || *pe != *r) return false;
    }
    return true;
}

// Lexical check first (so a refused path never touches the disk), then the real location,
// which catches links that point out of the root.
bool Safe(const std::string& resourcePath, bool log) {
    auto refuse = [&](const char* why) {
        if (log) Log::Error("resource path refused (" + std::string(why) + "): \"" + resourcePath + "\"");
        return false;
    };
    if (resourcePath.empty()) return refuse("empty");
    fs::path p(resourcePath);
    // Leading slashes are tested by hand because is_absolute depends on the platform: on Windows
    // "/x" has no drive and does not count as absolute.
    if (p.is_absolute() || p.has_root_name() || resourcePath[0] == '/' || resourcePath[0] == '\\')
        return refuse("absolute");
    for (auto& part : p)
        if (part == "..") return refuse("leaves the assets root");
    // On POSIX a backslash is an ordinary name character, so "a\..\b" is a single element that the
    // loop above does not split.
    if (resourcePath.find('\\') != std::string::npos) return refuse("backslash");
    std::error_code ec;
    fs::path full = R().root / p;
    // A path that does not exist passes. Resolve relies on this: it checks "swords/long" first,
    // though perhaps only "swords/long.json" is on disk.
    if (fs::exists(full, ec)) {
        fs::path real = fs::weakly_canonical(fs::absolute(full, ec), ec);
        if (ec || !Inside(CanonicalRoot(), real)) return refuse("links out of the assets root");
    }
    return true;
}

std::optional<std::string> ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

void Resources::SetRoot(const fs::path& root) {
    auto& s = R();
    s.root = root;
    s.canonicalRoot.clear();
    // Cached assets were read under the old root, and their keys do not name it.
    s.cache.clear();
}

const fs::path& Resources::Root() { return R().root; }

bool Resources::IsSafePath(const std::string& resourcePath) { return Safe(resourcePath, false); }

std::optional<fs::path> Resources::Resolve(const std::string& resourcePath,
                                           const std::vector<std::string>& extensions) {
    if (!Safe(resourcePath, true)) return std::nullopt;
    std::error_code ec;
    for (auto& ext : extensions) {
        fs::path full = R().root / (resourcePath + ext);
        if (fs::is_regular_file(full, ec)) {
            // The first check saw the path without its extension; the file found may itself be a
            // link. A refusal here ends the search instead of trying the next extension.
            if (!ext.empty() && !Safe(resourcePath + ext, true)) return std::nullopt;
            return full;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& resourcePath) {
    auto p = Resolve(resourcePath, {"", ".txt", ".json", ".md"});
    if (!p) return std::nullopt;
    return ReadFile(*p);
}

std::optional<nlohmann::json> Resources::LoadJson(const std::string& resourcePath) {
    std::string rp = resourcePath;
    // The name with ".json" added wins over the path as given. For "a.json" this tries
    // "a.json.json" first, then "a.json".
    auto p = Resolve(rp, {".json", ""});
    if (!p) return std::nullopt;
    auto text = ReadFile(*p);
    if (!text) {
        Log::Error("can not read resource file " + p->string());
        return std::nullopt;
    }
    // Checked on the raw text, so a file nested too deep is refused before a tree is built from
    // it.
    if (JsonNestsTooDeep(*text)) {
        Log::Error("JSON in " + p->string() + " nests deeper than " + std::to_string(kMaxJsonDepth) +
                   " levels; the file is not read");
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        // Translate the byte offset into a line and column for the log.
        size_t line = 1, col = 1;
        for (size_t i = 0; i + 1 < e.byte && i < text->size(); ++i) {
            if ((*text)[i] == '\n') {
                ++line;
                col = 1;
            } else {
                ++col;
            }
        }
        Log::Error("malformed JSON in " + p->string() + " at line " + std::to_string(line) + ", column " +
                   std::to_string(col) + ": " + e.what());
        return std::nullopt;
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double, and the library's other refusals.
        Log::Error("unreadable JSON in " + p->string() + ": " + e.what());
        return std::nullopt;
    }
}

std::vector<std::string> Resources::ListFolder(const std::string& folder, const std::string& extension) {
    std::vector<std::string> names;
    std::string f = folder;
    while (!f.empty() && f.back() == '/') f.pop_back();
    // An empty folder means the root itself, which Safe would refuse as an empty path.
    if (!f.empty() && !Safe(f, true)) return names;
    fs::path dir = f.empty() ? R().root : R().root / f;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return names;
    for (auto& entry : fs::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        auto fname = entry.path().filename().string();
        if (!extension.empty()) {
            // With <= a file named just ".json" is skipped too, as its name would come out empty.
            if (fname.size() <= extension.size() ||
                fname.compare(fname.size() - extension.size(), extension.size(), extension) != 0)
                continue;
            fname = fname.substr(0, fname.size() - extension.size());
        }
        std::string rel = f.empty() ? entry.path().filename().string() : f + "/" + entry.path().filename().string();
        if (!Safe(rel, true)) continue;
        names.push_back(fname);
    }
    // Directory iteration has no fixed order; sorting gives callers the same one each time.
    std::sort(names.begin(), names.end());
    return names;
}

void Resources::RegisterErased(std::type_index type, ErasedLoader loader) { R().loaders[type] = std::move(loader); }

bool Resources::HasLoaderErased(std::type_index type) { return R().loaders.count(type) > 0; }

std::shared_ptr<void> Resources::LoadErased(std::type_index type, const std::string& resourcePath) {
    auto& s = R();
    auto key = std::make_pair(type, resourcePath);
    // The key is the path as written, so "a" and "a.json" are cached apart even when they reach
    // the same file.
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    auto lit = s.loaders.find(type);
    if (lit == s.loaders.end()) {
        Log::Error("no loader registered for the asset type of \"" + resourcePath + "\"");
        return nullptr;
    }
    auto json = LoadJson(resourcePath);
    if (!json) return nullptr;
    std::shared_ptr<void> obj;
    try {
        FieldScope scope(resourcePath);
        obj = lit->second(*json);
    } catch (const std::exception& e) {
        Log::Error("can not read asset \"" + resourcePath + "\": " + e.what());
        return nullptr;
    }
    // Reached only after the loader returned. A failed load is not remembered, so the next call
    // reads the file again.
    s.cache[key] = obj;
    return obj;
}

std::vector<std::pair<std::string, std::shared_ptr<void>>> Resources::LoadAllErased(std::type_index type,
                                                                                    const std::string& folder) {
    std::vector<std::pair<std::string, std::shared_ptr<void>>> out;
    std::string f = folder;
    while (!f.empty() && f.back() == '/') f.pop_back();
    for (auto& name : ListFolder(f, ".json")) {
        // The path is rebuilt without ".json" and without trailing slashes, so it shares its cache
        // entry with a Load of "folder/name". Assets that fail to load are left out of the result.
        auto obj = LoadErased(type, f.empty() ? name : f + "/" + name);
        if (obj) out.emplace_back(name, obj);
    }
    return out;
}

// Assets still held elsewhere live on through their shared pointers, but the next Load builds a
// new object.
void Resources::ClearCache() { R().cache.clear(); }

}  // namespace eng

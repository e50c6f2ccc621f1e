#pragma once
// Key-value save files in the save folder. A file is a JSON object of keys to values, stored
// as plain JSON or sealed with AES-256-GCM under a password. Typed values go through
// SaveFileTyped.h; this header keeps to the untyped calls so it stays light.
//
// A load gives the default when the file or the key is missing and throws SaveFileError when
// the file cannot be read, decrypted or parsed. Files can be held in an in-memory cache that
// reaches storage only on StoreCachedFile. Every write replaces the file atomically.
//
// Links inside the save folder are never followed. An encrypted file names its kind (its file
// name) in its authenticated data, so a file copied over another of the same password fails to
// open. Opening a save folder removes the temporary files that interrupted writes left in it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>

namespace eng {

class SaveFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// Something other than a regular file (a folder, a link, a device) stands where a save file
// belongs. The service never reads through it, writes over it or deletes it.
class SaveFileNotRegular : public SaveFileError {
public:
    using SaveFileError::SaveFileError;
};

enum class SaveEncryption { None, Aes };
// File: the file in storage. Cache: the in-memory copy of that file.
enum class SaveLocation { File, Cache };

struct SaveSettings {
    std::string path;  // relative to the save folder; may name a sub-folder ("History/idx_pf0.rec")
    SaveEncryption encryption = SaveEncryption::None;
    std::string password;
    SaveLocation location = SaveLocation::File;

    SaveSettings() = default;
    explicit SaveSettings(std::string p) : path(std::move(p)) {}
    static SaveSettings Encrypted(std::string p, std::string pw, SaveLocation loc = SaveLocation::File) {
        SaveSettings s(std::move(p));
        s.encryption = SaveEncryption::Aes;
        s.password = std::move(pw);
        s.location = loc;
        return s;
    }
    SaveSettings WithLocation(SaveLocation loc) const {
        SaveSettings s = *this;
        s.location = loc;
        return s;
    }
};

class SaveFile {
public:
    // The folder every relative save path is under. Until set it is DefaultSaveDir().
    static void SetSaveDir(const std::filesystem::path& dir);
    static const std::filesystem::path& SaveDir();
    // $XDG_DATA_HOME/cardgrid, else ~/.local/share/cardgrid.
    static std::filesystem::path DefaultSaveDir();
    // Throws SaveFileError for paths that leave the folder (absolute, "..").
    static std::filesystem::path FullPath(const std::string& path);

    // The build's save passwords: 1 for settings, profiles and interrupted runs, 2 for history.
    static std::string BuildPassword(int which);

    // Typed calls for anything nlohmann-json converts (numbers, bool, text, enumerations as
    // their integer value, vectors, sets, maps, records with to_json/from_json). Defined in
    // SaveFileTyped.h, which the saving .cpp files include.
    template <class T>
    static T Load(const std::string& key, const T& defaultValue, const SaveSettings& settings);
    template <class T>
    static void Save(const std::string& key, const T& value, const SaveSettings& settings);

    // Untyped access under the typed calls; a stored null reads as the default.
    static nlohmann::json LoadValue(const std::string& key, const nlohmann::json& defaultValue,
                                    const SaveSettings& settings);
    static void SaveValue(const std::string& key, const nlohmann::json& value, const SaveSettings& settings);
    static bool KeyExists(const std::string& key, const SaveSettings& settings);
    static void DeleteKey(const std::string& key, const SaveSettings& settings);

    // True when a regular file is present in storage.
    static bool FileExists(const std::string& path);
    // `to` becomes a copy of `from`; nothing when `from` is missing.
    static void CopyFile(const std::string& from, const std::string& to);
    // `from` is renamed to `to`, replacing it; nothing when `from` is missing. Cached copies stay.
    static void MoveFile(const std::string& from, const std::string& to);
    // Removes the file, or only its cached copy for location Cache; a missing file is no error.
    static void DeleteFile(const std::string& path);
    static void DeleteFile(const SaveSettings& settings);

    // Reads the file into the cache (an empty copy when the file is missing); throws when it
    // cannot be read, decrypted or parsed.
    static void CacheFile(const SaveSettings& settings);
    static bool IsCached(const std::string& path);
    // Writes the cached copy to storage; throws when there is none or the write fails.
    static void StoreCachedFile(const SaveSettings& settings);

    // Plain text files.
    static void SaveRaw(const std::string& text, const std::string& path);
    static std::optional<std::string> LoadRaw(const std::string& path);

    // While something other than a regular file stands at `path`, reads of `path` come from
    // `standIn` (its backup); writes still fail. An empty `standIn` ends it.
    static void SetStandIn(const std::string& path, const std::string& standIn);

    // Drops the cache, the stand-ins and the remembered keys (Engine::Reset calls it).
    static void ClearCache();

    // Key derivation rounds of the current file version (crypto::kVersion1Iterations in the
    // build); files naming another count do not open. A test seam: tests lower it for speed.
    static void SetKdfIterations(uint32_t iterations);
    static uint32_t KdfIterations();

    // Test seam: called after the temporary file is written and flushed, before the rename.
    // A hook that throws leaves the temporary file behind, as a crash at that point would.
    static void SetBeforeRenameHook(std::function<void(const std::filesystem::path& tmp)> hook);
};

// Writes `bytes` to `target` through a temporary file in the same folder, fsync and rename,
// creating the folder when needed. Throws SaveFileError on failure (the old file stays whole).
void WriteFileAtomically(const std::filesystem::path& target, const std::string& bytes);

}  // namespace eng

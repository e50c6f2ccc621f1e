// The save-file decoder and the typed loads. The first byte picks how the rest reaches the
// decoder: as the file's raw bytes (header parsing, authentication), as plain JSON, or sealed
// with the right password and kind, so the JSON inside an authentic file is fuzzed too.
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/core/Fields.h"
#include "engine/services/Crypto.h"
#include "engine/services/SaveFileTyped.h"

namespace {

using eng::SaveFile;
using eng::SaveSettings;

struct Record {
    std::string Key = "none";
    int Level = 1;
    float Rate = 0.5f;
    std::vector<std::string> Tags;
};
CG_RECORD_READ(Record, Key, Level, Rate, Tags)

template <class T>
void Try(const std::string& key, const SaveSettings& s) {
    try {
        (void)SaveFile::Load<T>(key, T{}, s);
    } catch (const eng::SaveFileError&) {
        // A damaged file is an expected outcome; anything else escapes and is a finding.
    }
}

void LoadEverything(const SaveSettings& s) {
    for (const char* key : {"AppLaunch", "Name", "List", "Map", "Record", "Set"}) {
        Try<int>(key, s);
        Try<float>(key, s);
        Try<bool>(key, s);
        Try<std::string>(key, s);
        Try<std::vector<int>>(key, s);
        Try<std::map<std::string, int>>(key, s);
        Try<std::map<int, std::string>>(key, s);
        Try<std::set<int>>(key, s);
        Try<Record>(key, s);
    }
    try {
        SaveFile::CacheFile(s.WithLocation(eng::SaveLocation::Cache));
        (void)SaveFile::KeyExists("AppLaunch", s.WithLocation(eng::SaveLocation::Cache));
        SaveFile::StoreCachedFile(s);
    } catch (const eng::SaveFileError&) {}
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        fuzz::SetUpOnce();
        SaveFile::SetSaveDir(fuzz::Scratch() / "save");
        SaveFile::SetKdfIterations(1000);
        return true;
    }();
    (void)ready;
    if (size == 0) return 0;
    const int mode = data[0] % 3;
    std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string password = SaveFile::BuildPassword(1);
    if (mode == 2) {
        static const eng::crypto::SealParams params = eng::crypto::NewParams(1000);
        bytes = eng::crypto::Seal(bytes, password, "APP.sav", params);
    }
    fuzz::WriteFile("save/APP.sav", bytes);
    SaveFile::DeleteFile(SaveSettings("APP.sav").WithLocation(eng::SaveLocation::Cache));
    LoadEverything(mode == 1 ? SaveSettings("APP.sav") : SaveSettings::Encrypted("APP.sav", password));
    return 0;
}

/*
 * Keeps one JSON object in memory and mirrors it to a file in the current save folder. Reads and
 * changes start in Data, which reads the file when nothing is loaded or the folder has changed; a
 * change is then followed by Write. Write saves whatever is in memory, so Data has to run before
 * it.
 */
#include "engine/services/Preferences.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"
#include "engine/services/SaveFileTyped.h"
#include "engine/services/ServiceState.h"

using nlohmann::json;

namespace eng {
namespace {

struct PreferencesState {
    bool loaded = false;
    std::filesystem::path loadedFrom;
    json data = json::object();
};

PreferencesState& PreferencesS() {
    return ServiceState<PreferencesState>([] { Preferences::Reload(); });
}

// The store of the current save folder, read on first use after a change of folder.
json& Data() {
    auto& s = PreferencesS();
    auto file = SaveFile::FullPath(Preferences::kFileName);
    if (s.loaded && s.loadedFrom == file) return s.data;
    // Set before reading, so an unreadable file is tried once, not on each call.
    s.loaded = true;
    s.loadedFrom = file;
    s.data = json::object();
    auto text = SaveFile::LoadRaw(Preferences::kFileName);
    if (!text) return s.data;
    // Too deep gives null and bad syntax gives a discarded value; neither is an object, so both
    // end as damaged.
    json j = JsonNestsTooDeep(*text) ? json() : json::parse(*text, nullptr, false);
    if (j.is_object())
        s.data = std::move(j);
    else
        Log::Error("preferences file " + file.string() + " is damaged; starting with empty preferences");
    return s.data;
}

void Write() {
    // A failed save is logged and not thrown on; the new value stays in memory for later reads.
    try {
        SaveFile::SaveRaw(PreferencesS().data.dump(1), Preferences::kFileName);
    } catch (const SaveFileError& e) { Log::Error(std::string("preferences not saved: ") + e.what()); }
}

template <class T>
T Get(const std::string& key, const T& def) {
    auto& d = Data();
    auto it = d.find(key);
    if (it == d.end()) return def;
    if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) return it->template get<std::string>();
    } else {
        // A stored value of another kind or out of range gives the default: the text "5" is no
        // int.
        if (it->is_number() && !savefile_detail::OutOfRange<T>(*it)) return it->template get<T>();
    }
    return def;
}

template <class T>
void Set(const std::string& key, const T& value) {
    Data()[key] = value;
    Write();
}

}  // namespace

std::string Preferences::GetString(const std::string& key, const std::string& def) { return Get(key, def); }
int Preferences::GetInt(const std::string& key, int def) { return Get(key, def); }
float Preferences::GetFloat(const std::string& key, float def) { return Get(key, def); }
void Preferences::SetString(const std::string& key, const std::string& value) { Set(key, value); }
void Preferences::SetInt(const std::string& key, int value) { Set(key, value); }
void Preferences::SetFloat(const std::string& key, float value) { Set(key, value); }
bool Preferences::HasKey(const std::string& key) { return Data().contains(key); }

void Preferences::DeleteKey(const std::string& key) {
    // An absent key costs no write.
    if (Data().erase(key) > 0) Write();
}

void Preferences::DeleteAll() {
    Data() = json::object();
    Write();
}

void Preferences::Reload() {
    PreferencesS().loaded = false;
    PreferencesS().data = json::object();
}

}  // namespace eng

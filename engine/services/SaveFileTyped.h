#pragma once
// The typed save-file calls. Include this in the .cpp files that save, not in headers.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/services/SaveFile.h"

namespace eng {

template <class T>
T SaveFile::Load(const std::string& key, const T& defaultValue, const SaveSettings& settings) {
    nlohmann::json j = LoadValue(key, nullptr, settings);
    if (j.is_null()) return defaultValue;
    try {
        return j.get<T>();
    } catch (const nlohmann::json::exception& e) {
        throw SaveFileError("save key \"" + key + "\" in " + settings.path + " has the wrong form: " + e.what());
    }
}

template <class T>
void SaveFile::Save(const std::string& key, const T& value, const SaveSettings& settings) {
    SaveValue(key, nlohmann::json(value), settings);
}

}  // namespace eng

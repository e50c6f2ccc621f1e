#pragma once
// The typed save-file calls. Include this in the .cpp files that save, not in headers.
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

#include "engine/core/FieldMisfit.h"
#include "engine/core/Log.h"
#include "engine/services/SaveFile.h"

namespace eng {

namespace savefile_detail {
// True when a float anywhere inside j lies outside the int range: converting it to any integer
// field of a list or map would be undefined. Records read through the field reader check their
// own fields.
bool NestedFloatOutOfIntRange(const nlohmann::json& j);
// Why a stored number can't be converted to T without overflow (a converted float out of
// range is undefined behaviour), or nullptr. Values that are not numbers are the converter's.
template <class T>
const char* OutOfRange(const nlohmann::json& j) {
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        if (!j.is_number()) return nullptr;
        if (std::is_integral_v<T> && j.is_number_float()) {
            double d = j.get<double>();
            return std::isfinite(d) && d >= double(std::numeric_limits<T>::min()) &&
                           d <= double(std::numeric_limits<T>::max())
                       ? nullptr
                       : "out of range";
        }
        return fields::Misfit<T>(j);
    } else {
        return NestedFloatOutOfIntRange(j) ? "holds a number out of range" : nullptr;
    }
}
}  // namespace savefile_detail

template <class T>
T SaveFile::Load(const std::string& key, const T& defaultValue, const SaveSettings& settings) {
    nlohmann::json j = LoadValue(key, nullptr, settings);
    if (j.is_null()) return defaultValue;
    if (const char* why = savefile_detail::OutOfRange<T>(j)) {
        Log::Warning("save key \"" + key + "\" in " + settings.path + " " + why + "; its default is kept");
        return defaultValue;
    }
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

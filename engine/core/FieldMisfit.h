#pragma once
// Whether one JSON value fits a field of a number, enumeration, string or bool type, by the field
// reader's rules (engine/core/Fields.h), without the reader itself: the typed save-file calls ask
// the same question of a stored value.
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

namespace eng::fields {

// Why v can't be a V, or nullptr when it can.
template <class V>
const char* Misfit(const nlohmann::json& v) {
    if constexpr (std::is_same_v<V, bool>) {
        return v.is_boolean() ? nullptr : "expected true or false";
    } else if constexpr (std::is_same_v<V, std::string>) {
        return v.is_string() ? nullptr : "expected a string";
    } else if constexpr (std::is_enum_v<V>) {
        // An enumeration that declares `int CgEnumCount(V)` (found by argument lookup) holds the
        // numbers 0 to count - 1 only; configuration stores those numbers.
        if (const char* why = Misfit<std::underlying_type_t<V>>(v)) return why;
        if constexpr (requires(V e) { CgEnumCount(e); }) {
            const auto x = v.get<int64_t>();
            if (x < 0 || x >= int64_t(CgEnumCount(V{}))) return "not a value of the enumeration";
        }
        return nullptr;
    } else if constexpr (std::is_integral_v<V>) {
        if (v.is_number_unsigned())
            return v.get<uint64_t>() <= uint64_t(std::numeric_limits<V>::max()) ? nullptr : "out of range";
        if (!v.is_number_integer()) return "expected a whole number";
        auto x = v.get<int64_t>();
        if constexpr (std::is_unsigned_v<V>) {
            return x >= 0 && uint64_t(x) <= uint64_t(std::numeric_limits<V>::max()) ? nullptr : "out of range";
        } else {
            return x >= int64_t(std::numeric_limits<V>::min()) && x <= int64_t(std::numeric_limits<V>::max())
                       ? nullptr
                       : "out of range";
        }
    } else if constexpr (std::is_floating_point_v<V>) {
        if (!v.is_number()) return "expected a number";
        double d = v.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<V>::max())) return "out of range";
        return nullptr;
    } else {
        return nullptr;
    }
}

}  // namespace eng::fields

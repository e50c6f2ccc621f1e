#include "game/core/JsonRecords.h"

#include <cstdint>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace {
// True when j can be read as a record; logs otherwise. null reads as a record with defaults.
bool IsRecord(const nlohmann::json& j, const char* record) {
    if (j.is_object()) return true;
    if (!j.is_null()) eng::Log::Warning(std::string(record) + ": expected a JSON object, got " + j.type_name());
    return false;
}

template <class V>
bool Fits(const nlohmann::json& v) {
    if constexpr (std::is_same_v<V, std::string>) {
        return v.is_string();
    } else if constexpr (std::is_integral_v<V>) {
        // Out of range would wrap silently.
        if (v.is_number_unsigned()) return v.get<uint64_t>() <= uint64_t(std::numeric_limits<V>::max());
        if (!v.is_number_integer()) return false;
        auto x = v.get<int64_t>();
        return x >= int64_t(std::numeric_limits<V>::min()) && x <= int64_t(std::numeric_limits<V>::max());
    } else {
        return v.is_number();
    }
}

// Reads j[key] into out when present and of the right kind. A null stands for "no value" and
// keeps the default silently.
template <class V>
void Read(const nlohmann::json& j, const char* key, V& out, const char* record) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if constexpr (std::is_class_v<V> && !std::is_same_v<V, std::string>) {
        from_json(*it, out);
    } else if (Fits<V>(*it)) {
        out = it->template get<V>();
    } else {
        eng::Log::Warning(std::string(record) + "." + key + ": unexpected " + it->type_name() + ", default kept");
    }
}

template <class R, class V>
struct Field {
    const char* key;
    V R::*member;
};
template <class R, class V>
Field<R, V> F(const char* key, V R::*member) {
    return {key, member};
}

template <class R, class... V>
void ReadRecord(const nlohmann::json& j, const char* record, R& r, Field<R, V>... fields) {
    if (!IsRecord(j, record)) return;
    (Read(j, fields.key, r.*fields.member, record), ...);
}

// Param3Types and UniversalParam carry the same three fields.
template <class R>
void ReadTriple(const nlohmann::json& j, const char* record, R& p) {
    ReadRecord(j, record, p, F("StrParam", &R::StrParam), F("IntParam", &R::IntParam), F("FloatParam", &R::FloatParam));
}
}  // namespace

void from_json(const nlohmann::json& j, Param3Types& p) { ReadTriple(j, "Param3Types", p); }

void to_json(nlohmann::json& j, const Param3Types& p) {
    j = {{"StrParam", p.StrParam}, {"IntParam", p.IntParam}, {"FloatParam", p.FloatParam}};
}

void from_json(const nlohmann::json& j, KeyDescParam& p) {
    ReadRecord(j, "KeyDescParam", p, F("Key", &KeyDescParam::Key), F("Desc", &KeyDescParam::Desc));
}

void from_json(const nlohmann::json& j, UniversalParam& p) { ReadTriple(j, "UniversalParam", p); }

void from_json(const nlohmann::json& j, WeightThing& p) {
    using R = WeightThing;
    ReadRecord(j, "WeightThing", p, F("KeyStr", &R::KeyStr), F("IntVal", &R::IntVal), F("Weight", &R::Weight));
}

void from_json(const nlohmann::json& j, NameKeyThingWithWgtConf& p) {
    using R = NameKeyThingWithWgtConf;
    ReadRecord(j, "NameKeyThingWithWgtConf", p, F("LocalName", &R::LocalName), F("NameKey", &R::NameKey),
               F("Weight", &R::Weight));
}

void from_json(const nlohmann::json& j, CommClassWithStrParamsConf& p) {
    using R = CommClassWithStrParamsConf;
    ReadRecord(j, "CommClassWithStrParamsConf", p, F("ClassName", &R::ClassName), F("StrParams", &R::StrParams));
}

void from_json(const nlohmann::json& j, CommClassWith3TypesParamConf& p) {
    using R = CommClassWith3TypesParamConf;
    ReadRecord(j, "CommClassWith3TypesParamConf", p, F("ClassName", &R::ClassName), F("Param", &R::Param));
}

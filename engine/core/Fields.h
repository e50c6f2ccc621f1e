#pragma once
// The one field reader for configuration records, object templates and UI layouts.
//
// A record lists its fields once, with CG_RECORD(Type, field, ...) in a source file; that one
// declaration gives both from_json (reading) and to_json (writing). The policy is the same
// everywhere:
//   - a missing field, or a null, keeps the record's default, silently;
//   - a field of the wrong kind or out of range (2.5 or "3" for an int, 5000000000 for a 32-bit
//     field, a string for a bool) keeps its default, with one warning naming the asset, the
//     record and the field;
//   - the rest of the record, and of the asset, still loads.
// A list (or set) element of the wrong kind is dropped with a warning; the other elements stay.
// The asset named in warnings is the one a FieldScope on the stack names (the resource loader
// opens one per asset). Include this only from source files: it pulls in the full JSON library.
#include <concepts>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/FieldMisfit.h"
#include "engine/core/Math.h"

namespace eng {

// Names the asset being read for the warnings of every field read while it lives.
class FieldScope {
public:
    // A quiet scope reads an asset whose warnings were already said (a template built again
    // from the text read once): its warnings are not repeated.
    explicit FieldScope(std::string asset, bool quiet = false);
    ~FieldScope();
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;
    // The innermost asset name, or "" outside every scope.
    static const std::string& CurrentAsset();
    // Whether the innermost scope is quiet: a line about the asset was said at its first read.
    static bool Quiet();

private:
    std::string asset_;
    bool quiet_;
    const FieldScope* outer_;
};

// One warning line about the asset being read: "<asset>: <text>", or the text alone outside
// every scope; nothing in a quiet scope.
void WarnAboutAsset(const std::string& text);

namespace fields {

// One warning line: "<asset>: <record>.<field>: <what>, default kept".
void Warn(const char* record, const std::string& field, const std::string& what);

// A std::vector or a class derived from one (a list type with its own copy rules).
template <class T>
concept VectorLike = requires {
    typename T::value_type;
    typename T::allocator_type;
}
&&std::derived_from<T, std::vector<typename T::value_type, typename T::allocator_type>>;
template <class T>
struct IsSet : std::false_type {};
template <class T, class C, class A>
struct IsSet<std::set<T, C, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};
template <class T, class H, class E, class A>
struct IsStringMap<std::unordered_map<std::string, T, H, E, A>> : std::true_type {};

// Reads v into out by the policy above; false (and out unchanged) when v doesn't fit.
// `record` and `field` only name the place in warnings.
template <class V>
bool ReadValue(const nlohmann::json& v, V& out, const char* record, const std::string& field) {
    if constexpr (IsOptional<V>::value) {
        if (v.is_null()) return true;
        typename V::value_type inner{};
        if (!ReadValue(v, inner, record, field)) return false;
        out = std::move(inner);
        return true;
    } else if constexpr (IsSharedPtr<V>::value) {
        // A shared record: null is no record; anything else reads as the record it points to.
        if (v.is_null()) {
            out = nullptr;
            return true;
        }
        auto inner = std::make_shared<typename V::element_type>();
        if (!ReadValue(v, *inner, record, field)) return false;
        out = std::move(inner);
        return true;
    } else if constexpr (VectorLike<V>) {
        if (!v.is_array()) {
            Warn(record, field, std::string("expected a list, got ") + v.type_name());
            return false;
        }
        V list;
        list.reserve(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            typename V::value_type e{};
            if (ReadValue(v[i], e, record, field + "[" + std::to_string(i) + "]")) list.push_back(std::move(e));
        }
        out = std::move(list);
        return true;
    } else if constexpr (IsSet<V>::value) {
        if (!v.is_array()) {
            Warn(record, field, std::string("expected a list, got ") + v.type_name());
            return false;
        }
        V set;
        for (size_t i = 0; i < v.size(); ++i) {
            typename V::value_type e{};
            if (ReadValue(v[i], e, record, field + "[" + std::to_string(i) + "]")) set.insert(std::move(e));
        }
        out = std::move(set);
        return true;
    } else if constexpr (IsStringMap<V>::value) {
        if (!v.is_object()) {
            Warn(record, field, std::string("expected an object, got ") + v.type_name());
            return false;
        }
        V m;
        for (auto it = v.begin(); it != v.end(); ++it) {
            typename V::mapped_type e{};
            if (ReadValue(it.value(), e, record, field + "." + it.key())) m.emplace(it.key(), std::move(e));
        }
        out = std::move(m);
        return true;
    } else if constexpr (std::is_arithmetic_v<V> || std::is_enum_v<V> || std::is_same_v<V, std::string>) {
        if (const char* why = Misfit<V>(v)) {
            Warn(record, field,
                 std::string(why) + ", got " + (v.is_string() ? '"' + v.get<std::string>() + '"' : v.dump()));
            return false;
        }
        if constexpr (std::is_enum_v<V>)
            out = static_cast<V>(v.get<std::underlying_type_t<V>>());
        else
            out = v.get<V>();
        return true;
    } else if constexpr (std::is_same_v<V, Vec2> || std::is_same_v<V, Color>) {
        // [x, y] (a third number, a depth, is ignored); a colour [r, g, b] or [r, g, b, a], alpha 1
        // when left out.
        constexpr size_t least = std::is_same_v<V, Vec2> ? 2 : 3, most = std::is_same_v<V, Vec2> ? 3 : 4;
        bool fits = v.is_array() && v.size() >= least && v.size() <= most;
        for (size_t i = 0; fits && i < v.size(); ++i) fits = Misfit<float>(v[i]) == nullptr;
        if (!fits) {
            Warn(record, field,
                 std::string(std::is_same_v<V, Vec2> ? "expected [x, y]" : "expected [r, g, b] or [r, g, b, a]") +
                     ", got " + v.dump());
            return false;
        }
        if constexpr (std::is_same_v<V, Vec2>)
            out = {v[0].get<float>(), v[1].get<float>()};
        else
            out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() > 3 ? v[3].get<float>() : 1.0f};
        return true;
    } else if constexpr (std::is_same_v<V, nlohmann::json>) {
        out = v;
        return true;
    } else {
        // A nested record: its own from_json follows the same policy (CG_RECORD or a hand-written
        // reader built on Read). Anything else it throws is caught here. A value type kept as
        // text or a number (a date) says so with `static constexpr bool kReadsAnyJsonKind = true`
        // and checks its value itself.
        constexpr bool anyKind = requires { requires V::kReadsAnyJsonKind; };
        if (!anyKind && !v.is_object()) {
            Warn(record, field, std::string("expected an object, got ") + v.type_name());
            return false;
        }
        try {
            V r{};
            from_json(v, r);
            out = std::move(r);
            return true;
        } catch (const std::exception& e) {
            Warn(record, field, e.what());
            return false;
        }
    }
}

// True when j is an object to read fields from. null reads as a record of defaults; any other
// kind warns.
bool IsRecord(const nlohmann::json& j, const char* record);

}  // namespace fields

// Reads j[key] into field by the policy above. Returns true when the key was there and its value
// was taken. j that is not an object leaves field as it is.
template <class V>
bool ReadField(const nlohmann::json& j, const char* record, const char* key, V& field) {
    if (!j.is_object()) return false;
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return false;
    return fields::ReadValue(*it, field, record, key);
}

// ReadField for a number the rules can use only within [lo, hi] (a count the game loops over or
// allocates, a size, points, HP): a value outside it keeps the field's default with the same one
// warning as a value of the wrong kind.
template <class V>
bool ReadFieldIn(const nlohmann::json& j, const char* record, const char* key, V& field, V lo, V hi) {
    V v = field;
    if (!ReadField(j, record, key, v)) return false;
    if (v < lo || v > hi) {
        fields::Warn(record, key,
                     "outside " + std::to_string(lo) + " to " + std::to_string(hi) + ", got " + std::to_string(v));
        return false;
    }
    field = v;
    return true;
}
// The same check for a field a record reader has already read: `field` back to `def`, with the
// warning, when it lies outside [lo, hi]. True when it was within.
template <class V>
bool KeepFieldIn(const char* record, const char* key, V& field, V def, V lo, V hi) {
    if (field >= lo && field <= hi) return true;
    fields::Warn(record, key,
                 "outside " + std::to_string(lo) + " to " + std::to_string(hi) + ", got " + std::to_string(field));
    field = def;
    return false;
}

// The list j[key], read in place, for lists of sub-records that are walked rather than copied
// (a template's components and children). Missing or null gives an empty list; any other kind
// warns and gives an empty list.
const nlohmann::json& ListField(const nlohmann::json& j, const char* record, const char* key);

// Writes a value the way ReadField reads it back.
template <class V>
void WriteField(nlohmann::json& j, const char* key, const V& field) {
    if constexpr (fields::IsOptional<V>::value) {
        if (field) WriteField(j, key, *field);
    } else if constexpr (std::is_same_v<V, Vec2>) {
        j[key] = {field.x, field.y};
    } else if constexpr (std::is_same_v<V, Color>) {
        j[key] = {field.r, field.g, field.b, field.a};
    } else if constexpr (std::is_enum_v<V>) {
        j[key] = static_cast<std::underlying_type_t<V>>(field);
    } else {
        j[key] = field;
    }
}

}  // namespace eng

// One declaration of a record's fields, reading and writing: member names are the JSON keys.
// Put it in the source file of the record, in the record's namespace; declare
//   void from_json(const nlohmann::json&, Type&); void to_json(nlohmann::json&, const Type&);
// in a header (nlohmann/json_fwd.hpp) where other files read or write the record.
#define CG_RECORD_READ_FIELD(field) ::eng::ReadField(j, cg_record_name, #field, c.field);
#define CG_RECORD_WRITE_FIELD(field) ::eng::WriteField(j, #field, c.field);
#define CG_RECORD(Type, ...)                                                          \
    void from_json(const nlohmann::json& j, Type& c) {                                \
        static constexpr const char* cg_record_name = #Type;                          \
        if (!::eng::fields::IsRecord(j, cg_record_name)) return;                      \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(CG_RECORD_READ_FIELD, __VA_ARGS__))  \
    }                                                                                 \
    void to_json(nlohmann::json& j, const Type& c) {                                  \
        j = nlohmann::json::object();                                                 \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(CG_RECORD_WRITE_FIELD, __VA_ARGS__)) \
    }
// Reading only, for records the game never writes.
#define CG_RECORD_READ(Type, ...)                                                    \
    void from_json(const nlohmann::json& j, Type& c) {                               \
        static constexpr const char* cg_record_name = #Type;                         \
        if (!::eng::fields::IsRecord(j, cg_record_name)) return;                     \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(CG_RECORD_READ_FIELD, __VA_ARGS__)) \
    }

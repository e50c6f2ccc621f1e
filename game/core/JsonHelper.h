#pragma once
// Reading and writing JSON tables and configuration records. A table is the object
// {"Items": [row, ...]}; a row's members are its record's fields by name. Include this only
// from source files: it pulls in the full JSON library.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/JsonDepth.h"

class JsonHelper {
public:
    template <class T>
    struct Wrapper {
        std::vector<T> Items;
    };

    // The rows of a table; nothing when the text is not JSON or has no "Items" array.
    template <class T>
    static std::optional<std::vector<T>> FromJson(const std::string& json) {
        if (eng::JsonNestsTooDeep(json)) return std::nullopt;
        auto j = nlohmann::json::parse(json, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return std::nullopt;
        auto it = j.find("Items");
        if (it == j.end() || !it->is_array()) return std::nullopt;
        Wrapper<T> w;
        w.Items.reserve(it->size());
        try {
            for (auto& row : *it) {
                T t{};
                from_json(row, t);
                w.Items.push_back(std::move(t));
            }
        } catch (const nlohmann::json::exception&) {
            return std::nullopt;  // a row with a member of the wrong kind: the table is unreadable
        }
        return w.Items;
    }

    template <class T>
    static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
        nlohmann::json items = nlohmann::json::array();
        for (auto& t : array) {
            nlohmann::json row;
            to_json(row, t);
            items.push_back(std::move(row));
        }
        nlohmann::json wrapper = {{"Items", std::move(items)}};
        return prettyPrint ? wrapper.dump(4) : wrapper.dump();
    }

    // Sets field from the member of that name; a missing or null member (or a row that is not
    // an object) keeps the field's default. A member of the wrong kind throws, which the
    // resource loader reports as a broken asset.
    template <class V>
    static void Read(const nlohmann::json& j, const char* name, V& field) {
        if (!j.is_object()) return;
        auto it = j.find(name);
        if (it == j.end() || it->is_null()) return;
        it->get_to(field);
    }
    // An optional member: absent or null leaves nothing; otherwise a default value read over.
    template <class V>
    static void Read(const nlohmann::json& j, const char* name, std::optional<V>& field) {
        if (!j.is_object()) return;
        auto it = j.find(name);
        if (it == j.end() || it->is_null()) return;
        V v{};
        it->get_to(v);
        field = std::move(v);
    }
};

// from_json of a record from the names of its fields, each read with JsonHelper::Read: a field
// missing from the file keeps the record's default.
#define CG_JSON_READ_FIELD(field) JsonHelper::Read(j, #field, c.field);
#define CG_FROM_JSON_FIELDS(Type, ...)                                             \
    void from_json(const nlohmann::json& j, Type& c) {                             \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(CG_JSON_READ_FIELD, __VA_ARGS__)) \
    }

// to_json of a record: every named field under its name.
#define CG_JSON_WRITE_FIELD(field) j[#field] = c.field;
#define CG_TO_JSON_FIELDS(Type, ...)                                                \
    void to_json(nlohmann::json& j, const Type& c) {                                \
        j = nlohmann::json::object();                                               \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(CG_JSON_WRITE_FIELD, __VA_ARGS__)) \
    }

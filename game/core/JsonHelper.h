#pragma once
// Reading and writing JSON tables. A table is the object {"Items": [row, ...]}; a row's members
// are its record's fields by name, read with the one field reader (engine/core/Fields.h), so a
// bad field keeps its default with a warning and a row that is not an object is dropped with
// one; the other rows load. Include this only from source files: it pulls in the full JSON
// library.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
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
        eng::fields::ReadValue(*it, w.Items, "Wrapper", "Items");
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
};

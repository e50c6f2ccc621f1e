#pragma once
// Base of configuration assets that carry their own key.
#include <nlohmann/json_fwd.hpp>
#include <string>

class KeyedConfSO {
public:
    virtual ~KeyedConfSO() = default;
    std::string Key;
};

void from_json(const nlohmann::json& j, KeyedConfSO& c);

#pragma once
// An extra tip row of an item or artifact: a keyword and its explanation, both text keys.
#include <nlohmann/json_fwd.hpp>
#include <string>

class KeyDescParam {
public:
    std::string Key;
    std::string Desc;
};

void from_json(const nlohmann::json& j, KeyDescParam& c);

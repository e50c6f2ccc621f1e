#pragma once
// An extra tooltip row of an item or artifact: a keyword and its explanation, both translation keys.
#include <string>

class KeyDescParam {
public:
    std::string Key;
    std::string Desc;

    bool operator==(const KeyDescParam&) const = default;
};

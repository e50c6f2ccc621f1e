#pragma once
// A free text, integer and float triple; in weighted lists IntParam is the weight.
#include <string>

struct UniversalParam {
    std::string StrParam;
    int IntParam = 0;
    float FloatParam = 0;

    bool operator==(const UniversalParam&) const = default;
};

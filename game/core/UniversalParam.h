#pragma once
// A free text, integer and float triple; in weighted lists IntParam is the weight.
#include <string>
#include <vector>

struct UniversalParam {
    std::string StrParam;
    int IntParam = 0;
    float FloatParam = 0;

    bool operator==(const UniversalParam&) const = default;

    // One entry drawn with the entries' IntParam as weights; the default for an empty list.
    static UniversalParam PickOneAsWeightList(const std::vector<UniversalParam>& list);
};

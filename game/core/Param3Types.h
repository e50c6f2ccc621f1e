#pragma once
// The three parameters a configuration row hands to a class made by name; what each one means
// is up to the receiving class.
#include <string>

class Param3Types {
public:
    std::string StrParam;
    int IntParam = 0;
    float FloatParam = 0;

    bool operator==(const Param3Types&) const = default;
};

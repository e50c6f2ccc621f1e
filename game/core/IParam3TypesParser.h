#pragma once
// A class made by name that reads its parameters from a configuration row's record.
#include "game/core/Param3Types.h"

class IParam3TypesParser {
public:
    virtual ~IParam3TypesParser() = default;
    virtual void ParseParams(const Param3Types& param) = 0;
};

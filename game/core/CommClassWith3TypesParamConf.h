#pragma once
// A handler named by class, with its three-typed parameter record.
#include <string>

#include "game/core/Param3Types.h"

class CommClassWith3TypesParamConf {
public:
    std::string ClassName;
    Param3Types Param;

    // Callers skip an invalid row without a message.
    bool IsValidConf() const { return !ClassName.empty(); }

    bool operator==(const CommClassWith3TypesParamConf&) const = default;
};

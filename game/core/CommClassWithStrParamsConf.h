#pragma once
// A handler named by class, with its parameter string (most classes read ';'-separated values).
#include <string>

class CommClassWithStrParamsConf {
public:
    std::string ClassName;
    std::string StrParams;

    // Callers skip an invalid row without a message.
    bool IsValidConf() const { return !ClassName.empty(); }
};

#pragma once
// A handler named by class with its ';'-separated parameter string.
#include <nlohmann/json_fwd.hpp>
#include <string>

class CommClassWithStrParamsConf {
public:
    std::string ClassName;
    std::string StrParams;

    bool IsValidConf() const { return !ClassName.empty(); }
};

void from_json(const nlohmann::json& j, CommClassWithStrParamsConf& c);

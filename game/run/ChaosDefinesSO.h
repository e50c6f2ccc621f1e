#pragma once
// The chaos options a run may carry ("chaos_" keys), each with two integer parameters.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>
#include "game/core/IWeight.h"

// Weighted by Weight.
class ChaosOption : public IWeight {
public:
    std::string Key;
    std::string Desc;
    int Weight = 1000;
    int IntVal1 = 0;
    int IntVal2 = 0;

    int GetWeight() const override { return Weight; }
    // Desc becomes the translation of Key.
    void RefreshDesc();
};

class ChaosDefinesSO {
public:
    std::vector<ChaosOption> ChaosOptionList;

    const ChaosOption* GetDefineByKey(const std::string& key) const;
    void RefreshAllChaosDescName();
};

void from_json(const nlohmann::json& j, ChaosOption& c);
void from_json(const nlohmann::json& j, ChaosDefinesSO& c);

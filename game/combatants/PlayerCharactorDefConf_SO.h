#pragma once
// The character definitions asset, in the asset's order.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "game/combatants/PlayerCharactorDefine.h"

class PlayerCharactorDefConf_SO {
public:
    std::vector<PlayerCharactorDefine> CharactorDefines;

    // The first definition with that key, or null.
    PlayerCharactorDefine* GetCharactorDefineByKey(const std::string& key);
    // A new list of the definitions of that class, in the asset's order; empty when none.
    std::vector<PlayerCharactorDefine*> GetAllOfTheCategory(const std::string& cKey);
    // Every NameDisp becomes the translation of its CharactorNameKey.
    void RefreshKeyDisp();
};

void from_json(const nlohmann::json& j, PlayerCharactorDefConf_SO& c);

#pragma once
// The difficulty scaling of an enemy template: its per-level overrides and the three percentages
// its set-up applies. STAND-IN for the run flow's reading of the difficulty settings, ladder
// items and chaos options: the percentages come from EnemyHooks::DifficultyPercent, 0 unwired.
#include <vector>

#include "engine/core/GameObject.h"
#include "game/combatants/EnemyHooks.h"

class Enemy;

class EnemyDifficultyConf : public eng::Component {
public:
    // One entry per first-generation difficulty level; below 0 keeps the setting's value.
    std::vector<int> OvHPAddPercentList;
    std::vector<int> OvDmgAddPercentList;

    int GetHPAddPercent() const { return Percent(EnemyHooks::EPercent::HP); }
    int GetAtkAddPercent() const { return Percent(EnemyHooks::EPercent::Atk); }
    int GetDefAddPercent() const { return Percent(EnemyHooks::EPercent::Def); }

private:
    int Percent(EnemyHooks::EPercent which) const;
};

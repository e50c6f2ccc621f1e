#pragma once
// The difficulty scaling of an enemy template: its per-level overrides and the HP, attack and
// defence percentages its set-up applies. A first-generation level of at least 1 in the profile
// rules; otherwise the run's ladder items by the enemy's fight kind and chapter, and for elites
// the chaos option "chaos_moreElite". A normal run gives 0 everywhere.
#include <vector>

#include "engine/core/GameObject.h"

class EnemyDifficultyConf : public eng::Component {
public:
    // One entry per first-generation difficulty level; below 0 keeps the setting's value.
    std::vector<int> OvHPAddPercentList;
    std::vector<int> OvDmgAddPercentList;

    int GetHPAddPercent() const;
    int GetAtkAddPercent() const;
    int GetDefAddPercent() const;
};

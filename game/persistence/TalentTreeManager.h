#pragma once
// The two questions the game asks about a talent of the current profile: is it upgraded, and
// what effect value its level gives. Without a current profile every talent is at level 0.
#include <string>

class TalentTreeManager {
public:
    TalentTreeManager() = delete;

    // Marks a talent that is not upgraded or not configured.
    static constexpr int kNoEffect = -999;

    static bool HaveThisTalentUpgraded(const std::string& key);
    // The EffectVal of the current level; levels past the list use its last entry.
    static int GetEffectValOfCurrLevel(const std::string& key);
};

#pragma once
// The difficulty ladder and its chaos options, as the character choice reads them. Until the
// ladder screen lands it opens nothing: CheckAndOpen returns false, so the run starts at once,
// and the level and chaos keys stay what was set on it.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

class UIDifficultyV2Ctrl : public eng::Component {
public:
    // Whether the ladder panel is showing; with the stand-in only a caller sets it.
    bool IsLadderActive = false;
    int CurrLevel = 0;
    std::vector<std::string> SelectedChaosKeys;

    bool IsActive() const { return IsLadderActive; }
    // True when the ladder opened for the chosen character; the run then starts from there.
    bool CheckAndOpen() { return false; }
    int GetCurrLevel() const { return CurrLevel; }
    std::vector<std::string> GetSelectedOptions() const { return SelectedChaosKeys; }
    void ResetOptions() { SelectedChaosKeys.clear(); }
};

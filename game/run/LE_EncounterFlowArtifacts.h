#pragma once
// The run effects that offer legend artifacts in the pick list, or take owned ones away: the
// fragment and boss offers, the offers after a card removal, the picked removals and the swap.
#include <string>

#include "game/logic_effects/LE_RunResources.h"

// Offers laAmt fragment-pool artifacts with the refresh area; one must be taken.
class LE_GetLA : public LE_RunResourceBase {
public:
    int laAmt = 1;
    void ParseParamsStr(const std::string& s) override { ReadInt(s, laAmt); }
    void RunEffect() override;
};

// Offers laAmt boss-pool artifacts; taking or giving up ends the encounter.
class LE_GetRandomBossLAEnct : public LE_RunResourceBase {
public:
    int laAmt = 1;
    void ParseParamsStr(const std::string& s) override { ReadInt(s, laAmt); }
    void RunEffect() override;
};

// Removal of a legend card, then the offer of the artifact laKey; cancelling the removal gives
// nothing and leaves the encounter open.
class LE_GetLAAfterRmvLgdCardEnct : public LogicEffect {
public:
    std::string laKey;
    void ParseParamsStr(const std::string& s) override { laKey = s; }
    void RunEffect() override;
};

// Removal of an upgraded card, then one fragment-pool artifact with the refresh area.
class LE_GetLAAfterRmvUpCardEnct : public LogicEffect {
public:
    void RunEffect() override;
};

// Offers pickAmt owned artifacts; the chosen one is removed. The encounter stays open.
class LE_RandomPickToRmvLA : public LE_RunResourceBase {
public:
    int pickAmt = 3;
    void ParseParamsStr(const std::string& s) override { ReadInt(s, pickAmt); }
    void RunEffect() override;
};

// "pickAmt;newLAKey": removes one of pickAmt owned artifacts, then offers newLAKey, whose taking
// ends the encounter. Both items are required.
class LE_RandomPickToRmvLAAndGetNew : public LE_RunResourceBase {
public:
    int pickAmt = 3;
    std::string newLAKey;
    void ParseParamsStr(const std::string& s) override;
    void RunEffect() override;
};

// Removes the owned artifact laKey.
class LE_RmvLA : public LogicEffect {
public:
    std::string laKey;
    void ParseParamsStr(const std::string& s) override { laKey = s; }
    void RunEffect() override;
};

namespace LE_EncounterFlowArtifacts {
void Register();
}

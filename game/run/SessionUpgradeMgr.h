#pragma once
// The run upgrades ("SessUpgradeDefConf"): each level turns into one change of the run state.
// Levels are the run's: 0 at a new run, kept in GameSessionData::SessUpgradeLevels.
#include "game/persistence/UpgradeMgr.h"

class SessionUpgradeMgr : public UpgradeMgr {
public:
    // The records of "SessUpgradeDefConf", every level at 0.
    void LoadAllUpgradeItems() override;
    // One level of the upgrade of that key on the run, then "PlayerPropChanged"; any other key
    // changes nothing and raises nothing.
    void SaveUpgradeLevel(UpgradeItem item) override;
};

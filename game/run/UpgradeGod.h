#pragma once
// Two small helpers the run controller creates for the earlier card-action layer: the upgrade
// schedule and the shopkeeper (which holds nothing yet).
#include "game/core/Crdnt.h"

class UpgradeGod {
public:
    int LastShowAtStageSum = 0;
    int nextShowAtStageSum = 0;
    // Used as a range: the next show comes 6 to 8 stages after the last.
    Crdnt intervalRange{6, 8};
    bool forceUpgrade = false;

    // True once after SetThisStageMustShow; otherwise false, picking the next show sum once.
    bool ShouldShowUpgrade();
    void SetThisStageMustShow() { forceUpgrade = true; }
};

class Businessman {};

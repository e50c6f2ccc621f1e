#pragma once
// Markers and placement settings on templates: a walk through the cell asks for confirmation;
// a projectile kind; where a thing may be born during a fight; how the stage generator puts it.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/IWeight.h"
#include "game/map/OnFloorThing.h"

class NoneTrapDoubleCheckOFT : public eng::Component {};

class OFTProjectile : public OnFloorThing {};

class OFTBornConf : public eng::Component {
public:
    std::vector<std::string> WhitelistFloorNames;
    std::vector<std::string> BlacklistFloorNames;
};

class OFTPutConf : public eng::Component, public IWeight {
public:
    std::vector<std::string> BlacklistFloorNames;
    bool IsAvoidOutBorder = false;
    int GenWeight = 1000;
    int AmtSlot = 1;
    int MaxAmt = 999;
    int GetWeight() const override { return GenWeight; }
};

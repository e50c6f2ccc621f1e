#pragma once
// The trickster's edit permissions on a trap or object template, the sum of its upgrades and the
// command waiting for the editing card's tile effect. Trap damage and debuff getters add the
// upgrade sum (RuntimeParam1's IntParam) to their configured values.
#include <memory>
#include <optional>

#include "engine/core/GameObject.h"
#include "game/core/Param3Types.h"

class TricksterEditConf;
class OnFloorThing;

// One confirmed edit operation, carried out by the card's tile effect.
class I_TE_CMD {
public:
    virtual ~I_TE_CMD() = default;
    virtual void Execute(TricksterEditConf* tec, OnFloorThing* oft) = 0;
};

class TricksterEditConf : public eng::Component {
public:
    bool Relocatable = false;
    bool CanDestroy = true;
    bool CanUpgradeDamage = false;
    bool CanUpgradeDebuff = false;
    int UpgradeVal = 0;
    bool CanTrigger = false;
    bool CanTriggerDirectional = false;
    bool CanRepair = false;
    std::optional<Param3Types> RuntimeParam1;
    std::shared_ptr<I_TE_CMD> ToRunCMD;

    void CleanRuntimeParams() { RuntimeParam1.reset(); }
    // The upgrade sum, 0 without upgrades.
    int UpgradeSum() const { return RuntimeParam1 ? RuntimeParam1->IntParam : 0; }
};

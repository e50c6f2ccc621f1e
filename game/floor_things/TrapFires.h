#pragma once
// The fires. TrapFireAbout is the base every fire shares: placed, it melts snow and ice, lights
// black sand and burns away the older fires and plants on its cell. The fire sets a creature
// stepping in on fire and is used up; the blue fire is a one-round fire; the dark fire is a trap
// of its own kind that burns only the player and burns out after its round lifetime.
#include <optional>
#include <vector>

#include "game/floor_things/OFTTrap.h"

class TrapFireAbout : public OFTTrap {
public:
    void RefreshOnPlayStart() override;
};

class TrapFire : public TrapFireAbout {
public:
    int OnFireCD = 3;

    // OnFireCD plus the trickster's upgrade.
    int GetOnFireCD() const { return OnFireCD + TricksterUpgrade(); }
    int GetDispIntVal1() override { return GetOnFireCD(); }
    void RunTrapEffect(OnFloorThing* oft) override;
    void RefreshOnMyTurnStart() override;
    std::optional<std::vector<::Crdnt>> WarningAreaForPlayer() override { return std::vector<::Crdnt>{Crdnt}; }
};

class TrapBlueFire : public TrapFireAbout {
public:
    void RunTrapEffect(OnFloorThing* oft) override;
};

class TrapDarkFire : public OFTTrap {
public:
    int LifeTime = 2;
    int runtimeLifeTime = 2;

    void ResetLifeTime() { runtimeLifeTime = LifeTime; }
    void RefreshOnPlayStart() override;
    void RunTrapEffect(OnFloorThing* oft) override;
    void RefreshOnMyTurnStart() override;
};

#pragma once
// The fires. TrapFireAbout is the base every fire shares: placed, it melts snow and ice, lights
// black sand and burns away the older fires and plants on its cell. The fire sets a creature
// stepping in on fire and is used up; the blue fire is a one-round fire; the dark fire is a trap
// of its own kind that burns only the player and burns out after its round lifetime.
#include <optional>
#include <vector>

#include "game/floor_things/OFTTrap.h"

namespace eng {
class TextMesh;
}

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

// The small fire: burns the creature that steps in (its ExtraDmg as fire damage on top) and goes
// out; small fires planted on one cell merge their damage; it lives LifeTime environment steps.
class TrapSmallFire : public TrapFireAbout {
public:
    static constexpr const char* kTemplate = "Prefabs/OnMapThings/Comm/Traps/Trap_SmallFire";

    int ExtraDmg = 0;
    // The hover display of ExtraDmg: an object (the template's path to it) with a world text.
    eng::Ref<eng::GameObject> DmgDispGO;
    std::string DmgDispGOPath;
    eng::Ref<eng::TextMesh> TxtExtraDmgVal;
    bool IsFromPlayer = false;
    int LifeTime = 2;
    int runtimeLifeTime = 2;
    bool hasStartBlowCopy = false;
    EAxisDirection blowCopyDir = EAxisDirection::X_Positive;

    void Awake() override;
    void OnEnable() override;
    void RefreshOnPlayStart() override;
    void RefreshOnMyTurnStart() override;
    void OnHoverDo() override;
    void OnHoverLeaveDo() override;
    // With the wind artifact, an air projectile over the fire starts a wind copy.
    void Update() override;
    void RunTrapEffect(OnFloorThing* oft) override;
    int GetDispIntVal1() override { return ExtraDmg; }

    // The wind blows away from the player along a row or column: after a short wait, copies go
    // one and two cells on, stopped by water, a blocked cell or another small fire (which takes
    // this one in and lives a step longer); a creature's cell takes a copy and ends the line.
    void StartBlowCopy();
    void DoBlowCopy();

    void ResetLifeTime() { runtimeLifeTime = LifeTime; }
    // One step of the round lifetime outside the environment step.
    void CountdownLifeTime() { CountDownLifeTime(this, runtimeLifeTime); }
};

// The fire ghost: a friendly flame that burns every enemy within AttRange cells in each
// environment step; stepping on it does nothing.
class TrapFireGhost : public TrapFireAbout {
public:
    int AttRange = 2;
    int OnFireCD = 1;
    int Damage = 6;
    int LifeTime = 2;
    int runtimeLifeTime = 2;
    eng::Ref<HSV3ZoneCtrl> actionHLZoneCtrl;

    void DestroyMe() override;
    void RefreshOnPlayStart() override;
    void RefreshOnMyTurnStart() override;
    void OnHoverDo() override;
    void OnHoverLeaveDo() override;
    void RunTrapEffect(OnFloorThing*) override {}

    // The cells it burns: within AttRange, not its own cell nor the player's; none without a
    // living player.
    std::vector<::Crdnt> GetToRunHighlightZone();
    void ShowHighlightActionZone() { ShowCommonActionZoneOnHover(actionHLZoneCtrl, GetToRunHighlightZone()); }
    void DestroyHLActionZone() { DestroyActionZone(actionHLZoneCtrl); }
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

#pragma once
// The desert's sand traps. A moving sand is a one-cell conveyor that holds what stands on it; the
// big sand bug lays a whirl of them pointing at itself, drives them in each environment step and
// bites and throws out whatever reaches it. A sand hole holds and hurts what stays in it and
// spreads to its cross neighbours in its first three environment steps.
//
// Promises:
// - A moving sand whose next cell lies off the grid carries nothing and lets go.
// - In one conveyor step no two carried things head for the same running-sand cell; any number
//   may reach the bug.
// - A creature the bug throws with no landing cell left within 3 is bitten where it stands.
#include <optional>
#include <vector>

#include "game/core/Crdnt.h"
#include "game/floor_things/OFTTrap.h"

class OFTCanBeHit;
class TrapBigSandBug;

class TrapMoveSand : public OFTTrap {
public:
    static constexpr const char* kPath = "Prefabs/OnMapThings/Comm/Traps/Trap_MoveSand";

    EAxisDirection Direction = EAxisDirection::X_Positive;
    float MoveDuration = 1.0f;
    eng::Ref<TrapBigSandBug> RuntimeBelongTo;

    OnFloorThing* OftOnMe() const { return oftOnMe.Get(); }
    // The next cell in Direction, (-1, -1) off the grid.
    ::Crdnt GetToGoCrdnt() const;
    // Carries the held thing one cell (the bug's conveyor step, the trickster's trigger-now).
    void MoveOFTOnMe();

    void RefreshOnRotateChangeCrdnt(bool isClockwise, const std::unordered_map<::Crdnt, ::Crdnt>& crdntMap,
                                    ::Crdnt from, ::Crdnt to) override;
    void RefreshOnPlayStart() override;
    void RefreshOnMyTurnStart() override {}
    void RunTrapEffect(OnFloorThing* oft) override;
    void RunLeaveTrapEffect(OnFloorThing* oft) override;

private:
    void PlayDirectionAnim();
    eng::Ref<OnFloorThing> oftOnMe;
};

class TrapSandHole : public OFTTrap {
public:
    static constexpr const char* kPath = "Prefabs/OnMapThings/Comm/Traps/Trap_SandHole";

    bool IsCoreTrap = false;
    int Damage = 5;
    int ExpandPercent = 75;
    int aliveRoundCnt = 0;

    OFTCanBeHit* OftOnMe() const { return oftOnMe.Get(); }
    // Whether a hole may be made there; clears the ordinary traps it looks at.
    static bool IsPosCanCreate(::Crdnt cell);
    // A non-core hole on the cell, carrying the given count; none without a grid or template.
    static TrapSandHole* CreateNew(::Crdnt cell, int aliveRound);
    // The core hole's start dig: one random open cross neighbour.
    void DelayCreateNB();

    void RefreshOnPlayStart() override;
    void RefreshOnMyTurnStart() override;
    std::optional<std::vector<::Crdnt>> WarningAreaForPlayer() override { return std::vector<::Crdnt>{Crdnt}; }
    void RunTrapEffect(OnFloorThing* oft) override;
    void RunLeaveTrapEffect(OnFloorThing* oft) override;

private:
    eng::Ref<OFTCanBeHit> oftOnMe;
};

class TrapBigSandBug : public OFTTrap {
public:
    int Damage = 15;
    float PopJumpDuration = 0.4f;
    std::vector<eng::Ref<TrapMoveSand>> RelMoveSandTraps;
    std::vector<eng::Ref<OnFloorThing>> toPopOFTList;
    float runPopAt = -1.0f;

    int GetDamage() const { return Damage + TricksterUpgrade(); }
    int GetDispIntVal1() override { return GetDamage(); }
    // Builds the whirl; run 0.2 s after placement.
    void DelayDeal();
    bool IsThisPosCanPutMoveSandBase(::Crdnt c);
    TrapMoveSand* CreateMoveSandTrap(::Crdnt c, EAxisDirection direction);
    // Bites and throws out the waiting things.
    void PopOFTs();
    // End of the player's throw: a walk snapshot and his walkable area again.
    static void OnPlayerStepInEndDo();

    void RefreshOnPlayStart() override;
    void RefreshOnMyTurnStart() override;
    void RunTrapEffect(OnFloorThing* oft) override;
    std::optional<std::vector<::Crdnt>> WarningAreaForPlayer() override { return std::vector<::Crdnt>{Crdnt}; }
    void Update() override;
};

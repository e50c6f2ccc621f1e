#pragma once
// The hazards that float over cells: cold air and miasma drift one cross cell every
// environment step (cold air after waiting StopCnt steps), sand dust stands a few rounds and
// damps fires, wasps sting what they meet, tornadoes (moved by their weather) blow away or hand
// to their weather what they catch. Entering their cell runs their effect through the trap hooks,
// and a hazard that moves onto a creature affects it too.
//
// Promises:
// - Two gases drifting in one environment step never pick the same cell: each reserves its
//   destination in the stage group "GAS" for the frame.
// - A gas that finds no cell stays where it is.
// - Fire on a cell ends cold air and miasma; a burning miasma explodes once.
#include <array>
#include <functional>
#include <optional>

#include "game/floor_things/OFTTrap.h"

class Creature;
class OFTCanBeHit;

// The shared drift and fire check of cold air and miasma.
class OFTDriftingGas : public OFTTrap {
public:
    void RefreshOnMyTurnStart() override;
    void Update() override;

protected:
    // A candidate the kind refuses beyond the shared rules.
    virtual bool RefusesCell(::Crdnt) const { return false; }
    // The only direction it may drift in, or any.
    virtual std::optional<EAxisDirection> OnlyDirection() const { return std::nullopt; }
    // Waits this step instead of drifting.
    virtual bool WaitsThisStep() { return false; }
    virtual void OnBurnt() { DestroyMe(); }
    // A fire trap, a fire or explosion tile effect, or a fire projectile over the cell.
    bool IsFireOnMyCell() const;
};

class OFTColdAir : public OFTDriftingGas {
public:
    int StopCnt = 1;

    void RunTrapEffect(OnFloorThing* oft) override;
    void OnDestroy() override;
    void CheckAndCold();

protected:
    bool RefusesCell(::Crdnt c) const override;
    std::optional<EAxisDirection> OnlyDirection() const override;
    bool WaitsThisStep() override;
};

class OFTMiasma : public OFTDriftingGas {
public:
    int PoisonStacks = 3;

    void RunTrapEffect(OnFloorThing* oft) override;
    void CheckAndPoison();

protected:
    void OnBurnt() override;

private:
    bool hasExploded = false;
};

class OFTSandDust : public OFTTrap {
public:
    int LifeTime = 3;
    int runtimeLifeTime = 3;

    void RefreshOnPlayStart() override;
    void RefreshOnMyTurnStart() override;
    void RunTrapEffect(OnFloorThing* oft) override;
    void ResetLifeTime() { runtimeLifeTime = LifeTime; }
    void CountdownLifeTime() { CountDownLifeTime(this, runtimeLifeTime); }

private:
    void PassOverCell();
};

class OFTWasp : public OFTTrap {
public:
    int Damage = 6;
    int PoisonVal = 2;

    void RunTrapEffect(OnFloorThing* oft) override;
    void Update() override;
    void CheckAndRun();
    void RunEffectToCreature(Creature* c);
};

// A tornado: its weather moves it and draws its direction, shown by one of four arrows while the
// pointer rests on any tornado. A hittable thing it moves onto is blown 2 cells away from the cell
// it came from; one that walks in, or that the blow could not move, is handed to the running
// tornado weather to be thrown out. With OnFireStacks above 0 a creature it catches burns.
class OFTTornado : public OFTTrap {
public:
    int OnFireStacks = 0;
    EAxisDirection ToMoveDirection = EAxisDirection::X_Positive;
    // The child "Direction" and its four arrows "X_Positive", "Y_Negative", "X_Negative",
    // "Y_Positive", indexed by EAxisDirection; found on wake.
    eng::Ref<eng::GameObject> DirectionParent;
    std::array<eng::Ref<eng::GameObject>, 4> DirectionTips;
    eng::Ref<OFTCanBeHit> RecCB;

    void Awake() override;
    void Update() override;
    void LateUpdate() override { justPosChanged = false; }
    void OnHoverDo() override;
    void OnHoverLeaveDo() override;
    void RunTrapEffect(OnFloorThing* oft) override;
    void RunLeaveTrapEffect(OnFloorThing* oft) override;
    void OnStandPosChanged(::Crdnt from) override;

    void ActiveDirection(bool active);
    void RefreshToMoveDirection();
    // To the running tornado weather to be thrown out; nothing under any other weather.
    void PopUpOCB(OFTCanBeHit* oft);
    void CheckOFTPushedAway();

private:
    bool justPosChanged = false;
    ::Crdnt lastPosFrom{0, 0};
};

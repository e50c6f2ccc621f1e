#pragma once
// Six small traps that give a state or a card instead of plain damage: the poison puddle poisons
// whoever enters and, each environment step, whoever stands on it; the poison patch (the player's)
// poisons enemies only; the witch's curse mark takes a card and a walk step from the player's next
// turn and goes; thick snow costs its cell a step more while it lies and chills who enters; the
// small snowball gives the player a snowball card (sometimes one with a stone); the ice plant
// marker only warns of its cross. The puddle, the patch and the curse mark live LifeTime
// environment steps.
#include <optional>
#include <vector>

#include "game/floor_things/OFTTrap.h"

class Creature;
class FloorTile;
class Player;

class TrapPoisonOnFloor : public OFTTrap {
public:
    static constexpr const char* kTemplate = "Prefabs/OnMapThings/Comm/Traps/Trap_PoisonOnFloor";

    int Stacks = 3;
    int LifeTime = 2;
    int runtimeLifeTime = 0;

    void ResetLifeTime() { runtimeLifeTime = LifeTime; }
    // Poisons c unless it is dead, immune, or floating over a puddle that spares floaters.
    void TakeEffect(Creature* c);

    int GetDispIntVal1() override { return Stacks; }
    void RefreshOnPlayStart() override;
    void RefreshOnMyTurnStart() override;
    std::optional<std::vector<::Crdnt>> WarningAreaForPlayer() override { return std::vector<::Crdnt>{Crdnt}; }
    void RunTrapEffect(OnFloorThing* oft) override;
};

class TrapSPPoison : public OFTTrap {
public:
    static constexpr const char* kTemplate = "Prefabs/OnMapThings/Comm/Traps/Trap_SPPoison";

    int PoisonCD = 5;
    int LifeTime = 2;
    int runtimeLifeTime = 2;

    void ResetLifeTime() { runtimeLifeTime = LifeTime; }
    int GetPoisonCD() const { return PoisonCD; }

    int GetDispIntVal1() override { return PoisonCD; }
    void RefreshOnMyTurnStart() override;
    void RunTrapEffect(OnFloorThing* oft) override;
};

class TrapWitchCurse : public OFTTrap {
public:
    int Amount = 1;
    int LifeTime = 2;
    int runtimeLifeTime = 0;

    // One card and one walk step fewer in p's next turn, whatever Amount shows.
    void TakeEffect(Player* p);

    int GetDispIntVal1() override { return Amount; }
    void RefreshOnPlayStart() override;
    void RefreshOnMyTurnStart() override;
    void RunTrapEffect(OnFloorThing* oft) override;
};

class TrapThickSnow : public OFTTrap {
public:
    void RefreshOnPlayStart() override;
    void OnDestroy() override;
    void RunTrapEffect(OnFloorThing* oft) override;

private:
    // The floor this snow raised; only it is lowered again, and only while it is still there.
    eng::Ref<FloorTile> raisedFloor;
};

class TrapSnowBall : public OFTTrap {
public:
    int RockSnowBallPercent = 30;

    void RunTrapEffect(OnFloorThing* oft) override;
    // The end of the card's insertion: the hand's animation flag off, the snowball gone.
    void SetCardAnimFinish();
};

class TrapIcePlant : public OFTTrap {
public:
    // The cell and its four cross neighbours inside the grid.
    std::optional<std::vector<::Crdnt>> WarningAreaForPlayer() override;
    void RunLeaveTrapEffect(OnFloorThing*) override {}
};

// The last-step flash of a thing whose life drops from 2 to 1: its sprite's alpha to 0.5 over
// 0.25 s and back, without end, until the thing goes.
void StartLastStepFlash(OnFloorThing* thing);

#pragma once
// Five step-on traps with a rule each: acid eats armour then hurts; the bear trap snaps once and
// holds its victim; black gas clears its cell, hurts the player standing in it and may last for
// ever; the blow-up trap throws what steps on it three cells along its direction; the broken
// floor only makes its cell cost one more step.
#include <optional>
#include <string>
#include <vector>

#include "game/core/Crdnt.h"
#include "game/floor_things/OFTTrap.h"

class Creature;
class FloorTile;

class TrapAcidOnFloor : public OFTTrap {
public:
    int Damage = 3;
    int LifeTime = 2;
    int runtimeLifeTime = 0;
    int ArmorLosePercent = 35;
    // The creatures waiting for their delayed damage, one entry each, so two creatures entering
    // within the delay both take it.
    std::vector<eng::Ref<Creature>> takeDmgC;

    void ResetLifeTime() { runtimeLifeTime = LifeTime; }
    void AddLifeTime(int add) { runtimeLifeTime += add; }
    void LoseArmorThenTakeDamage(Creature* c);
    // The delayed half for the oldest waiting creature.
    void TakeDamage();

    void RefreshOnPlayStart() override;
    void RunTrapEffect(OnFloorThing* oft) override;
    void RefreshOnMyTurnStart() override;
    std::optional<std::vector<::Crdnt>> WarningAreaForPlayer() override { return std::vector<::Crdnt>{Crdnt}; }

private:
    bool CanBeEatenBy(Creature* c) const;
};

class TrapBearTrap : public OFTTrap {
public:
    int Damage = 5;

    int GetDamage() const { return Damage + TricksterUpgrade(); }
    int GetDispIntVal1() override { return GetDamage(); }
    void RunTrapEffect(OnFloorThing* oft) override;
    void RunLeaveTrapEffect(OnFloorThing*) override {}
    std::optional<std::vector<::Crdnt>> WarningAreaForPlayer() override { return std::vector<::Crdnt>{Crdnt}; }

private:
    bool hasCaught = false;
};

class TrapBlackGas : public OFTTrap {
public:
    int Damage = 5;
    // Environment steps left; negative: it never vanishes by itself.
    int CountToDestroy = -1;

    void RefreshOnPlayStart() override;
    void RefreshOnMyTurnStart() override;
    void DestroyMe() override;
};

class TrapBlowUp : public OFTTrap {
public:
    EAxisDirection blowDirection = EAxisDirection::X_Positive;

    void RefreshOnPlayStart() override;
    void RefreshOnRotateChangeCrdnt(bool isClockwise, const std::unordered_map<::Crdnt, ::Crdnt>& crdntMap,
                                    ::Crdnt from, ::Crdnt to) override;
    void RunTrapEffect(OnFloorThing* oft) override;
    void RunLeaveTrapEffect(OnFloorThing*) override {}
    void OnPlayerStepInEndDo();

private:
    void PlayDirectionClip();
    bool hasThrown = false;
};

class TrapBrokenFloor : public OFTTrap {
public:
    void RefreshOnPlayStart() override;
    void OnDestroy() override;

private:
    // The floor this trap raised; only it is lowered again, and only while it is still there.
    eng::Ref<FloorTile> raisedFloor;
};

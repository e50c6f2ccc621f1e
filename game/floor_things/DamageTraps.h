#pragma once
// The step-on damage traps: the spike and the ice slag hurt whatever steps on them and break the
// containers pushed onto them, and stay; the void spike spares the player, grows after its first
// hit and is gone after its second, and the trickster's repair makes it small again. Their damage
// is the template's plus the trickster's upgrade, and that sum is the number shown.
#include <optional>
#include <vector>

#include "game/floor_things/OFTTrap.h"

class TrapSpike : public OFTTrap {
public:
    int Damage = 10;
    bool hasRun = false;

    int GetSpikeDamage() const { return Damage + TricksterUpgrade(); }
    int GetDispIntVal1() override { return GetSpikeDamage(); }
    std::optional<std::vector<::Crdnt>> WarningAreaForPlayer() override { return std::vector<::Crdnt>{Crdnt}; }
    void RunTrapEffect(OnFloorThing* oft) override;
    // The "EndTrap" animation only after a hit.
    void RunLeaveTrapEffect(OnFloorThing* oft) override;
};

class TrapIceSlag : public OFTTrap {
public:
    int Damage = 6;

    int GetDamage() const { return Damage + TricksterUpgrade(); }
    int GetDispIntVal1() override { return GetDamage(); }
    std::optional<std::vector<::Crdnt>> WarningAreaForPlayer() override { return std::vector<::Crdnt>{Crdnt}; }
    void RunTrapEffect(OnFloorThing* oft) override;
};

class TrapVoidSpike : public OFTTrap {
public:
    static constexpr const char* kTemplate = "Prefabs/OnMapThings/Comm/Traps/Trap_VoidSpike";
    static constexpr const char* kHitFX = "Prefabs/FXEffectInStage/PS_VoidSpike";
    enum class EState { P1 = 0, P2 = 1 };

    int Damage = 12;
    EState state = EState::P1;

    int GetDamage() const { return Damage + TricksterUpgrade(); }
    int GetDispIntVal1() override { return GetDamage(); }
    std::optional<std::vector<::Crdnt>> WarningAreaForPlayer() override { return std::vector<::Crdnt>{Crdnt}; }
    void RunTrapEffect(OnFloorThing* oft) override;
    void RunLeaveTrapEffect(OnFloorThing*) override {}
    // The large spike back to the small one; nothing while small.
    void Repair();

private:
    void PlayHitFX();
};

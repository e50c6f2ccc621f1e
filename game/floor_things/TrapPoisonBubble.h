#pragma once
// The poison bubble: a short-lived hazard that drifts one cell per environment step, preferring
// the player, and poisons him when they meet (he walks into it or it drifts onto him), then
// bursts. Attacks of anything but an enemy burst it, so do a fire, a lightning spirit or a star
// wall on its cell; a wind projectile over it blows it two cells along, once per projectile.
#include <set>
#include <vector>

#include "game/creatures/IOFTExtraActEffRcver.h"
#include "game/floor_things/OFTTrap.h"

class ActionEffectContainerProjectile;

class TrapPoisonBubble : public OFTTrap, public IOFTExtraActEffRcver {
public:
    static constexpr const char* kGroup = "Bubble";

    int PoisonCD = 5;
    // The next move is skipped (and the flag cleared): a new bubble does not drift at once.
    bool SkipMove = false;
    int LifeTime = 2;
    int runtimeLifeTime = 2;
    // The wind projectiles that have blown this bubble already.
    std::set<const ActionEffectContainerProjectile*> blowCPList;

    void ResetLifeTime() { runtimeLifeTime = LifeTime; }
    int GetPoisonCD() const { return PoisonCD; }

    int GetDispIntVal1() override { return PoisonCD; }
    // The life count (flashing at its last step), then the drift.
    void RefreshOnMyTurnStart() override;
    // The bursts and the wind, during a fight.
    void Update() override;
    void RunTrapEffect(OnFloorThing* oft) override;
    // An attack on its cell bursts it unless an enemy made it; what it carried is ignored.
    void ReceiveActEff(OnFloorThing* executor, ::Crdnt crdnt,
                       const std::vector<std::shared_ptr<TriggerAndEffectsOnActor>>& triggerAndEffects) override;

    void CountdownLifeTime();
    void CheckAndMove();

private:
    void Burst();
};

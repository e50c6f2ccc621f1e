#pragma once
// The pop-and-fly animation of a thing dropped by a dying thing: it pops out of the cell, hovers,
// flies to the player's cell and is received on arrival. While any drop is alive under the
// stage's effect parent the stage's win and loss check waits (IsAnyDropOnStage), and the player
// holds a wait act for the flight, so the round does not go on while drops are in the air.
// DTSoulOrbs hands its amount of soul orbs to the run and counts it in the fight's statistics.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "game/core/Crdnt.h"
#include "game/core/Param3Types.h"

namespace eng {
class SpriteRenderer;
class ParticleSystem;
}  // namespace eng
class StageCtrl;

class DropThingOnStage : public eng::Component {
public:
    static constexpr const char* kSoulOrbsPath = "Prefabs/DropThings/DropSoulOrbs";

    eng::Ref<eng::GameObject> DispTrans;
    eng::Ref<eng::SpriteRenderer> SR;
    eng::Ref<eng::ParticleSystem> PS;
    float AnimStartDelay = 0.5f;
    float PopLocalYTo = 2;
    float DurationPopLocalY = 0.3f;
    float DelayToFly = 0.3f;
    float DurationPerFlyUnit = 0.3f;
    float FlyEndLocalY = 1;
    Param3Types paramInfo;
    eng::Ref<eng::Tween> seq;
    // The template's paths below the object to its parts, resolved on wake.
    std::string DispTransPath, SRPath, PSPath;

    void Awake() override;
    void OnDestroy() override;

    // Stores what is dropped and flies it from the cell to the player's cell. Without a fight or
    // a player it is received at once and removed, so it never holds the end of a fight.
    virtual void SetAndRun(const Param3Types& info, ::Crdnt fromCrdnt);
    // The flight ended; the base does nothing.
    virtual void ReceiveThing() {}

    // The whole animation's length and the wait held on the player, for a flight of this length.
    float TotalDuration(float flyDuration) const {
        return AnimStartDelay + DurationPopLocalY + DelayToFly + flyDuration;
    }
    // Whether any drop is still alive under the stage's effect parent.
    static bool IsAnyDropOnStage(StageCtrl* stage);
    // Spawns a soul-orb drop of `amount` from the cell; none without a stage or template.
    static DropThingOnStage* SpawnSoulOrbs(int amount, ::Crdnt fromCrdnt);
};

class DTSoulOrbs : public DropThingOnStage {
public:
    // Adds the amount to the run's soul orbs and to the fight's PlayerSoulOrbsGet, and removes the
    // drop.
    void ReceiveThing() override;
};

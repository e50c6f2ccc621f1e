#pragma once
// STAND-IN for the tile animation effect: it keeps the cell, effects and release preview it is
// given and, when started, asks the grid for a tile spread the way the real effect does after
// its hit (explosions and fire over black sand, lightning over water, each behind its switch).
// It delivers nothing to what stands on the cell. The tile animation effect replaces it.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/creatures/EffectRecords.h"

class OnFloorThing;
struct ActReleasePosPreview;

class ActAnimEffectOnTile : public eng::Component {
public:
    bool ShouldExplosionSpread = true;
    bool ShouldLightningSpread = true;

    eng::Ref<OnFloorThing> User;
    ::Crdnt Crdnt{0, 0};
    std::vector<std::shared_ptr<TriggerAndEffectsOnActor>> triggerAndEffects;
    std::shared_ptr<ActReleasePosPreview> releasePosPreview;
    int StartedCnt = 0;

    void SetParams(OnFloorThing* executor, ::Crdnt crdnt,
                   const std::vector<std::shared_ptr<TriggerAndEffectsOnActor>>& effects,
                   const ActReleasePosPreview& preview);
    void StartEffect();

private:
    bool HasAttribute(EAttackAttribute att) const;
};

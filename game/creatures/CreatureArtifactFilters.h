#pragma once
// What a creature's life asks of the artifacts, built later: their damage-preview filters (the
// fight screen's part is CreatureDisplays). The artifacts implement it and game/boot sets it;
// with none set no preview is changed (tests record the call).
#include "game/core/WiredInterface.h"
#include "game/creatures/CreatureRecords.h"

class Creature;

class CreatureArtifactFilters : public WiredInterface<CreatureArtifactFilters> {
public:
    virtual ~CreatureArtifactFilters() = default;
    // The run's artifacts, in the order gained, filter a damage preview (each owned artifact's
    // damage-preview dealer may change it in place).
    virtual void FilterDamagePreview(CreatureDamageEffectPreview&, Creature*, const CreatureToReceiveActEffect*) {}
};

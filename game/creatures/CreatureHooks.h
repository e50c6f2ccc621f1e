#pragma once
// What a creature's life hands to subsystems that are built later, as a hook: the artifacts'
// damage-preview filters (the fight screen's part is CreatureDisplays). Unwired, it does nothing
// (tests record it).
#include <functional>
#include <memory>
#include <string>

#include "game/creatures/CreatureRecords.h"

class Creature;
class ActorActAndSeriesContextUtil;

struct CreatureHooks {
    // The run's artifacts, in the order gained, filter a damage preview (each owned artifact's
    // damage-preview dealer may change it in place). The artifacts wire it.
    static inline std::function<void(CreatureDamageEffectPreview&, Creature*, const CreatureToReceiveActEffect*)>
        FilterDamagePreviewByArtifacts;

    static void Reset() {
        FilterDamagePreviewByArtifacts = nullptr;
    }
};

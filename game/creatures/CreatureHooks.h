#pragma once
// What a creature's life and settling hand to subsystems that are built later, as hooks: the
// artifacts' damage-preview filters and the player step's damage total (the fight screen's part
// is CreatureDisplays). Unwired, each does nothing (tests record them).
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

    // The round loop: true while the player step runs, and its damage total.
    static inline std::function<bool()> IsInPlayerStep;
    static inline std::function<void(int)> AddTotalDmgMade;

    static void Reset() {
        FilterDamagePreviewByArtifacts = nullptr;
        IsInPlayerStep = nullptr;
        AddTotalDmgMade = nullptr;
    }
};

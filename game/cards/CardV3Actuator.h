#pragma once
// STAND-IN for the card actuator's release preview: only what the grid's tile spread reads of
// one card release (the cards played, the released cells with their slice names, the effect
// source). The card actuator replaces it with the full preview.
#include <memory>
#include <optional>
#include <vector>

#include "game/creatures/EffectRecords.h"
#include "game/map/HighlightTiles.h"

class CardV3Define;

struct ActReleasePosPreview {
    // Empty when no card was played.
    std::vector<std::shared_ptr<CardV3Define>> ToRunCards;
    std::optional<std::vector<HighlightTileInfo>> ReleasePosHLSlices;
    EEffectFrom EffectFrom = EEffectFrom::Card;
};

class CardV3Actuator {
public:
    using ActReleasePosPreview = ::ActReleasePosPreview;
};

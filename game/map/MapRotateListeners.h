#pragma once
// What a map turn asks of the parts outside the grid that keep cells of their own: the round
// loop's enemy-arrival step, the stage's weather, the trickster's compass and the player's
// direction tip. The fight implements it and game/boot sets it; with none set nothing else turns.
#include <unordered_map>

#include "game/core/Crdnt.h"
#include "game/core/WiredInterface.h"

class MapRotateListeners : public WiredInterface<MapRotateListeners> {
public:
    using CrdntMap = std::unordered_map<Crdnt, Crdnt>;
    virtual ~MapRotateListeners() = default;
    // The arrival step's held cells (FTRoundStepEnemyBorn::OnStageRotate), before things move.
    virtual void EnemyBornOnRotate(bool /*isClockwise*/, const CrdntMap& /*table*/) {}
    // The stage's weather controller (WeatherCtrl::DealOnStageMapRotate), after things moved.
    virtual void WeatherOnRotate(bool /*isClockwise*/, const CrdntMap& /*table*/) {}
    // The trickster's compass (TricksterPlayerCtrl::FengshuiRotateMap), once the stage started it.
    virtual void CompassOnRotate(bool /*isClockwise*/) {}
    // The player's direction tip (PlayerDirTip::OnMapRotate), while one exists.
    virtual void PlayerDirTipOnRotate(bool /*isClockwise*/) {}
};

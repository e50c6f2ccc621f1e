#pragma once
// The calls a map turn makes on the parts outside the grid that keep cells of their own: the
// round loop's enemy-arrival step, the current weather, the trickster's compass and the player's
// direction tip. A part's owner sets its hook; unset, nothing happens. The enemy-arrival step, the
// compass and the direction tip set theirs; no weather is built.
#include <functional>
#include <unordered_map>

#include "game/core/Crdnt.h"

struct MapRotateHooks {
    using CrdntMap = std::unordered_map<Crdnt, Crdnt>;

    // FTRoundStepEnemyBorn::OnStageRotate of the round loop's state machine.
    static inline std::function<void(bool, const CrdntMap&)> EnemyBornStepOnStageRotate;
    // WeatherCtrl::DealOnStageMapRotate, for the stage's weather controller; nothing sets it yet.
    static inline std::function<void(bool, const CrdntMap&)> WeatherDealOnStageMapRotate;
    // TricksterPlayerCtrl::FengshuiRotateMap of the current stage's player, when it has a trickster
    // controller; set when a stage starts the compass.
    static inline std::function<void(bool)> TricksterFengshuiRotateMap;
    // PlayerDirTip::OnMapRotate, for the direction tip over a deterred creature; set while one exists.
    static inline std::function<void(bool)> PlayerDirTipOnMapRotate;

    static void Reset() {
        EnemyBornStepOnStageRotate = nullptr;
        WeatherDealOnStageMapRotate = nullptr;
        TricksterFengshuiRotateMap = nullptr;
        PlayerDirTipOnMapRotate = nullptr;
    }
};

#pragma once
// STAND-INS for the parts outside the grid that keep cells of their own and follow a map turn:
// the round loop's enemy-arrival step, the current weather, the trickster's compass and the
// player's direction tip. Each hook stands for the call the grid makes once that part exists
// (its owner sets the hook while it exists); unset, the part is absent and nothing happens.
#include <functional>
#include <unordered_map>

#include "game/core/Crdnt.h"

struct MapRotateHooks {
    using CrdntMap = std::unordered_map<Crdnt, Crdnt>;

    // FTRoundStepEnemyBorn::OnStageRotate of the round loop's state machine.
    static inline std::function<void(bool, const CrdntMap&)> EnemyBornStepOnStageRotate;
    // WeatherCtrl::DealOnStageMapRotate, set only while the stage has a weather controller.
    static inline std::function<void(bool, const CrdntMap&)> WeatherDealOnStageMapRotate;
    // TricksterPlayerCtrl::FengshuiRotateMap, set only while the compass is shown and the player
    // has a trickster controller.
    static inline std::function<void(bool)> TricksterFengshuiRotateMap;
    // PlayerDirTip::OnMapRotate, set only while the player has a direction tip.
    static inline std::function<void(bool)> PlayerDirTipOnMapRotate;

    static void Reset() {
        EnemyBornStepOnStageRotate = nullptr;
        WeatherDealOnStageMapRotate = nullptr;
        TricksterFengshuiRotateMap = nullptr;
        PlayerDirTipOnMapRotate = nullptr;
    }
};

#pragma once
// The run controller and developer switch a stage-generation test gives: each function a test
// sets answers in place of the game-wide controller (unset: no run controller, switch off).
// TestStageGen() puts the tap in use each time it is asked for.
#include <functional>

#include "game/map/StageGenHooks.h"

struct StageGenTap : StageGenHooks {
    std::function<NormalModeCtrl*()> GetRunCtrl;
    std::function<bool()> MustBonusEnemySwitch;

    NormalModeCtrl* CurrentRunCtrl() override { return GetRunCtrl ? GetRunCtrl() : nullptr; }
    bool IsMustBonusEnemy() override { return MustBonusEnemySwitch && MustBonusEnemySwitch(); }
};

inline StageGenTap& TestStageGen() {
    static StageGenTap tap;
    StageGenHooks::Use(&tap);
    return tap;
}

// Clears the tap's functions and puts no implementation in use.
inline void ResetTestStageGen() {
    TestStageGen() = StageGenTap{};
    StageGenHooks::Use(nullptr);
}

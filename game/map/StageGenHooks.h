#pragma once
// What stage generation asks of the run controller and the developer panel, both built later.
// The game-wide controller sets the implementation (game/boot); with none set there is no run
// controller and the switch is off, so the generator also works alone in tests and tools.
// Callers use the static forms below.
#include "game/core/WiredInterface.h"

class NormalModeCtrl;

class StageGenHooks : public WiredInterface<StageGenHooks> {
public:
    virtual ~StageGenHooks() = default;
    // The running run controller (GamePlayCtrl::ModeNormalCtrl), or nothing.
    virtual NormalModeCtrl* CurrentRunCtrl() { return nullptr; }
    // The developer panel's switch that gives every fight with bonus entries its bonus enemy.
    virtual bool IsMustBonusEnemy() { return false; }

    static NormalModeCtrl* RunCtrl() { return Get().CurrentRunCtrl(); }
    static bool MustBonusEnemy() { return Get().IsMustBonusEnemy(); }
};

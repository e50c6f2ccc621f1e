#pragma once
// What stage generation needs of the run controller and the developer panel, both built later.
// The game-wide controller fills these at start; an unset hook reads as "no run controller" and
// "switch off", so the generator also works alone in tests and tools.
#include <functional>

class NormalModeCtrl;

class StageGenHooks {
public:
    StageGenHooks() = delete;

    // The running run controller (GamePlayCtrl::ModeNormalCtrl), or nothing.
    static inline std::function<NormalModeCtrl*()> GetRunCtrl;
    // The developer panel's switch that gives every fight with bonus entries its bonus enemy.
    static inline std::function<bool()> IsMustBonusEnemy;

    static NormalModeCtrl* RunCtrl() { return GetRunCtrl ? GetRunCtrl() : nullptr; }
    static bool MustBonusEnemy() { return IsMustBonusEnemy && IsMustBonusEnemy(); }
    static void Reset() {
        GetRunCtrl = nullptr;
        IsMustBonusEnemy = nullptr;
    }
};

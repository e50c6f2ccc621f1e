#pragma once
// What the class controllers reach of the fight table's compass and of the artifacts' fight-long
// dealers, as hooks (the hand is HandStates). Set by the subsystem that brings the service; unset, a call does nothing or answers
// the default named beside it, so a fight runs without a screen.
#include <functional>
#include <memory>
#include <vector>

class CardV3Define;

struct ClassCtrlHooks {
    using CardList = std::vector<std::shared_ptr<CardV3Define>>;

    // The compass on the fight table shows the current dealers (LuopanOnDesktop::RefreshDisp).
    static inline std::function<void()> RefreshLuopanDisp;
    // The compass combo artifact's extra damage: damage per combo times its combo
    // (LASD_LuopanCombo::GetExtraDamage; unset: 0).
    static inline std::function<int()> LuopanComboExtraDamage;
    // The compass combo artifact adds one combo on a compass hit and clears it otherwise.
    static inline std::function<void(bool hit)> LuopanComboCount;

    static void Reset() {
        RefreshLuopanDisp = nullptr;
        LuopanComboExtraDamage = nullptr;
        LuopanComboCount = nullptr;
    }
};

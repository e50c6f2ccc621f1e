#pragma once
// STAND-IN for the wizard's class controller: its offensive mode, which the run state
// remembers, the card model's projectile bonus reads and a resumed fight switches back. The
// wizard's own issue replaces it.
#include <optional>
#include <string>

class MagePlayerCtrl {
public:
    enum class EMageOffensiveMode : int { Projectile = 0, GridTarget = 1 };
    EMageOffensiveMode mageOffensiveMode = EMageOffensiveMode::Projectile;
    int SwitchCnt = 0;

    static const char* ModeName(EMageOffensiveMode m) {
        return m == EMageOffensiveMode::GridTarget ? "GridTarget" : "Projectile";
    }
    // The mode of that enumerator name, or nothing for another text.
    static std::optional<EMageOffensiveMode> ModeOfName(const std::string& name) {
        if (name == "Projectile") return EMageOffensiveMode::Projectile;
        if (name == "GridTarget") return EMageOffensiveMode::GridTarget;
        return std::nullopt;
    }
    std::string GetCurrModeName() const { return ModeName(mageOffensiveMode); }
    // The other mode.
    void SwitchMode() {
        ++SwitchCnt;
        mageOffensiveMode = mageOffensiveMode == EMageOffensiveMode::Projectile ? EMageOffensiveMode::GridTarget
                                                                                : EMageOffensiveMode::Projectile;
    }
};

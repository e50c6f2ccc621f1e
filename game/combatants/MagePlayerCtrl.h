#pragma once
// The wizard's class controller, a component on the player's object added by the stage start:
// the two attack modes and the core-act parameters each one gives the player (how the basic
// attack is placed, released and shown). Every switch is written to the run state at once, so
// the next fight can start in the same mode.
//
// Promises:
// - Before the player has begun the fight a switch is never refused and tells nobody, so the
//   stage start can always set the starting mode.
// - Switching to the mode already set resets the core-act parameters without any event.
// - A character without a row of its own keeps its template's carrier, sound and tile animation.
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "game/cards/MageOffensiveMode.h"

class Player;

class MagePlayerCtrl : public eng::Component {
public:
    using EMageOffensiveMode = ::EMageOffensiveMode;

    EMageOffensiveMode mageOffensiveMode = EMageOffensiveMode::Projectile;
    Player* p = nullptr;

    EMageOffensiveMode MageOffensiveMode() const { return mageOffensiveMode; }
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

    void Awake() override;
    void SetPlayer(Player* player) { p = player; }
    // The starting mode from the system setting SysConf_MageModeKeep.
    void InitOffensiveMode();
    void SwitchToProjectileMode();
    void SwitchToGridTargetMode();
    // To the other mode.
    void SwitchMode();
    void ResetMageCoreActContainerThings();

private:
    // Steps 1 and 2 of a switch; false when the switch is refused.
    bool BeforeSwitchTo(EMageOffensiveMode to);
    void SwitchTo(EMageOffensiveMode to);
};

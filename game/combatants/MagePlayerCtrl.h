#pragma once
// STAND-IN for the wizard's class controller: its offensive mode, which the run state
// remembers and the card model's projectile bonus reads. The combatants subsystem replaces it.
class MagePlayerCtrl {
public:
    enum class EMageOffensiveMode : int { Projectile = 0, GridTarget = 1 };
    EMageOffensiveMode mageOffensiveMode = EMageOffensiveMode::Projectile;
};

#pragma once
// The wizard's class controller: only the offensive modes the run state remembers, until the
// combatants land.
class MagePlayerCtrl {
public:
    enum class EMageOffensiveMode : int { Projectile = 0, GridTarget = 1 };
};

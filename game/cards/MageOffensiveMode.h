#pragma once
// The wizard's two attack modes. A card may be playable in one of them only, so the enumeration
// sits with the cards; the wizard's controller names the same type as
// MagePlayerCtrl::EMageOffensiveMode.
enum class EMageOffensiveMode : int { Projectile = 0, GridTarget = 1 };
constexpr int CgEnumCount(EMageOffensiveMode) { return 2; }

#pragma once
// What an enemy shows on the fight screen: its plan on the head display (or the plan hidden), the
// my-turn tip, and the act tip panel's environment or trap kill tip with its award money and its
// notice of a kill by the player outside the player's steps. The fight screen implements it and
// game/boot sets it; with none set each call does nothing (tests record what they need).
#include <memory>
#include <string>

#include "game/core/WiredInterface.h"

class CardV3Define;
class Creature;
class Enemy;

class EnemyDisplays : public WiredInterface<EnemyDisplays> {
public:
    virtual ~EnemyDisplays() = default;
    virtual void SetEnemyPlan(Enemy*, const std::shared_ptr<CardV3Define>&, bool /*withShow*/) {}
    virtual void HideEnemyPlan(Enemy*) {}
    virtual void ShowMyTurnTip(Creature*) {}
    virtual void HideMyTurnTip(Creature*) {}
    virtual void ShowEnvTrapKillTip(Enemy*, const std::string& /*text*/, int /*money*/) {}
    virtual void NTFEnemyNotInPlayerRoundKill(Enemy*) {}
};

#pragma once
// What the card-driven series ask of the hand and of the card runner, as hooks the fight screen
// and the card runner wire; unwired, a hand insertion or a card play does nothing (with a log).
#include <functional>
#include <memory>
#include <vector>

#include "game/core/Crdnt.h"

class CardV3Define;
class Creature;
class Enemy;
class HSV3ZoneCtrl;

struct BehaviourSeriesHooks {
    // The hand's draw state inserts these cards (not from a saved run); when the insertion ends
    // the hand clears its card-animation flag and binds every card's events again.
    static inline std::function<void(std::vector<std::shared_ptr<CardV3Define>>)> InsertCardsToHand;
    // The burrowing enemy's hiding and coming out (with a fade when asked), the zone that
    // announces where it will surface, and what a failed drill-out does (it locates the player
    // again and the enemy's AI chooses its card anew). The enemies wire them.
    static inline std::function<void(Enemy*, bool fade)> HideMe;
    static inline std::function<void(Enemy*, bool fade)> ComeOutMe;
    static inline std::function<HSV3ZoneCtrl*(Enemy*)> EarlyHLZone;
    static inline std::function<void(Enemy*)> AfterFailedDrillOut;
    // The cell the enemy's AI wants to attack (Enemy::GetBestToAttackCrdnt); unwired, the
    // stage's player's cell.
    static inline std::function<::Crdnt(Enemy*)> BestToAttackCrdnt;
};

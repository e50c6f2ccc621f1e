#pragma once
// What the card-driven series ask of the hand and of the burrowing enemy. The defaults are the
// game's: the running fight's hand takes the cards, and the enemy hides, comes out, announces and
// locates the player again by its own members (Enemy::HideMe, Enemy::ComeOutMe, its early zone).
// Tests put their own in place to count the calls.
#include <memory>
#include <vector>

#include "game/core/WiredInterface.h"

class CardV3Define;
class Enemy;
class HSV3ZoneCtrl;

class BehaviourSeriesServices : public WiredInterface<BehaviourSeriesServices> {
public:
    virtual ~BehaviourSeriesServices() = default;
    // The hand's draw state inserts these cards (not from a saved run); when the insertion ends
    // the hand clears its card-animation flag and binds every card's events again. Outside a
    // fight, nothing.
    virtual void InsertCardsToHand(std::vector<std::shared_ptr<CardV3Define>> cards);
    // The burrowing enemy's hiding and coming out, with a fade when asked.
    virtual void HideMe(Enemy*, bool fade);
    virtual void ComeOutMe(Enemy*, bool fade);
    // The zone that announces where the burrowing enemy will surface: its early zone.
    virtual HSV3ZoneCtrl* EarlyHLZone(Enemy*);
    // A failed drill-out: the enemy locates the player again (LEA_DrillOutLocatePlayer) and its AI
    // chooses its card anew.
    virtual void AfterFailedDrillOut(Enemy*);
};

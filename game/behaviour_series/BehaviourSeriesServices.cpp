/*
 * Carries out the series' requests on the hand and on the burrowing enemy by passing them to the
 * hand's insertion and the enemy's own members. A null enemy or an empty card list makes the call
 * do nothing.
 */
#include "game/behaviour_series/BehaviourSeriesServices.h"

#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/EnemyAI.h"
#include "game/logic_effects/LEAHand.h"
#include "game/logic_effects/LEA_EnemySurfacing.h"
#include "game/map/HighlightTiles.h"

void BehaviourSeriesServices::InsertCardsToHand(std::vector<std::shared_ptr<CardV3Define>> cards) {
    if (cards.empty()) return;
    lea::hand::Insert(std::move(cards), lea::hand::SetCardAnimFinish);
}

void BehaviourSeriesServices::HideMe(Enemy* e, bool fade) {
    if (e) e->HideMe(fade);
}

void BehaviourSeriesServices::ComeOutMe(Enemy* e, bool fade) {
    if (e) e->ComeOutMe(fade);
}

HSV3ZoneCtrl* BehaviourSeriesServices::EarlyHLZone(Enemy* e) { return e ? e->actionEarlyHLZoneCtrl.Get() : nullptr; }

void BehaviourSeriesServices::AfterFailedDrillOut(Enemy* e) {
    if (!e) return;
    // The old warning went with the failed drill-out; the enemy warns anew.
    e->actionEarlyHLZoneCtrl = nullptr;
    LEA_DrillOutLocatePlayer locate;
    locate.Init(e, "");
    locate.RunEffect();
    // The AI decides last, so its choice of card follows the new search for the player.
    if (EnemyAI* ai = e->MyAI.Get()) ai->DecideToRunCard();
}

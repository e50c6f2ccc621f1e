#include "game/behaviour_series/BehaviourSeriesServices.h"

#include "engine/core/Log.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"

void BehaviourSeriesServices::InsertCardsToHand(std::vector<std::shared_ptr<CardV3Define>>) {
    eng::Log::Warning("AAS_MvAP_ChargeMoveAttack: no hand to insert the penalty card into");
}

void BehaviourSeriesServices::HideMe(Enemy* e, bool fade) {
    if (e) e->HideMe(fade);
}

void BehaviourSeriesServices::ComeOutMe(Enemy* e, bool fade) {
    if (e) e->ComeOutMe(fade);
}

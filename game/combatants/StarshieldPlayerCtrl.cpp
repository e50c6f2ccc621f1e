/*
 * Files stars produced and eaten under the stage's current round, for the class controller on the
 * player's object.
 */
#include "game/combatants/StarshieldPlayerCtrl.h"

#include "game/combatants/Player.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/StageCtrl.h"

namespace {
// Without a stage or round controller, stars are counted under round 0.
int CurrentRound() {
    StageCtrl* stage = StageCtrl::Current();
    return stage && stage->RoundCtrl ? stage->RoundCtrl->RoundNum : 0;
}
}  // namespace

void StarshieldPlayerCtrl::Awake() {
    if (!p) p = gameObject()->GetComponent<Player>();
}

void StarshieldPlayerCtrl::AddStarProduceStat() { StarProduceRoundsDict[CurrentRound()] += 1; }

void StarshieldPlayerCtrl::AddStarEatCnt() {
    ++starEatCnt;
    StarEatRoundsSet.insert(CurrentRound());
}

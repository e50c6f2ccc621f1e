/*
 * Looks up the running stage's player and regenerates one action point, doing nothing if either is
 * absent.
 */
#include "game/fight/EffectInStageComm.h"

#include "game/combatants/Player.h"
#include "game/fight/StageCtrl.h"

void EffectInStageComm::RegenAP() {
    StageCtrl* stage = StageCtrl::Current();
    if (!stage) return;
    if (auto* player = dynamic_cast<Player*>(stage->PlayerRuntime.Get())) player->RegenerateActionPoint(1);
}

/*
 * Plants lightning spirits near a target, strengthens and moves those already on the stage, and
 * sets off the charging piles that reach the player. The effects hold no state between runs beyond
 * their parsed numbers, and a malformed parameter turns the spirit effects into no-ops.
 */
#include "game/logic_effects/LEA_SpiritsPosts.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "game/combatants/Player.h"
#include "game/core/GridMapUtils.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/Creature.h"
#include "game/map/FightContext.h"
#include "game/floor_things/OFTChargingPile.h"
#include "game/floor_things/OFTLightningSpirit.h"
#include "game/logic_effects/LEAShared.h"

void LEA_PlantLightningSpiritAround::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    if (malformed || !t || !FightContext::Current()) return;
    int radius = 1;
    int placed = 0;
    std::vector<Crdnt> used;
    while (placed < value) {
        std::vector<Crdnt> free;
        for (Crdnt c : GridMapUtils::GetAllGridsRadius(t->Crdnt, radius, false))
            if (std::find(used.begin(), used.end(), c) == used.end()) free.push_back(c);
        // The radius grows only once no unused cell is left, and the current one is searched again
        // for each spirit. At 7 the test still lets the search go on to 8; with nothing free at 8
        // the loop ends with fewer spirits than asked.
        if (free.empty()) {
            if (radius > 7) break;
            ++radius;
            continue;
        }
        const Crdnt at = free[RandomUtil::RandomIdx(static_cast<int>(free.size()), false)];
        OFTLightningSpirit::PlantAt(at, 0);
        used.push_back(at);
        ++placed;
    }
    eng::Log::Info("LEA_PlantLightningSpiritAround " + std::to_string(placed) + "/" + std::to_string(value));
}

void LEA_PlantLightningSpiritNB4::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    if (malformed || !t || !FightContext::Current()) return;
    for (Crdnt c : GridMapUtils::GetNB4Grid(t->Crdnt, false)) {
        OFTLightningSpirit* ls = OFTLightningSpirit::PlantAt(c, 0);
        // At 0 or below the spirit is still planted and keeps its own damage.
        if (!ls || value <= 0) continue;
        ls->Damage += value;
        ls->RefreshDamageDisp();
    }
}

void LEA_AllLSAddDmgAndMove::ParseParam(const std::string& s) {
    LogicEffectOnActor::ParseParam(s);
    auto v = lea::Ints(typeid(LEA_AllLSAddDmgAndMove), s, 2);
    // A text that doesn't yield two numbers leaves the fields untouched and blocks RunEffect.
    // "2;3" gives 2 more damage and 3 steps.
    malformed = !v;
    if (!v) return;
    addDmg = (*v)[0];
    moveSteps = (*v)[1];
}

void LEA_AllLSAddDmgAndMove::RunEffect() {
    FightContext* s = FightContext::Current();
    if (malformed || !s) return;
    for (OFTLightningSpirit* ls : s->GetAllOFTByType<OFTLightningSpirit>()) {
        ls->Damage += addDmg;
        ls->RefreshDamageDisp();
        ls->SetMoveCountAndStartMove(moveSteps);
    }
}

void LEA_TriggerAllCPInRange::RunEffect() {
    FightContext* s = FightContext::Current();
    Player* p = lea::StagePlayer();
    if (!s || !p) return;
    std::vector<eng::Ref<OFTChargingPile>> reach;
    for (OFTChargingPile* pile : s->GetAllOFTByType<OFTChargingPile>())
        if (GridMapUtils::GetBlockCntDistance(pile->Crdnt, p->Crdnt) <= pile->GetChargeRng()) reach.emplace_back(pile);
    // Running one pile may remove another, so each reference is tested again just before its turn.
    for (auto& pile : reach)
        if (pile) pile->RunForNow();
}

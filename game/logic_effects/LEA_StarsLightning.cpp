/*
 * Pops or destroys stars on the target's cell and runs lightning cards with a damage set by the
 * effect's value. Both lightning effects filter enemies through Strikable and go through
 * RunLightning, which replaces the card's first attack damage.
 */
#include "game/logic_effects/LEA_StarsLightning.h"

#include "game/combatants/Enemy.h"
#include "game/core/GridMapUtils.h"
#include "game/core/RandomUtil.h"
#include "game/core/RoundUtil.h"
#include "game/creatures/Creature.h"
#include "game/map/FightContext.h"
#include "game/floor_things/OFTStar.h"
#include "game/holding_states/HSDealerSteps.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/logic_effects/LEAShared.h"
#include "game/logic_effects/LET_Stars.h"
#include "game/map/Map64Ctrl.h"

namespace {

// Alive, visible and mortal: what a lightning card may strike.
bool Strikable(Enemy* e) { return e && !e->HasDead() && !e->IsImmortal && !e->IsHidingSomewhere; }

bool RunLightning(const char* key, Crdnt from, Crdnt at, int dmg) {
    return HSDealerSteps::RunEnemyCard(key, nullptr, from, at, HSDealerSteps::SetFirstAttDamage(dmg), true);
}

}  // namespace

void LEA_PopStarFromMe::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    if (malformed || !t) return;
    LET_PopStar pop;
    // FirstRadius is virtual, so a derived effect changes where the search begins without
    // repeating this method.
    pop.ParseParams({FirstRadius(), value, 0});
    pop.crdnt = t->Crdnt;
    pop.executorCrdnt = t->Crdnt;
    pop.RunEffect();
}

void LEA_DestroyStarFromMe::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!t || !map) return;
    if (OFTStar* star = map->GetOnFloorThingTypeHere<OFTStar>(t->Crdnt)) star->DestroyMe();
}

void LEA_LightningAttraction::RunEffect() {
    FightContext* s = FightContext::Current();
    if (malformed || !lea::Alive(TargetC.Get()) || !s) return;
    // The enemies are gathered before the first strike, because the share depends on their number
    // and a strike may change who is left.
    std::vector<Enemy*> struck;
    for (Enemy* e : s->GetAllEnemies(true))
        if (Strikable(e) && e->ActBuffDebuffHSMgr &&
            e->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actDebuff_inductiveMarking"))
            struck.push_back(e);
    if (struck.empty()) return;
    // The empty check above keeps this from dividing by zero. A value of 5 on two enemies is 2.5
    // and gives 2 each; 7 is 3.5 and gives 4 each.
    const int each = RoundUtil::HalfToEven(static_cast<float>(value) / static_cast<float>(struck.size()));
    bool ran = false;
    // The call stands left of the "or", so an earlier success can't short-circuit the later
    // strikes.
    for (Enemy* e : struck) ran = RunLightning("ec_lightningLand", e->Crdnt, e->Crdnt, each) || ran;
    if (ran && struck.size() == 1) HSDealerSteps::UnlockAchievement("ACH_LTNATTCTN_ONE");
}

void LEA_LightningChainAtt::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    FightContext* s = FightContext::Current();
    if (malformed || !t || !s) return;
    std::vector<Crdnt> cells;
    // The target itself is left out, and distance 3 still counts.
    for (Enemy* e : s->GetAllEnemies(true))
        if (e != t && Strikable(e) && GridMapUtils::GetBlockCntDistance(e->Crdnt, t->Crdnt) <= 3)
            cells.push_back(e->Crdnt);
    if (cells.empty()) return;
    const Crdnt at = cells[RandomUtil::RandomIdx(static_cast<int>(cells.size()), false)];
    RunLightning("ec_lightningChain", t->Crdnt, at, value);
}

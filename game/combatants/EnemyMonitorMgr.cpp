/*
 * Runs the chain of steps that ends with the bear enraged. The base update polls DealOnUpdate
 * until hasFinishMonitor is set; the bear's version searches the stage's enemies and starts the
 * first wait. Each later step is reached from the end callback of a wait on the bear's act
 * manager, checks the monitor through its Ref and looks the Enemy up again, so nothing found in an
 * earlier step is relied on.
 */
#include "game/combatants/EnemyMonitorMgr.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "game/combatants/Enemy.h"
#include "game/creatures/ActorActHelper.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/fight/StageCtrl.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/map/OnBodyDispEffMgr.h"

void EnemyMonitorMgr::Update() {
    if (!hasFinishMonitor) DealOnUpdate();
}

void BigBearBossMonitorMgr::DealOnUpdate() {
    StageCtrl* stage = StageCtrl::Current();
    if (!stage) return;
    for (Enemy* e : stage->GetAllEnemies(false)) {
        if (e->NameKey != "e_servitor_smallBear" || !e->HasDead()) continue;
        // The watch is used up here, before the bear is looked up: if its Enemy or act manager is
        // missing, no later frame tries again.
        hasFinishMonitor = true;
        eng::Log::Info("观察到小熊死了...");
        Enemy* bear = GetComponent<Enemy>();
        if (!bear || !bear->ActMgr) continue;
        eng::Ref<BigBearBossMonitorMgr> self(this);
        bear->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(1.0f), nullptr, [self] {
            if (BigBearBossMonitorMgr* m = self.Get()) m->HowlAndWaitAddBuff();
        });
    }
}

void BigBearBossMonitorMgr::HowlAndWaitAddBuff() {
    Enemy* bear = GetComponent<Enemy>();
    if (!bear) return;
    if (bear->ActMgr) {
        eng::Ref<BigBearBossMonitorMgr> self(this);
        // AddBuff is reached only through this wait. Without an act manager the bear still howls
        // below, but gets no buffs.
        bear->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(1.5f), nullptr, [self] {
            if (BigBearBossMonitorMgr* m = self.Get()) m->AddBuff();
        });
    }
    if (bear->BodyDispEffMgr) bear->BodyDispEffMgr->CreateDispEffect("BearHowl", EBodyPos::Head);
    MapFeedbackHooks::NewSound("ActorSounds/Bear/BearAngerRoar");
    ActorActHelper::ShakeMainCamera(2.0f, 0.15f, 40);
    MapFeedbackHooks::Rumble("Enemy_Roar");
}

void BigBearBossMonitorMgr::AddBuff() {
    Enemy* bear = GetComponent<Enemy>();
    if (!bear || !bear->ActBuffDebuffHSMgr) return;
    bear->ActBuffDebuffHSMgr->AddState(bear, "hs_actBuff_angerPerRound", 2, 99);
    bear->ActBuffDebuffHSMgr->AddState(bear, "hs_actBuff_anger", 4, 1);
    // The displayed plan is refreshed last, when both states have been added.
    bear->RefreshDispPlan();
}

void RegisterEnemyMonitors() {
    eng::ComponentRegistry::Register<EnemyMonitorMgr>("EnemyMonitorMgr");
    eng::ComponentRegistry::Register<BigBearBossMonitorMgr>("BigBearBossMonitorMgr");
}

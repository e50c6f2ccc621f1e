#include "game/fight/FTRoundSteps.h"

#include "engine/core/GameObject.h"
#include "game/cards/ActionEffectContainers.h"
#include "game/combatants/Enemy.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/FightSP_Ctrl.h"
#include "game/fight/StageCtrl.h"
#include "game/fight/WeatherCtrl.h"
#include "game/floor_things/OFTChargingPile.h"
#include "game/floor_things/OFTContainers.h"
#include "game/floor_things/OFTLightningSpirit.h"
#include "game/floor_things/OFTTrap.h"
#include "game/floor_things/TrapPop.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/OFTCountdownDestroy.h"
#include "game/map/OnFloorThing.h"

namespace {
StageCtrl* CurrStage(FTRoundCtrl* entity) {
    if (StageCtrl* s = StageCtrl::Current()) return s;
    return entity ? entity->GetComponent<StageCtrl>() : nullptr;
}
Map64Ctrl* CurrMap() {
    StageCtrl* s = StageCtrl::Current();
    return s ? s->MapCtrl.Get() : nullptr;
}
}  // namespace

void FTRoundStepTwoIdleFrames::ExecuteInUpdate(FTRoundCtrl* entity) {
    if (!entity) return;
    if (entity->IsStageIdleForStep()) {
        if (isNothingRunningLastFrame) {
            OnBeforeGoOn();
            entity->DoNextStep();
            // The step may be entered again within that call; it cleared the flag then.
            return;
        }
        isNothingRunningLastFrame = true;
    } else {
        isNothingRunningLastFrame = false;
    }
}

void FTRoundStepENV::Execute(FTRoundCtrl* entity) {
    lastEntity = entity;
    if (entity) entity->MarkWaitingForIdle();
    StageCtrl* stage = CurrStage(entity);
    Map64Ctrl* map = stage ? stage->MapCtrl.Get() : nullptr;
    if (map) map->AllFloorsDealOnEnvRoundStep();
    isNothingRunningLastFrame = false;
    if (map)
        for (OnFloorThing* t : map->GetAllOnFireOnFloorThings())
            if (t) t->TakeFireDamage();
    if (stage && stage->OnFloorThingRuntimeParent) {
        std::vector<eng::Ref<OFTCountdownDestroy>> countdowns;
        for (auto* c : stage->OnFloorThingRuntimeParent->GetComponentsInChildren<OFTCountdownDestroy>())
            if (c->CountdownTriggerAt == "FTRoundStepENV") countdowns.emplace_back(c);
        for (auto& c : countdowns)
            if (c) c->RunCountdown();
    }
    if (stage && stage->WeatherC) stage->WeatherC->DealOnPerRound();
    ActionEffectContainerWithHLAndRoundWt::ReleaseAllWaitingAt(
        ActionEffectContainerWithHLAndRoundWt::ERunAtRoundStep::ENV);
    RefreshContainerOFTs();
    RefreshTrap();
    RefreshTrapTrigger();
    RefreshOthers();
}

void FTRoundStepENV::OnBeforeGoOn() {
    StageCtrl* stage = CurrStage(lastEntity);
    if (stage && stage->WeatherC) stage->WeatherC->DealAfterPerRoundEff();
}

void FTRoundStepENV::RefreshContainerOFTs() {
    if (Map64Ctrl* map = CurrMap())
        for (auto* c : map->GetAllOnMapByType<OFTContainer>()) c->RefreshOnMyTurnStart();
}

// Every trap refreshes; each pop-up trap among them then tries to fire. Firing comes before the
// trigger pass's pops, so a trap popped in this step fires in the next round's.
void FTRoundStepENV::RefreshTrap() {
    Map64Ctrl* map = CurrMap();
    if (!map) return;
    for (eng::Ref<OFTTrap> t : map->GetAllOnMapByType<OFTTrap>()) {
        if (!t) continue;
        t->RefreshOnMyTurnStart();
        if (auto* pop = dynamic_cast<TrapPop*>(t.Get())) pop->TryToFire();
    }
}

// Every trigger reports a creature standing on it; then every pop-up trap that was told so, or
// whose self-pop round has come, pops if its cell is free.
void FTRoundStepENV::RefreshTrapTrigger() {
    Map64Ctrl* map = CurrMap();
    if (!map) return;
    for (eng::Ref<TrapPopTrigger> t : map->GetAllOnMapByType<TrapPopTrigger>())
        if (t) t->RefreshOnMyTurnStart();
    // At stage start (the player's trigger pass) the step has not run yet: the stage's loop counts.
    FTRoundCtrl* rounds = lastEntity;
    if (!rounds)
        if (StageCtrl* stage = StageCtrl::Current()) rounds = stage->RoundCtrl.Get();
    const int round = rounds ? rounds->RoundNum : 1;
    for (eng::Ref<TrapPop> pop : map->GetAllOnMapByType<TrapPop>())
        if (pop && (pop->IsReadyToPop() || round >= pop->SelfPopAt())) pop->CheckAndPop();
}

void FTRoundStepENV::FireAllPopTraps() {
    if (Map64Ctrl* map = CurrMap())
        for (eng::Ref<TrapPop> pop : map->GetAllOnMapByType<TrapPop>())
            if (pop) pop->TryToFire();
}

// Every lightning spirit, then every charging post.
void FTRoundStepENV::RefreshOthers() {
    StageCtrl* stage = CurrStage(lastEntity);
    if (!stage) return;
    for (OFTLightningSpirit* ls : stage->GetAllOFTByType<OFTLightningSpirit>())
        if (!ls->IsDestroying()) ls->RefreshOnMyTurnStart();
    for (OFTChargingPile* pile : stage->GetAllOFTByType<OFTChargingPile>())
        if (!pile->IsDestroying()) pile->RefreshOnMyTurnStart();
}

void FTRoundStepInteractive::Execute(FTRoundCtrl* entity) {
    lastEntity = entity;
    if (entity) entity->MarkWaitingForIdle();
    isNothingRunningLastFrame = false;
    StageCtrl* stage = CurrStage(entity);
    if (FightSP_Ctrl* sp = stage ? stage->SPCtrl.Get() : nullptr) sp->RunOnRoundStep();
}

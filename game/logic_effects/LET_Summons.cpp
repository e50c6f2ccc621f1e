/*
 * Queues enemy births, plants a decoy and turns gas cells into circles, all through the current
 * stage. Each effect looks the stage up when it runs and changes nothing without one. Summons only
 * add entries to the stage's delayed-birth list and then call on the round loop's birth step,
 * while the decoy and the circles are put on the map within the same call.
 */
#include "game/logic_effects/LET_Summons.h"

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "game/core/GridMapUtils.h"
#include "game/core/ObjectMaker.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/FTRoundStepEnemyBorn.h"
#include "game/fight/StageCtrl.h"
#include "game/core/RandomUtil.h"
#include "game/floor_things/OFTContainers.h"
#include "game/floor_things/StepOnTraps.h"
#include "game/floor_things/TrapPopDarkMage.h"
#include "game/logic_effects/LETCells.h"
#include "game/logic_effects/LET_PlantTraps.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/TemplateProtoCache.h"

void LET_SummonEnemies::ParseParams(const Param3Types& p) {
    param = p;
    nameKey = p.StrParam;
    amt = p.IntParam;
}

void LET_SummonEnemies::RunEffect() {
    const std::string path = "Prefabs/Enemies/" + nameKey;
    OnFloorThing* tmpl = nameKey.empty() ? nullptr : TemplateProtoCache::Load<OnFloorThing>(path);
    if (!tmpl) {
        eng::Log::Warning("LET_SummonEnemies: no enemy template at \"" + path + "\"; nothing summoned");
        return;
    }
    StageCtrl* stage = StageCtrl::Current();
    if (!stage) return;
    // An amt of 0 or less queues nothing, yet the birth step below is still called.
    for (int i = 0; i < amt; ++i) {
        DelayToBornOFTInfo info;
        info.OFTOrgObj = tmpl;
        info.OnFloorThingPath = path;
        info.Trigger_RoundCountdown = 1;
        info.CanAutoCalculateBorn = false;
        info.IsSummon = true;
        stage->DelayToBornOFTList.push_back(std::move(info));
    }
    // The entries must be in the list before the step runs, so that it finds them. Without a round
    // loop or a birth state they just stay queued.
    FTRoundCtrl* loop = stage->RoundCtrl.Get();
    auto* born = loop && loop->StepFSM ? loop->StepFSM->GetStateObjByClass<FTRoundStepEnemyBorn>() : nullptr;
    if (born) born->DealTipOrBorn(true);
}

bool LET_PlantFakeEnemy::IsThisPosValid(Crdnt c) {
    Map64Ctrl* map = StageCtrl::CurrentMap();
    // The executor's own cell has to be excluded by name, since its distance of 0 would pass the
    // limit of 2.
    return map && c != executorCrdnt && GridMapUtils::GetBlockCntDistance(c, executorCrdnt) <= 2 &&
           map->CanStepInto(c) && !map->GetOnFloorThingTypeHere<OFTC_FakeEnemy>(c);
}

void LET_PlantFakeEnemy::RunEffect() {
    StageCtrl* stage = StageCtrl::Current();
    Map64Ctrl* map = StageCtrl::CurrentMap();
    if (!stage || !map) return;
    const std::string path = "Prefabs/OnMapThings/SP/" + param.StrParam;
    if (param.StrParam.empty() || !TemplateProtoCache::Load<OFTC_FakeEnemy>(path)) {
        eng::Log::Warning("LET_PlantFakeEnemy: no decoy template at \"" + path + "\"; nothing planted");
        return;
    }
    eng::GameObject* go = eng::Templates::Instantiate(path, stage->OnFloorThingRuntimeParent.Get());
    auto* decoy = go ? go->GetComponent<OFTC_FakeEnemy>() : nullptr;
    if (!decoy) {
        // Without the decoy component the instance would stay under the runtime parent with no
        // place on the map, so it is destroyed again.
        if (go) eng::Destroy(go);
        return;
    }
    go->SetActive(true);
    decoy->PrefabFrom = path;
    // The decoy joins the cell's list first, so that the position and occlusion passes after it
    // can take it into account.
    map->AddOnFloorThing(crdnt, decoy);
    map->RefreshOnFloorThingsPos(crdnt);
    decoy->RefreshOnPlayStart();
    map->CheckAndRefreshAllOcclusion(nullptr, true);
}

void LET_DMRndCircle::RunEffect() {
    StageCtrl* stage = StageCtrl::Current();
    Map64Ctrl* map = StageCtrl::CurrentMap();
    if (!stage || !map || !let_cell::FightPlayer()) return;
    std::vector<Crdnt> cands;
    for (TrapBlackGas* g : stage->GetAllOFTByType<TrapBlackGas>())
        if (!g->IsDestroying()) cands.push_back(g->Crdnt);
    int made = 0;
    while (made < param.IntParam && !cands.empty()) {
        const Crdnt c = RandomUtil::RandomOneFromList(cands);
        // This also drops the drawn cell, at distance 0, so the loop must end. With gas on three
        // cells in a row and IntParam 3, drawing the middle one leaves no candidate and gives one
        // circle, while drawing an end leaves the other end and gives two.
        std::erase_if(cands, [c](Crdnt o) { return GridMapUtils::GetBlockCntDistance(o, c) <= 1; });
        if (TrapBlackGas* gas = map->GetOnFloorThingTypeHere<TrapBlackGas>(c)) gas->DestroyMe();
        LET_PlantTrap plant;
        plant.crdnt = c;
        plant.ParseParams(Param3Types{"TrapPopDarkMageCircle", 99, 0});
        plant.RunEffect();
        if (auto* circle = map->GetOnFloorThingTypeHere<TrapPop_DarkMageCircle>(c)) circle->InitDistance = 0;
        ++made;
    }
}

void RegisterSummonEffects() {
    ObjectMaker::Register<LogicEffectOnMapTile, LET_SummonEnemies>("LET_SummonEnemies");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_PlantFakeEnemy>("LET_PlantFakeEnemy");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_DMRndCircle>("LET_DMRndCircle");
}

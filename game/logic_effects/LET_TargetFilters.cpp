/*
 * Decides which cells a card may target and, for the freeze and the nature power, acts on the
 * chosen cell. The tests read the current map afresh on each call and answer false without one.
 * ParseParams has to run before a test that uses a range. RunEffect looks the cell's contents up
 * again and does not repeat the range test, so the caller is expected to pass a cell that was
 * found valid.
 */
#include "game/logic_effects/LET_TargetFilters.h"

#include <algorithm>

#include "game/combatants/Enemy.h"
#include "game/core/GridMapUtils.h"
#include "game/core/ObjectMaker.h"
#include "game/creatures/Creature.h"
#include "game/floor_things/TricksterNaturePwrConf.h"
#include "game/floor_things/TricksterNaturePwrDealer.h"
#include "game/map/FightContext.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/logic_effects/EffectParams.h"
#include "game/logic_effects/LETCells.h"
#include "game/map/HighlightTiles.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/OnFloorThing.h"

namespace {

bool EnemyOn(::Crdnt c) {
    Map64Ctrl* map = FightContext::CurrentMap();
    return map && map->GetOnFloorThingTypeHere<Enemy>(c);
}

}  // namespace

bool LET_EnemyInRange::IsThisPosValid(::Crdnt c) {
    // Without an executor there is no cell to measure from, so the answer is no. The limit is
    // inclusive: with IntParam 2 an enemy two blocks away passes.
    return OftExecutor && EnemyOn(c) && GridMapUtils::GetBlockCntDistance(OftExecutor->Crdnt, c) <= param.IntParam;
}

bool LET_EnemyOnlyFilter::IsThisPosValid(::Crdnt c) { return EnemyOn(c); }

bool LET_OVDETECT_CanStepInto::IsThisPosValid(::Crdnt c) {
    Map64Ctrl* map = FightContext::CurrentMap();
    return map && map->CanStepInto(c);
}

bool LET_OVDETECT_CrsSlshEndOK::IsThisPosValid(::Crdnt c) {
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!map) return false;
    // This depends on the slices the map holds at the moment of the call, so the answer changes as
    // soon as the highlight does.
    for (HighlightSliceV3* s : map->GetHLSliceHere(c))
        if (s && s->Info && s->Info->SliceName == "AttCrsSlshEndOK") return true;
    return false;
}

bool LET_InRangeCreatureFroze::IsThisPosValid(::Crdnt c) {
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!map || !OftExecutor) return false;
    auto cells = GridMapUtils::GetAllGridsRadius(OftExecutor->Crdnt, Range, false);
    return std::find(cells.begin(), cells.end(), c) != cells.end() && map->GetOnFloorThingTypeHere<Creature>(c);
}

void LET_InRangeCreatureFroze::RunEffect() {
    Map64Ctrl* map = FightContext::CurrentMap();
    Creature* c = map ? map->GetOnFloorThingTypeHere<Creature>(crdnt) : nullptr;
    // The creature is looked up by crdnt alone; one without a state manager is left as it is.
    if (c && c->ActBuffDebuffHSMgr) c->ActBuffDebuffHSMgr->AddState(nullptr, "hs_actDebuff_freeze", -1, 2);
}

void LET_NaturePwr::ParseParams(const Param3Types& p) {
    param = p;
    // Reset first, so that parsing again with an empty or malformed text does not keep the earlier
    // damage.
    extraDmg = 0;
    if (p.StrParam.empty()) return;
    // A plain decimal, whatever the machine's locale.
    if (auto v = EffectParams::ReadInt(p.StrParam))
        extraDmg = *v;
    else
        EffectParams::MalformedParam(typeid(LET_NaturePwr), p.StrParam);
}

bool LET_NaturePwr::IsThisPosValid(::Crdnt c) {
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!map) return false;
    // The range only counts with an executor; without one, cells at any distance go on to the
    // object test.
    if (OftExecutor) {
        auto cells = GridMapUtils::GetAllGridsRadius(OftExecutor->Crdnt, param.IntParam, false);
        if (std::find(cells.begin(), cells.end(), c) == cells.end()) return false;
    }
    auto* list = map->GetOnFloorThingsByCrdnt(c);
    if (!list) return false;
    for (OnFloorThing* t : *list) {
        if (!t || t->IsDestroying()) continue;
        // One open side is enough: an object blocked on three sides with a creature on the fourth
        // passes, while one shut in by blocked cells and the map's edge does not. The neighbours
        // are taken from the object's own cell.
        bool way = false;
        for (::Crdnt nb : GridMapUtils::GetNB4Grid(t->Crdnt, false))
            if (GridMapUtils::IsInMap(nb) && (map->CanStepInto(nb) || map->GetOnFloorThingTypeHere<Creature>(nb))) {
                way = true;
                break;
            }
        if (way && !let_cell::IsHiddenPop(t) && t->GetComponent<TricksterNaturePwrConf>()) return true;
    }
    return false;
}

void LET_NaturePwr::RunEffect() {
    // The test is content with one fitting object, but the run takes every conf found on the
    // cell's living things.
    std::vector<TricksterNaturePwrConf*> confs;
    for (OnFloorThing* t : let_cell::ThingsOn(crdnt))
        if (!t->IsDestroying())
            if (auto* conf = t->GetComponent<TricksterNaturePwrConf>()) confs.push_back(conf);
    // Collected first: a power destroys its object and changes the cell's list.
    for (TricksterNaturePwrConf* conf : confs) {
        // Written before Run, so that the dealer finds it in the conf. At 0 or below the conf
        // keeps the value it already has.
        if (extraDmg > 0) conf->RuntimeAdditionVal = extraDmg;
        TricksterNaturePwrDealer::Run(conf);
    }
}

void RegisterTargetFilterEffects() {
    ObjectMaker::Register<LogicEffectOnMapTile, LET_EnemyInRange>("LET_EnemyInRange");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_EnemyOnlyFilter>("LET_EnemyOnlyFilter");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_OVDETECT_CanStepInto>("LET_OVDETECT_CanStepInto");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_OVDETECT_CrsSlshEndOK>("LET_OVDETECT_CrsSlshEndOK");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_InRangeCreatureFroze>("LET_InRangeCreatureFroze");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_NaturePwr>("LET_NaturePwr");
}

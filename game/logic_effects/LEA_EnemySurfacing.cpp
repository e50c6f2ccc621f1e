/*
 * Turns snow on the map into maximum HP for one creature, and chooses the cell where a hidden
 * enemy will come up. For the first, ParseParam stores three numbers, RunEffect changes the floor
 * at once, and with melted snow the HP waits for AddMaxHPWithFXGOKill, run from the target's
 * action manager. For the second, RunEffect is the gate and RunDrillOutPreview makes the choice.
 * The zone it stores in actionEarlyHLZoneCtrl blocks another choice for as long as it is set.
 */
#include "game/logic_effects/LEA_EnemySurfacing.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/core/GridMapUtils.h"
#include "game/core/PoolFactory.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/fight/StageCtrl.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/logic_effects/LEAShared.h"
#include "game/map/FloorKinds.h"
#include "game/map/HighlightTiles.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"

// ---- the snow bull ----

void LEA_BullSnowMeat::ParseParam(const std::string& s) {
    strParam = s;
    auto v = lea::Ints(typeid(*this), s, 3);
    malformed = !v;
    if (v) {
        upBase = (*v)[0];
        upPerSnowTile = (*v)[1];
        distance = (*v)[2];
    }
}

void LEA_BullSnowMeat::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    StageCtrl* stage = lea::Stage();
    Map64Ctrl* map = StageCtrl::CurrentMap();
    if (malformed || !t || t->HasDead() || !stage || !map) return;
    // Total and list start afresh, so a second run of the same object does not build on the first.
    // With base 2, 3 per tile and 4 melted tiles, totalUp ends at 14.
    totalUp = upBase;
    fxGOList.clear();
    constexpr const char* kSuck = "Prefabs/FXEffectInStage/SnowSuck";
    int melted = 0;
    for (Crdnt c : GridMapUtils::GetAllGridsRadius(t->Crdnt, distance, false)) {
        if (!dynamic_cast<SnowThickTile*>(map->GetFloorGOByCrdnt(c))) continue;
        totalUp += upPerSnowTile;
        ++melted;
        map->ChangeFloorRuntime(c, "Snow");
        if (eng::GameObject* fx = PoolFactory::Instance()->Spawn(kSuck, stage->FXRuntimeParent.Get(), true)) {
            fx->transform().SetPosition(map->GetPosOnTile(c, false));
            eng::Tweens::DOMove(fx, t->transform().position(), 1.0f);
            fxGOList.emplace_back(fx);
        }
    }
    if (!t->ActMgr) return;
    float wait = 1.0f;
    if (melted == 0) {
        t->AddMaxHP(totalUp, true);
    } else {
        wait = 1.3f;
        // The callback owns a copy of the effect, with totalUp and fxGOList in it, so it does not
        // depend on this object living through the wait.
        t->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(0.8f), nullptr,
                                  [self = *this]() mutable { self.AddMaxHPWithFXGOKill(); });
    }
    t->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(wait), nullptr, nullptr);
}

void LEA_BullSnowMeat::AddMaxHPWithFXGOKill() {
    // The target is looked up again because it may be gone after the wait; the visuals are cleared
    // either way.
    if (Creature* t = lea::Alive(TargetC.Get())) t->AddMaxHP(totalUp, true);
    for (auto& ref : fxGOList)
        if (eng::GameObject* go = ref.Get()) {
            // The tween lasts 1 s and this runs after a 0.8 s wait, so it is stopped before its
            // object is destroyed.
            eng::Tweens::Kill(go);
            eng::Destroy(go);
        }
    fxGOList.clear();
}

// ---- the burrowing enemy's surfacing ----

void LEA_DrillOutLocatePlayer::RunEffect() {
    auto* e = dynamic_cast<Enemy*>(lea::Alive(TargetC.Get()));
    if (!e || !lea::Stage() || !StageCtrl::CurrentMap() || !lea::Stage()->PlayerRuntime.Get() || !e->IsHidingSomewhere)
        return;
    RunDrillOutPreview();
}

void LEA_DrillOutLocatePlayer::RunDrillOutPreview() {
    auto* e = dynamic_cast<Enemy*>(TargetC.Get());
    StageCtrl* stage = lea::Stage();
    Map64Ctrl* map = StageCtrl::CurrentMap();
    OnFloorThing* player = stage ? stage->PlayerRuntime.Get() : nullptr;
    if (!e || !map || !player || e->actionEarlyHLZoneCtrl) return;
    Crdnt at = e->CanDoMove ? player->Crdnt : e->Crdnt;
    if (FloorTile* floor = map->GetFloorGOByCrdnt(at); floor && floor->NameKey == "flr_water") {
        const auto zone = map->DetectSameFloorZone(at, "flr_water");
        std::vector<Crdnt> shore;
        // The shore is made of the 4-neighbours outside the water zone. The duplicate check keeps
        // a cell that touches two water cells from counting twice in the random pick.
        for (Crdnt z : zone.order)
            for (Crdnt n : GridMapUtils::GetNB4Grid(z, false))
                if (!zone.Contains(n) && std::find(shore.begin(), shore.end(), n) == shore.end()) shore.push_back(n);
        // The first pass finds the smallest distance, the second gathers the cells that have it:
        // distances 3, 2, 2 leave two candidates. With no shore at all, the water cell stays
        // chosen.
        int best = INT_MAX;
        for (Crdnt c : shore) best = std::min(best, GridMapUtils::GetBlockCntDistance(c, at));
        std::vector<Crdnt> nearest;
        for (Crdnt c : shore)
            if (GridMapUtils::GetBlockCntDistance(c, at) == best) nearest.push_back(c);
        if (!nearest.empty()) at = RandomUtil::RandomOneFromList(nearest);
    }
    // This comes after the lake search so that it overrides it: a held enemy surfaces on its own
    // cell, even in water.
    if (e->ActBuffDebuffHSMgr && e->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actDebuff_noMove")) at = e->Crdnt;
    MapFeedbackHooks::NewSound("AttMoveSounds/SandWarning");
    const std::vector<HighlightTileInfo> list{{"ImpaleWarning", at}};
    HSV3ZoneCtrl* zone = HSV3ZoneCtrl::CreateNew("Enemy_" + e->gameObject()->name() + " HLActionEarlyZone", e, &list,
                                                 nullptr, nullptr, nullptr, true);
    e->actionEarlyHLZoneCtrl = zone;
    eng::Vec2 pos = map->GetPosOnTile(at, false);
    // The first highlight slice gives the position when there is one; otherwise the tile position
    // stands.
    if (zone && !zone->HLSlices.empty() && zone->HLSlices.front()) pos = zone->HLSlices.front()->transform().position();
    e->transform().SetPosition(pos);
    eng::Log::Info("地刺虫即将抵达：(" + std::to_string(at.x) + ", " + std::to_string(at.y) + "), pos=(" +
                   std::to_string(pos.x) + ", " + std::to_string(pos.y) + ")");
}

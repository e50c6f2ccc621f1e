/*
 * Puts pooled stars on the map and lets a creature pick up what lies on a cell. The planters stand
 * a star directly on the target cell, with hooks for subclasses before it is readied and after it
 * stands; the pop effects ready a star and then let it jump from one cell to another. All of them
 * get their star from SpawnStar, which may give none. CanTakeAStar is the landing test of the pop
 * effects, not of the planters.
 */
#include "game/logic_effects/LET_Stars.h"

#include <algorithm>
#include <unordered_set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/GridMapUtils.h"
#include "game/core/ObjectMaker.h"
#include "game/core/PoolFactory.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/Creature.h"
#include "game/creatures/RunQueries.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/OFTPickable.h"
#include "game/floor_things/OFTStar.h"
#include "game/logic_effects/LEAShared.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/OFTCanBeHit.h"

namespace {
constexpr const char* kStarPath = "Prefabs/OnMapThings/SP/StarLight";
// Caps both the starting radius and the widening in LET_PopStar.
constexpr int kMaxRadius = 8;

// A star from the pool under the stage's things, active; nothing outside a fight.
OFTStar* SpawnStar() {
    // Null without a warning outside a fight, null with one when the pool yields no star; callers
    // must test for it.
    StageCtrl* stage = StageCtrl::Current();
    if (!stage || !stage->MapCtrl) return nullptr;
    auto* star = PoolFactory::Instance()->Spawn<OFTStar>(kStarPath, stage->OnFloorThingRuntimeParent.Get());
    if (!star) eng::Log::Warning(std::string("star effects: no star at ") + kStarPath);
    return star;
}

// A star may land where none lies and where one can step, or something stands that can be hit.
bool CanTakeAStar(Map64Ctrl* map, Crdnt c) {
    if (map->GetOnFloorThingTypeHere<OFTStar>(c)) return false;
    return map->CanStepInto(c) || map->GetOnFloorThingTypeHere<OFTCanBeHit>(c);
}
}  // namespace

// The step order is what the hooks rely on: BeforeReady runs before RefreshOnPlayStart, AfterStand
// once the star is on its cell. A cell that already has a star is left as it is.
void LET_PlantStarHere::RunEffect() {
    Map64Ctrl* map = StageCtrl::CurrentMap();
    if (!map || map->GetOnFloorThingTypeHere<OFTStar>(crdnt)) return;
    OFTStar* star = SpawnStar();
    if (!star) return;
    BeforeReady(star);
    star->RefreshOnPlayStart();
    star->StandJustAtCrdnt(crdnt);
    AfterStand(star);
    map->RefreshOnFloorThingsPos(crdnt);
}

void LET_PlantStarNormalHere::BeforeReady(OFTStar* star) { star->SetDoNotChangeToUltra(true); }

void LET_PlantStarUltraHere::AfterStand(OFTStar* star) {
    // The star may already be ultra by the time it stands, so it is changed only if it is not.
    if (!star->IsUltraStar()) star->ChangeToUltraStar();
}

void LET_PopStar::ParseParams(const Param3Types& p) {
    param = p;
    if (p.StrParam.empty()) return;
    radius = lea::Int(typeid(LET_PopStar), p.StrParam);
    // Text that gives no number makes RunEffect place nothing, rather than fall back to the
    // default radius.
    badRadius = !radius;
}

void LET_PopStar::RunEffect() {
    const int wanted = param.IntParam;
    if (wanted < 1 || badRadius) return;
    StageCtrl* stage = StageCtrl::Current();
    Map64Ctrl* map = StageCtrl::CurrentMap();
    if (!stage || !map) return;
    int r = 3;
    if (RunQueries::HasThisLA("la_c1B_rngLess"))
        r = 2;
    else if (RunQueries::HasThisLA("la_c1B_rngLessEX"))
        r = 1;
    // A radius from StrParam overrides both the default 3 and the shortened ranges; a negative one
    // becomes 0. Above 8 the loop is skipped and the log shows 0 placed.
    if (radius) r = *radius;
    r = std::max(r, 0);
    int placed = 0;
    if (r <= kMaxRadius) {
        std::unordered_set<Crdnt> used;
        while (true) {
            std::vector<Crdnt> cells = GridMapUtils::GetAllGridsRadius(crdnt, r, false);
            // The list is rebuilt for every star, and used bars cells already chosen even if the
            // map does not yet show the star there.
            std::erase_if(cells, [&](Crdnt c) {
                return !CanTakeAStar(map, c) || used.count(c) || !stage->IsGroupToGoPosHoldOK("Star", c);
            });
            if (cells.empty()) {
                // The radius grows only when no cell is left, and stays grown. With 3 wanted,
                // radius 2 and two free cells, two stars land, then the third is sought at 3. At 8
                // it gives up, short of the count.
                if (r >= kMaxRadius || placed >= wanted) break;
                ++r;
                continue;
            }
            const Crdnt at = RandomUtil::RandomOneFromList(cells);
            OFTStar* star = SpawnStar();
            // Without this break a failing spawn would loop forever, since neither the count nor
            // the free cells would change.
            if (!star) break;
            star->RefreshOnPlayStart();
            star->PopToFloor(crdnt, at);
            used.insert(at);
            if (++placed >= wanted) break;
        }
    }
    eng::Log::Info("LET_PopStar " + std::to_string(placed) + "/" + std::to_string(wanted));
}

bool LET_PopStarTo::IsThisPosValid(Crdnt cell) {
    Map64Ctrl* map = StageCtrl::CurrentMap();
    const Crdnt from = OftExecutor ? OftExecutor->Crdnt : executorCrdnt;
    // A card's IntParam above 0 is its reach (an upgrade raises it); otherwise 3.
    const int reach = param.IntParam > 0 ? param.IntParam : 3;
    // With IntParam 0 the reach is 3, so a cell 3 blocks away passes and one 4 away fails. The map
    // is tested first because CanTakeAStar uses it unchecked.
    return map && GridMapUtils::GetBlockCntDistance(from, cell) <= reach && CanTakeAStar(map, cell);
}

void LET_PopStarTo::RunEffect() {
    // The same origin as in the placement test, so the jump starts where the reach was measured.
    // The target is not tested again here.
    const Crdnt from = OftExecutor ? OftExecutor->Crdnt : executorCrdnt;
    if (OFTStar* star = SpawnStar()) {
        star->RefreshOnPlayStart();
        star->PopToFloor(from, crdnt);
    }
}

void LET_PickUpItemOnFloor::RunEffect() {
    auto* picker = dynamic_cast<Creature*>(OftExecutor.Get());
    Map64Ctrl* map = StageCtrl::CurrentMap();
    if (!picker || !map) return;
    // A local list, so pickups that change the cell do not disturb the walk, which runs from the
    // last thing to the first.
    std::vector<OFTPickable*> here = map->GetAllOnFloorThingTypeHere<OFTPickable>(crdnt);
    for (auto it = here.rbegin(); it != here.rend(); ++it) (*it)->OnPickBySomeone(picker);
}

void RegisterStarEffects() {
    ObjectMaker::Register<LogicEffectOnMapTile, LET_PlantStarHere>("LET_PlantStarHere");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_PlantStarNormalHere>("LET_PlantStarNormalHere");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_PlantStarUltraHere>("LET_PlantStarUltraHere");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_PopStar>("LET_PopStar");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_PopStarTo>("LET_PopStarTo");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_PickUpItemOnFloor>("LET_PickUpItemOnFloor");
}

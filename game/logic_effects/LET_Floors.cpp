/*
 * Changes floors in a cross around the target, releases cold air, and lets hail strike a cell. The
 * floor changers take the cells one by one, leave those that a floor-bound thing holds, and give
 * one wait and one sound for the whole cross. Cold air is spawned from the pool, planted, and
 * followed by a refresh of what depends on the grid. The hail effects put a copy of themselves
 * behind a half-second wait of the player and then act on the cell as it is at that moment.
 */
#include "game/logic_effects/LET_Floors.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Player.h"
#include "game/core/GridMapUtils.h"
#include "game/core/ObjectMaker.h"
#include "game/core/PoolFactory.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/Creature.h"
#include "game/map/FightContext.h"
#include "game/floor_things/OFTCoverPlants.h"
#include "game/floor_things/OFTDriftingHazards.h"
#include "game/floor_things/OFTTrap.h"
#include "game/floor_things/TrapFires.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/logic_effects/LETCells.h"
#include "game/logic_effects/LET_PlantTraps.h"
#include "game/logic_effects/LET_Sprays.h"
#include "game/map/FloorKinds.h"
#include "game/map/FloorTile.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/map/OFTCanBeHit.h"
#include "game/map/OFTPlacementConfs.h"

namespace {
constexpr const char* kColdAirPath = "Prefabs/OnMapThings/Env/OFT_ColdAir";

using let_cell::FightPlayer;
using let_cell::PlayerWait;
using let_cell::ThingsOn;

// Feedback only; outside a fight it does nothing, and the floor change does not depend on it.
void CellEffect(const std::string& path, ::Crdnt cell) {
    FightContext* stage = FightContext::Current();
    Map64Ctrl* map = FightContext::CurrentMap();
    if (stage && map) let_cell::SpawnEffect(path, stage->StageObject(), map->GetPosOnTile(cell, false));
}

bool HasBoundThing(::Crdnt cell) {
    // A thing already being destroyed no longer holds the floor. This test only looks, so fires
    // stay as they are.
    for (OnFloorThing* t : ThingsOn(cell))
        if (t->IsBindOnFloor && !t->IsDestroying()) return true;
    return false;
}

// Walks the cell's things in list order, putting out plain fires and handing every other thing
// to `other`; a floor-bound thing ends the walk and answers false (the cell keeps its floor).
bool PutOutFiresUntilBound(::Crdnt cell, const std::function<void(OnFloorThing*)>& other) {
    // What came before the bound thing stays handled: with a fire first and a bound thing second,
    // the fire is out and the answer is still false.
    for (OnFloorThing* t : ThingsOn(cell)) {
        if (t->IsDestroying()) continue;
        if (t->IsBindOnFloor) return false;
        if (dynamic_cast<TrapFire*>(t) || dynamic_cast<TrapSmallFire*>(t))
            t->DestroyMe();
        else
            other(t);
    }
    return true;
}

// The first trap of the cell goes, unless it is a pop-up trap still hidden.
void BreakTrap(Map64Ctrl* map, ::Crdnt cell) {
    OFTTrap* trap = map->GetOnFloorThingTypeHere<OFTTrap>(cell);
    if (trap && !let_cell::IsHiddenPop(trap)) trap->DestroyMe();
}

void Splash(::Crdnt cell) {
    CellEffect("Prefabs/Weather/WaterPoolSplashPS", cell);
    PlayerWait(1.0f);
}

// Cold air from the pool on the cell, planted as the configured planter plants.
void ReleaseColdAir(::Crdnt cell, ::Crdnt from) {
    FightContext* stage = FightContext::Current();
    PoolFactory* pools = PoolFactory::Instance();
    if (!stage || !pools) return;
    // The pool may give nothing; the release then ends before anything on the grid has changed.
    auto* air = pools->Spawn<OFTColdAir>(kColdAirPath, stage->OnFloorThingParent());
    if (!air) return;
    air->PrefabFrom = kColdAirPath;
    let_plant::PutOnCell(air, cell);
    // Both refreshes come after the planting, so that the player's walkable area and the mouse
    // hover are worked out with the air in place.
    if (auto* p = dynamic_cast<Player*>(FightPlayer())) p->RedetectWalkableAreaOnCardPlayST();
    if (Map64Ctrl* map = FightContext::CurrentMap()) map->RefreshMouseHover(true);
    eng::Log::Info("cold air released at " + let_cell::Text(cell) + " by the effect at " + let_cell::Text(from));
}
}  // namespace

// ---- floor changers ----

void LET_DarkSandFloorX::RunEffect() {
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!map) return;
    for (::Crdnt c : GridMapUtils::GetNB4Grid(crdnt, true)) {
        FloorTile* floor = map->GetFloorGOByCrdnt(c);
        // Sand that is already there is skipped, which also saves its dust effect. The test reads
        // the tile's NameKey, while ChangeFloorRuntime takes a floor name, so the two strings are
        // not interchangeable.
        if ((floor && floor->NameKey == "flr_blackSand") || HasBoundThing(c)) continue;
        map->ChangeFloorRuntime(c, "DarkSand");
        CellEffect("Prefabs/FXEffectInStage/DarkSandDustSmoke", c);
    }
    // Stands outside the loop: five changed cells still cost one wait of 1.5 s, not five.
    PlayerWait(1.5f);
    MapFeedbackHooks::NewSound("StepSounds/Sand");
}

void LET_IceFloorX::RunEffect() {
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!map) return;
    for (::Crdnt c : GridMapUtils::GetNB4Grid(crdnt, true)) {
        FloorTile* floor = map->GetFloorGOByCrdnt(c);
        // Ice, thick snow and snow road are left as they are, and a cell without a tile has
        // nothing to freeze. The test comes before the walk below, so fires on such cells keep
        // burning.
        if (!floor || dynamic_cast<IceTile*>(floor) || dynamic_cast<SnowThickTile*>(floor) ||
            floor->NameKey == "flr_snowRoad")
            continue;
        bool refused = false;
        // A thing whose placement rules forbid ice keeps the floor from freezing. It sets refused
        // without ending the walk, so plain fires on that cell are put out even though the floor
        // stays.
        const bool free = PutOutFiresUntilBound(c, [&refused](OnFloorThing* t) {
            if (auto* put = t->gameObject()->GetComponent<OFTPutConf>())
                for (const std::string& name : put->BlacklistFloorNames)
                    if (name == "Ice") refused = true;
        });
        if (!free || refused) continue;
        // Must be set before the change, so that a creature already standing here does not get the
        // effect of stepping onto the new floor.
        if (auto* creature = map->GetOnFloorThingTypeHere<Creature>(c)) creature->IsSkipWalkStepIntoEffThisTime = true;
        map->ChangeFloorRuntime(c, "Ice");
        CellEffect("Prefabs/FXEffectInStage/IceDustSmoke", c);
    }
    PlayerWait(1.5f);
    MapFeedbackHooks::NewSound("Weather/FloorToIce");
}

void LET_WaterFloorX::RunEffect() {
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!map) return;
    for (::Crdnt c : GridMapUtils::GetNB4Grid(crdnt, true)) {
        // Water also ends burning on creatures. The walk stops at a bound thing, so creatures
        // listed after it keep their state.
        const bool free = PutOutFiresUntilBound(c, [](OnFloorThing* t) {
            auto* creature = dynamic_cast<Creature*>(t);
            if (creature && creature->ActBuffDebuffHSMgr)
                creature->ActBuffDebuffHSMgr->RemoveAllHSByKey("hs_actDebuff_onFire");
        });
        if (!free) continue;
        map->ChangeFloorRuntime(c, "Water");
        CellEffect("Prefabs/Weather/WaterPoolSplashPS", c);
    }
    PlayerWait(1.5f);
    MapFeedbackHooks::NewSound("Weather/FloorToWater");
}

bool LET_ThickSnowFloor::IsThisPosValid(::Crdnt c) {
    Map64Ctrl* map = FightContext::CurrentMap();
    FloorTile* floor = map ? map->GetFloorGOByCrdnt(c) : nullptr;
    // Only plain snow can be thickened; any other floor, or no tile at all, refuses the cell.
    if (!floor || floor->NameKey != "flr_snow") return false;
    // An occupied cell is allowed too, as long as what stands there can be hit.
    return map->CanStepInto(c) || map->GetOnFloorThingTypeHere<OFTCanBeHit>(c) != nullptr;
}

void LET_ThickSnowFloor::RunEffect() {
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!map) return;
    // The floor is not tested again here: the limit to plain snow rests on IsThisPosValid having
    // been asked first.
    map->ChangeFloorRuntime(crdnt, "SnowThick");
    PlayerWait(1.0f);
}

// ---- cold air ----

void LET_MakeColdAir::RunEffect() {
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!map) return;
    std::vector<::Crdnt> cells;
    // Neighbours that already hold cold air are left out, so none gets a second one; if all of
    // them do, nothing is released.
    for (::Crdnt c : GridMapUtils::GetNB4Grid(crdnt, false))
        if (!map->GetOnFloorThingTypeHere<OFTColdAir>(c)) cells.push_back(c);
    if (cells.empty()) return;
    // One or two cells, drawn afresh on each run; crdnt is passed along just for the log line.
    for (::Crdnt c : RandomUtil::PickNFromList(RandomUtil::RangeInclude(1, 2), cells)) ReleaseColdAir(c, crdnt);
}

void LET_MakeColdAirHere::RunEffect() {
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!map) return;
    // Air already on the cell is replaced here, where LET_MakeColdAir would pass the cell over.
    if (auto* old = map->GetOnFloorThingTypeHere<OFTColdAir>(crdnt)) old->DestroyMe();
    ReleaseColdAir(crdnt, crdnt);
}

// ---- hail ----

void LET_BigHailStone::RunEffect() {
    // The delay hangs on the player's wait, so without a player there is nothing to call the
    // second half.
    if (!FightPlayer()) return;
    // The callback owns this copy, which keeps crdnt and the parameters available however long the
    // original effect lives.
    auto later = std::make_shared<LET_BigHailStone>(*this);
    PlayerWait(0.5f, [later] { later->DealOnCenter(); });
}

void LET_BigHailStone::DealOnCenter() {
    // Fetched anew, since the fight may have ended during the wait.
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!map) return;
    MapFeedbackHooks::NewSound("Weather/Hailstone");
    if (auto* tree = map->GetOnFloorThingTypeHere<OFTSnowyTree>(crdnt)) tree->ShakeSnowDown(true);
    BreakTrap(map, crdnt);
    // Read after the tree and the trap have been dealt with, so the branches below judge the floor
    // those steps left behind.
    FloorTile* floor = map->GetFloorGOByCrdnt(crdnt);
    // Whole and cracked ice both turn to water at once; water that was there before only splashes.
    if (dynamic_cast<IceTile*>(floor) || dynamic_cast<IceCrackedTile*>(floor)) {
        map->ChangeFloorRuntime(crdnt, "Water");
        Splash(crdnt);
        MapFeedbackHooks::NewSound("Weather/IceCrack");
        MapFeedbackHooks::NewSound("Weather/FloorToWater");
    } else if (dynamic_cast<WaterFloorTile*>(floor)) {
        Splash(crdnt);
        MapFeedbackHooks::NewSound("Weather/FloorToWater");
    }
    for (::Crdnt c : GridMapUtils::GetNB4Grid(crdnt, false)) {
        // Asked for inside the loop because the push written into the card differs by direction. A
        // missing card or effect skips that neighbour only.
        auto card = let_fire::NeutralCard("nc_weather_bigHailSide");
        if (!card) continue;
        EffectsUtilToActor* eff = let_fire::FirstEffect(*card);
        if (!eff) continue;
        // The direction runs from the struck cell to the neighbour, so whatever is hit there is
        // pushed away from the centre.
        const int dir = static_cast<int>(GridMapUtils::GetRelDirection(crdnt, c));
        CommClassWithStrParamsConf blow;
        blow.ClassName = "AAS_MvAP_BeBlowAway";
        // The direction is the last of four fields: a dir of 2 gives "BlowByTrap;1;0.15;2".
        blow.StrParams = "BlowByTrap;1;0.15;" + std::to_string(dir);
        // Has to be in place before FireFromCell, which sends the card from the struck cell to the
        // neighbour.
        eff->ActSeriesToRun = blow;
        let_fire::FireFromCell(card, crdnt, c, false);
    }
}

// Delayed in the same way as the big stone, but it strikes its own cell only and sends nothing to
// the neighbours.
void LET_SmallHailStone::RunEffect() {
    if (!FightPlayer()) return;
    auto later = std::make_shared<LET_SmallHailStone>(*this);
    PlayerWait(0.5f, [later] { later->DealOnDrop(); });
}

void LET_SmallHailStone::DealOnDrop() {
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!map) return;
    BreakTrap(map, crdnt);
    FloorTile* floor = map->GetFloorGOByCrdnt(crdnt);
    // Each stone takes the ice one stage further: whole ice cracks, cracked ice becomes water. Two
    // small stones therefore do what one big stone does in a single blow.
    if (auto* ice = dynamic_cast<IceTile*>(floor)) {
        ice->Crack();
    } else if (auto* cracked = dynamic_cast<IceCrackedTile*>(floor)) {
        cracked->ChangeToWater();
    } else if (dynamic_cast<WaterFloorTile*>(floor)) {
        Splash(crdnt);
        MapFeedbackHooks::NewSound("Weather/FloorToWater");
    }
}

// Has to run before any of these effects is requested by its key; a new floor effect needs its
// line here too.
void RegisterFloorEffects() {
    ObjectMaker::Register<LogicEffectOnMapTile, LET_DarkSandFloorX>("LET_DarkSandFloorX");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_IceFloorX>("LET_IceFloorX");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_WaterFloorX>("LET_WaterFloorX");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_ThickSnowFloor>("LET_ThickSnowFloor");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_MakeColdAir>("LET_MakeColdAir");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_MakeColdAirHere>("LET_MakeColdAirHere");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_BigHailStone>("LET_BigHailStone");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_SmallHailStone>("LET_SmallHailStone");
}

/*
 * Plants traps, fires, poison and void things on a cell by copying a cached template and putting
 * the copy on the map. The configured planter takes its template from its parameters, while the
 * planters built on LET_PlantFixedTrapBase load theirs in RunEffect through LoadTemplate, which
 * also fills the putConf that the floor test reads. From there PlantCopyAt copies the template,
 * lets SetUp adjust the copy and hands it to let_plant::PutOnCell. The planters differ mainly in
 * which cells they accept and in what they do with a thing of their kind already lying there:
 * restart its life, remove it or leave it.
 */
#include "game/logic_effects/LET_PlantTraps.h"

#include <vector>

#include "engine/core/Log.h"
#include "game/core/GameObjectUtil.h"
#include "game/core/GridMapUtils.h"
#include "game/core/ObjectMaker.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/Creature.h"
#include "game/fight/StageCtrl.h"
#include "game/combatants/Player.h"
#include "game/floor_things/DamageTraps.h"
#include "game/floor_things/OFTTrap.h"
#include "game/floor_things/TrapPop.h"
#include "game/floor_things/StatusFloors.h"
#include "game/floor_things/TricksterEditConf.h"
#include "game/floor_things/OFTExplodingProps.h"
#include "game/floor_things/StepOnTraps.h"
#include "game/floor_things/TrapFires.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/OFTCanBeHit.h"
#include "game/map/OFTPlacementConfs.h"
#include "game/map/TemplateProtoCache.h"

namespace {
std::string CellText(Crdnt c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

// The cell's things as they stand now, so a walk survives things leaving the list.
std::vector<OnFloorThing*> ThingsOn(Map64Ctrl* map, Crdnt cell) {
    // Without a map or a list the result is empty, so callers can loop over it without a test of
    // their own.
    std::vector<OnFloorThing*> out;
    if (auto* list = map ? map->GetOnFloorThingsByCrdnt(cell) : nullptr)
        for (OnFloorThing* t : *list)
            if (t) out.push_back(t);
    return out;
}

// A cell holding things must be enterable; an empty cell is not asked.
bool ThingsLetFireIn(Map64Ctrl* map, Crdnt cell) { return ThingsOn(map, cell).empty() || map->CanStepInto(cell); }
}  // namespace

namespace let_plant {

// Needs a current fight with a board, and gives null otherwise. PutOnCell accepts that null, so
// the result can be passed on unchecked.
OnFloorThing* CopyOfTemplate(OnFloorThing* org, const std::string& path) {
    FightContext* stage = FightContext::Current();
    if (!org || !stage || !stage->Board()) return nullptr;
    OnFloorThing* copy = GameObjectUtil::InstantiateActive(org, stage->OnFloorThingParent());
    if (copy) copy->PrefabFrom = path;
    return copy;
}

// The thing must be in the cell's list before the positions of that cell are refreshed and before
// its own play start runs. Callers that plant several things pass false for refreshOcclusion and
// refresh once at the end, as that call covers the whole map.
void PutOnCell(OnFloorThing* thing, Crdnt cell, bool refreshOcclusion) {
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!thing || !map) return;
    map->AddOnFloorThing(cell, thing);
    map->RefreshOnFloorThingsPos(cell);
    thing->RefreshOnPlayStart();
    if (refreshOcclusion) map->CheckAndRefreshAllOcclusion(nullptr, true);
}

// Without a configuration, a map or any listed floor nothing is barred. A planter whose putConf is
// still empty therefore passes this test on every floor.
bool FloorBlacklisted(const OFTPutConf* conf, Crdnt cell) {
    Map64Ctrl* map = FightContext::CurrentMap();
    return conf && map && !conf->BlacklistFloorNames.empty() && map->IsFloorInTheList(cell, &conf->BlacklistFloorNames);
}

}  // namespace let_plant

// ---- the configured planter ----

void LET_PlantTrap::ParseParams(const Param3Types& p) {
    param = p;
    if (p.StrParam.empty()) return;  // nothing to plant, and not forced
    // The name is tried inside the trap folder first and then as a full path; the first that loads
    // wins, and trapPath keeps it so that copies can record where they came from.
    for (const std::string& path : {let_plant::kTrapFolder + p.StrParam, p.StrParam})
        if (OFTTrap* t = TemplateProtoCache::Load<OFTTrap>(path)) {
            trapPath = path;
            trapObjOrg = t;
            break;
        }
    if (trapObjOrg)
        putConf = trapObjOrg->gameObject()->GetComponent<OFTPutConf>();
    else
        eng::Log::Warning(std::string(ClassName()) + ": no trap template at " + p.StrParam);
    // Exactly 99 forces, so 98 or 100 does not. Forcing skips the CanStepInto test in
    // IsThisPosValid, but the tests for a trap already there and for the floor still apply.
    isForcePut = p.IntParam == 99;
}

bool LET_PlantTrap::IsThisPosValid(Crdnt cell) {
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!map) return false;
    if (!isForcePut && !map->CanStepInto(cell)) return false;
    // Just the first trap found on the cell is asked: a TrapPop in its Hide state lets another
    // trap in, while a TrapPop in another state or a trap of another class refuses the cell.
    if (OFTTrap* first = map->GetOnFloorThingTypeHere<OFTTrap>(cell)) {
        auto* pop = dynamic_cast<TrapPop*>(first);
        if (!pop || pop->state != TrapPop::EState::Hide) return false;
    }
    return !let_plant::FloorBlacklisted(putConf.Get(), cell);
}

// The cell is not tested again here; a template that failed to load in ParseParams makes this do
// nothing.
void LET_PlantTrap::RunEffect() {
    if (!trapObjOrg) return;
    let_plant::PutOnCell(let_plant::CopyOfTemplate(trapObjOrg.Get(), trapPath), crdnt);
}

bool LET_PlantTrapInRange::IsThisPosValid(Crdnt cell) {
    if (!LET_PlantTrap::IsThisPosValid(cell)) return false;
    // Adds a range to the tests of LET_PlantTrap. With IntParam 2, cells 1 and 2 blocks from
    // executorCrdnt pass, one 3 blocks away fails, and the executor's own cell is refused at any
    // range.
    return cell != executorCrdnt && GridMapUtils::IsInMap(cell) &&
           GridMapUtils::GetBlockCntDistance(executorCrdnt, cell) <= param.IntParam;
}

// ---- the fixed-template planters ----

bool LET_PlantFixedTrapBase::LoadTemplate() {
    // The kind is checked here once because SetUp and RestartLife cast without a test. On false
    // the fields are left as they were, so callers must stop.
    OFTTrap* t = TemplateProtoCache::Load<OFTTrap>(TemplatePath());
    if (!t || !IsTrapOfKind(t)) {
        eng::Log::Error(std::string(ClassName()) + ": no fitting template at " + TemplatePath());
        return false;
    }
    trapObjOrg = t;
    putConf = t->gameObject()->GetComponent<OFTPutConf>();
    return true;
}

OFTTrap* LET_PlantFixedTrapBase::PlantCopyAt(Crdnt cell, bool refreshOcclusion) {
    auto* copy = dynamic_cast<OFTTrap*>(let_plant::CopyOfTemplate(trapObjOrg.Get(), TemplatePath()));
    if (!copy) return nullptr;
    // SetUp comes before the copy enters the map, so a changed lifetime or damage is in place when
    // RefreshOnPlayStart runs. It works on the copy, and the cached template stays as loaded.
    SetUp(copy);
    let_plant::PutOnCell(copy, cell, refreshOcclusion);
    return copy;
}

bool LET_PlantTrapAcid::IsTrapOfKind(OFTTrap* t) const { return dynamic_cast<TrapAcidOnFloor*>(t) != nullptr; }

bool LET_PlantTrapAcid::IsThisPosValid(Crdnt cell) {
    // One thing marked DestroyAcid is enough to refuse the cell; whether the cell can be entered
    // is not asked.
    for (OnFloorThing* t : ThingsOn(FightContext::CurrentMap(), cell))
        if (t->AcidCoexistType == OnFloorThing::EAcidCoexistType::DestroyAcid) return false;
    return !let_plant::FloorBlacklisted(putConf.Get(), cell);
}

// Returns true when an old pool was restarted and nothing must be planted. The walk goes from the
// last thing in the cell to the first, destroying those marked DestroyByAcid, and ends at the old
// pool. In a cell holding a crate, a pool and a barrel in that order, both marked, the barrel goes
// and the crate stays. The snapshot from ThingsOn keeps the walk valid while things are destroyed.
bool LET_PlantFixedTrapBase::RestartOldPoolOrClearCell() {
    std::vector<OnFloorThing*> things = ThingsOn(StageCtrl::CurrentMap(), crdnt);
    for (auto it = things.rbegin(); it != things.rend(); ++it) {
        if (auto* old = dynamic_cast<OFTTrap*>(*it); old && IsTrapOfKind(old)) {
            RestartLife(old);  // the old pool stays, with its life restarted
            return true;
        }
        if ((*it)->AcidCoexistType == OnFloorThing::EAcidCoexistType::DestroyByAcid) (*it)->DestroyMe();
    }
    return false;
}

void LET_PlantTrapAcid::RestartLife(OFTTrap* t) { static_cast<TrapAcidOnFloor*>(t)->ResetLifeTime(); }

void LET_PlantTrapAcid::RunEffect() {
    // The order matters: the template is loaded first because the cell test reads putConf, and the
    // cell is cleared last so that a refused cell loses nothing.
    if (!LoadTemplate() || !IsThisPosValid(crdnt) || RestartOldPoolOrClearCell()) return;
    PlantCopyAt(crdnt);
}

bool LET_PlantTrapBlueFire::IsTrapOfKind(OFTTrap* t) const { return dynamic_cast<TrapBlueFire*>(t) != nullptr; }

// Asks about the floor alone, so blue fire may be planted on a cell that is occupied or cannot be
// entered.
bool LET_PlantTrapBlueFire::IsThisPosValid(Crdnt cell) { return !let_plant::FloorBlacklisted(putConf.Get(), cell); }

void LET_PlantTrapBlueFire::RunEffect() {
    if (!LoadTemplate() || !IsThisPosValid(crdnt)) return;
    std::vector<OnFloorThing*> things = ThingsOn(FightContext::CurrentMap(), crdnt);
    for (auto it = things.rbegin(); it != things.rend(); ++it)
        if (auto* small = dynamic_cast<TrapSmallFire*>(*it)) {
            // A small fire already on the cell gets its life restarted and no blue fire is
            // planted. The search starts at the last thing in the cell, so with several the last
            // one is restarted.
            small->ResetLifeTime();
            return;
        }
    PlantCopyAt(crdnt);
}

bool LET_PlantTrapSmallFire::IsTrapOfKind(OFTTrap* t) const { return dynamic_cast<TrapSmallFire*>(t) != nullptr; }

void LET_PlantTrapSmallFire::ParseParams(const Param3Types& p) {
    param = p;
    // A lifetime of 1 is raised to 2; 3 stays 3, and 0 or less leaves liftTime alone.
    if (p.IntParam > 0) liftTime = p.IntParam == 1 ? 2 : p.IntParam;
}

bool LET_PlantTrapSmallFire::IsThisPosValid(Crdnt cell) {
    Map64Ctrl* map = FightContext::CurrentMap();
    return map && ThingsLetFireIn(map, cell) && !let_plant::FloorBlacklisted(putConf.Get(), cell);
}

void LET_PlantTrapSmallFire::RunEffect() {
    if (!LoadTemplate() || !IsThisPosValid(crdnt)) return;
    eng::Log::Info("LET_PlantTrapSmallFire RunEffect at " + CellText(crdnt));
    PlantCopyAt(crdnt);
}

void LET_PlantTrapSmallFire::SetUp(OFTTrap* t) {
    auto* fire = static_cast<TrapSmallFire*>(t);
    // When liftTime is not above 0 the copy keeps the template's LifeTime. The reset follows the
    // assignment so that the restarted life can use the new value.
    if (liftTime > 0) fire->LifeTime = liftTime;
    fire->ResetLifeTime();
}

bool LET_PlantTrapSmallFireWithDmg::IsTrapOfKind(OFTTrap* t) const {
    return dynamic_cast<TrapSmallFire*>(t) != nullptr;
}

void LET_PlantTrapSmallFireWithDmg::ParseParams(const Param3Types& p) {
    param = p;
    size_t start = 0;
    // Splits StrParam at semicolons and looks for the exact word. In "a;forcePlant" the first
    // token ends at index 1 and the second starts at 2 and matches; " forcePlant" with a space
    // would not. The loop bound includes the size, so an empty string or a trailing semicolon
    // gives one empty token and then ends.
    while (start <= p.StrParam.size()) {
        const size_t end = p.StrParam.find(';', start);
        const std::string token = p.StrParam.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (token == "forcePlant") forcePlant = true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (p.IntParam > 0) damage = p.IntParam;
}

bool LET_PlantTrapSmallFireWithDmg::IsThisPosValid(Crdnt cell) {
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!map || let_plant::FloorBlacklisted(putConf.Get(), cell)) return false;
    // forcePlant opens cells that cannot be entered only when a Creature stands there; a wall
    // without one stays refused, and so does a blacklisted floor.
    return map->CanStepInto(cell) || (forcePlant && map->GetOnFloorThingTypeHere<Creature>(cell));
}

void LET_PlantTrapSmallFireWithDmg::RunEffect() {
    eng::Log::Info("LET_PlantTrapSmallFireWithDmg RunEffect at " + CellText(crdnt));
    if (!LoadTemplate() || !IsThisPosValid(crdnt)) return;
    PlantCopyAt(crdnt);
}

void LET_PlantTrapSmallFireWithDmg::SetUp(OFTTrap* t) {
    auto* fire = static_cast<TrapSmallFire*>(t);
    fire->IsFromPlayer = true;
    if (liftTime > 0) fire->LifeTime = liftTime;
    // The damage is added to what the template brings: an ExtraDmg of 2 with damage 3 gives 5.
    // IsFromPlayer is set on each copy, whoever the executor is.
    if (damage > 0) fire->ExtraDmg += damage;
    fire->ResetLifeTime();
}

void LET_PlantTrapSmallFireWithDmgCross::RunEffect() {
    eng::Log::Info("LET_PlantTrapSmallFireWithDmgCross RunEffect at " + CellText(crdnt));
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!map || !LoadTemplate()) return;
    // Cells are tested one by one, so a refused cell does not keep the others from burning. Copies
    // are planted without an occlusion refresh, which follows once after the loop.
    for (Crdnt c : GridMapUtils::GetNB4Grid(crdnt, true))
        if (IsThisPosValid(c)) PlantCopyAt(c, false);
    map->CheckAndRefreshAllOcclusion(nullptr, true);
}

bool LET_PlantTrapDarkFire::IsTrapOfKind(OFTTrap* t) const { return dynamic_cast<TrapDarkFire*>(t) != nullptr; }

void LET_PlantTrapDarkFire::ParseParams(const Param3Types& p) {
    param = p;
    if (p.IntParam > 0) liftTime = p.IntParam;
}

bool LET_PlantTrapDarkFire::IsThisPosValid(Crdnt cell) {
    Map64Ctrl* map = FightContext::CurrentMap();
    if (!map) return false;
    // An empty cell skips this loop and is not asked whether it can be entered. With anything on
    // it, the cell must be enterable and free of black gas.
    for (OnFloorThing* t : ThingsOn(map, cell))
        if (!map->CanStepInto(cell) || dynamic_cast<TrapBlackGas*>(t)) return false;
    return !let_plant::FloorBlacklisted(putConf.Get(), cell);
}

void LET_PlantTrapDarkFire::RunEffect() {
    if (!LoadTemplate() || !IsThisPosValid(crdnt)) return;
    std::vector<OnFloorThing*> things = ThingsOn(FightContext::CurrentMap(), crdnt);
    // Old dark fires are destroyed before the new one is planted, so the cell ends with a single
    // one that has this planter's lifetime, even when that is shorter than what the old one had
    // left.
    for (auto it = things.rbegin(); it != things.rend(); ++it)
        if (auto* old = dynamic_cast<TrapDarkFire*>(*it)) old->DestroyMe();
    PlantCopyAt(crdnt);
}

void LET_PlantTrapDarkFire::SetUp(OFTTrap* t) {
    auto* fire = static_cast<TrapDarkFire*>(t);
    if (liftTime > 0) fire->LifeTime = liftTime;
    fire->ResetLifeTime();
}

void LET_PlantTrapDarkFireBoss::ParseParams(const Param3Types& p) {
    param = p;
    if (p.IntParam > 0) percent = p.IntParam;
}

void LET_PlantTrapDarkFireBoss::RunEffect() {
    // A failed roll leaves the cell untouched. On success a local LET_PlantTrapDarkFire does the
    // work with IntParam 4, which becomes its lifetime, and it runs its own template and cell
    // tests, so the fire can still be refused.
    if (!RandomUtil::RandomPercent(percent)) return;
    LET_PlantTrapDarkFire fire;
    fire.crdnt = crdnt;
    fire.ParseParams(Param3Types{"", 4, 0});
    fire.RunEffect();
}

// ---- poison planters ----

bool LET_PlantTrapPoisionFloor::IsTrapOfKind(OFTTrap* t) const {
    return dynamic_cast<TrapPoisonOnFloor*>(t) != nullptr;
}

bool LET_PlantTrapPoisionFloor::IsThisPosValid(Crdnt cell) {
    for (OnFloorThing* t : ThingsOn(StageCtrl::CurrentMap(), cell))
        if (t->AcidCoexistType == OnFloorThing::EAcidCoexistType::DestroyAcid) return false;
    return !let_plant::FloorBlacklisted(putConf.Get(), cell);
}

void LET_PlantTrapPoisionFloor::RestartLife(OFTTrap* t) { static_cast<TrapPoisonOnFloor*>(t)->ResetLifeTime(); }

void LET_PlantTrapPoisionFloor::RunEffect() {
    if (!LoadTemplate() || !IsThisPosValid(crdnt) || RestartOldPoolOrClearCell()) return;
    StageCtrl* stage = StageCtrl::Current();
    // Reached only when a new pool is about to be planted, as a restarted pool returns above. The
    // flag has to be set before PlantCopyAt so that it is already in place when the pool arrives
    // under the player.
    if (OnFloorThing* player = stage ? stage->PlayerRuntime.Get() : nullptr; player && player->Crdnt == crdnt)
        player->IsSkipWalkStepIntoEffThisTime = true;
    PlantCopyAt(crdnt);
}

bool LET_PlantTrapSPPoison::IsTrapOfKind(OFTTrap* t) const { return dynamic_cast<TrapSPPoison*>(t) != nullptr; }

void LET_PlantTrapSPPoison::ParseParams(const Param3Types& p) {
    param = p;
    // Taken as it is, with no test for values above 0 as in the fire planters; SetUp then writes
    // it over the template's own LifeTime, even when it is 0.
    lifeTime = p.IntParam;
}

void LET_PlantTrapSPPoison::SetUp(OFTTrap* t) {
    auto* patch = static_cast<TrapSPPoison*>(t);
    patch->LifeTime = lifeTime;
    patch->ResetLifeTime();
}

void LET_PlantTrapSPPoison::RunEffect() {
    if (!LoadTemplate()) return;
    eng::Log::Info("LET_PlantTrapSPPoison RunEffect at " + CellText(crdnt));
    Map64Ctrl* map = StageCtrl::CurrentMap();
    // A patch already there is replaced rather than prolonged. No cell test is made here, so the
    // patch is planted whatever stands on crdnt.
    if (auto* old = map ? map->GetOnFloorThingTypeHere<TrapSPPoison>(crdnt) : nullptr) old->DestroyMe();
    PlantCopyAt(crdnt);
}

void LET_PlantTrapSPPoisonRange::ParseParams(const Param3Types& p) {
    param = p;
    // IntParam is the range here, not the lifetime, which is fixed at 2. A range of 1 is widened
    // to 2, a range of 3 stays 3, and 0 or less keeps the default.
    if (p.IntParam > 0) range = p.IntParam == 1 ? 2 : p.IntParam;
    lifeTime = 2;
}

void LET_PlantTrapSPPoisonRange::RunEffect() {
    Map64Ctrl* map = StageCtrl::CurrentMap();
    if (!map || !LoadTemplate()) return;
    eng::Log::Info("LET_PlantTrapSPPoisonRange RunEffect at " + CellText(crdnt));
    // Set again so that the lifetime is 2 even when the effect is run without ParseParams; SetUp
    // reads it for each copy.
    lifeTime = 2;
    for (Crdnt c : GridMapUtils::GetAllGridsRadius(crdnt, range, false)) PlantCopyAt(c, false);
    map->CheckAndRefreshAllOcclusion(nullptr, true);
}

// ---- void spike ----

bool LET_PlantVoidSpike::IsThisPosValid(Crdnt cell) {
    Map64Ctrl* map = StageCtrl::CurrentMap();
    if (!map || GridMapUtils::GetBlockCntDistance(executorCrdnt, cell) > param.IntParam) return false;
    // One void spike to a cell. It is asked about separately because the test below looks at the
    // first trap only, which may be a different one.
    if (map->GetOnFloorThingTypeHere<TrapVoidSpike>(cell)) return false;
    // The first trap blocks when it is a TrapPop that is not hidden, or another trap carrying a
    // TricksterEditConf. Other traps let the spike in beside them.
    if (OFTTrap* first = map->GetOnFloorThingTypeHere<OFTTrap>(cell)) {
        if (auto* pop = dynamic_cast<TrapPop*>(first)) {
            if (pop->state != TrapPop::EState::Hide) return false;
        } else if (first->gameObject()->GetComponent<TricksterEditConf>()) {
            return false;
        }
    }
    // A cell that cannot be entered still fits when it holds something that can be hit, so a spike
    // can be planted under a creature or an object.
    return map->CanStepInto(cell) || map->GetOnFloorThingTypeHere<OFTCanBeHit>(cell);
}

void LET_PlantVoidSpike::RunEffect() {
    // The template is loaded at each run and the cell is not tested again, so callers ask
    // IsThisPosValid first, as LET_TransportToLeaveVSpike does.
    auto* org = TemplateProtoCache::Load<TrapVoidSpike>(TrapVoidSpike::kTemplate);
    if (!org) {
        eng::Log::Error(std::string("LET_PlantVoidSpike: no void spike template at ") + TrapVoidSpike::kTemplate);
        return;
    }
    let_plant::PutOnCell(let_plant::CopyOfTemplate(org, TrapVoidSpike::kTemplate), crdnt);
}

// ---- void stone ----

bool LET_PlantVoidStone::IsThisPosValid(Crdnt cell) {
    Map64Ctrl* map = StageCtrl::CurrentMap();
    if (!map || GridMapUtils::GetBlockCntDistance(executorCrdnt, cell) > param.IntParam) return false;
    if (OFTTrap* first = map->GetOnFloorThingTypeHere<OFTTrap>(cell)) {
        auto* pop = dynamic_cast<TrapPop*>(first);
        // The same rule for the first trap as for the void spike, with EditConf() as the mark.
        // Unlike the spike, the stone needs a cell that can be entered, with no exception for
        // things that can be hit.
        if ((pop && pop->state != TrapPop::EState::Hide) || (!pop && first->EditConf())) return false;
    }
    return map->CanStepInto(cell);
}

void LET_PlantVoidStone::RunEffect() {
    auto* org = TemplateProtoCache::Load<OFTC_VoidStone>(path);
    // A missing template is logged as a warning and the effect ends without touching the board.
    if (!org) {
        eng::Log::Warning("LET_PlantVoidStone: no void stone at " + path + "; nothing planted");
        return;
    }
    if (OnFloorThing* stone = let_plant::CopyOfTemplate(org, path)) let_plant::PutOnCell(stone, crdnt);
}

// LET_TransportToLeaveVSpike looks up "LET_PlantVoidSpike" by name and leaves no spike while it is
// not registered, so that string must match its kSpikePlanter.
void RegisterPlantTrapEffects() {
    ObjectMaker::Register<LogicEffectOnMapTile, LET_PlantTrapPoisionFloor>("LET_PlantTrapPoisionFloor");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_PlantTrapSPPoison>("LET_PlantTrapSPPoison");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_PlantTrapSPPoisonRange>("LET_PlantTrapSPPoisonRange");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_PlantVoidSpike>("LET_PlantVoidSpike");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_PlantVoidStone>("LET_PlantVoidStone");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_PlantTrap>("LET_PlantTrap");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_PlantTrapInRange>("LET_PlantTrapInRange");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_PlantTrapAcid>("LET_PlantTrapAcid");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_PlantTrapBlueFire>("LET_PlantTrapBlueFire");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_PlantTrapSmallFire>("LET_PlantTrapSmallFire");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_PlantTrapSmallFireWithDmg>("LET_PlantTrapSmallFireWithDmg");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_PlantTrapSmallFireWithDmgCross>(
        "LET_PlantTrapSmallFireWithDmgCross");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_PlantTrapDarkFire>("LET_PlantTrapDarkFire");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_PlantTrapDarkFireBoss>("LET_PlantTrapDarkFireBoss");
    ObjectMaker::Register<LogicEffectOnMapTile, LET_PlantTrapDarkFireRange>("LET_PlantTrapDarkFireRange");
}

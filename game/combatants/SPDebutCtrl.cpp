/*
 * Gives an enemy template its own entrance, through a base whose steps only log and two variants
 * that act. The Tremorg's has two halves: at birth it hides the enemy, swaps its early warning
 * zone for a new one and moves it there, and at set-up it grants opening defence to one that has
 * stood in the open since the start. Each half looks up the Enemy on the same object and does
 * nothing without one.
 */
#include "game/combatants/SPDebutCtrl.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/core/EventManager.h"
#include "game/core/GameAPPGlobal.h"
#include "game/fight/StageCtrl.h"
#include "game/map/HighlightTiles.h"
#include "game/map/Map64Ctrl.h"

Enemy* SPDebutCtrl::MyEnemy() const { return GetComponent<Enemy>(); }

HSV3ZoneCtrl* SPDebutCtrl::GetSPHLZoneCtrl(Crdnt) { return nullptr; }

void SPDebutCtrl::DealOnBorn() { eng::Log::Info(std::string(TypeName()) + ": DealOnBorn"); }

void SPDebutCtrl::DealAfterStartInStage() { eng::Log::Info(std::string(TypeName()) + ": DealAfterStartInStage"); }

// ---- the Tremorg ----

std::vector<Crdnt> TremorgDebutCtrl::GetPossibleBornPosList() {
    // With no stage or no player the list is empty, so no special birth cell is offered.
    StageCtrl* stage = StageCtrl::Current();
    OnFloorThing* player = stage ? stage->PlayerRuntime.Get() : nullptr;
    if (!player) return {};
    return {player->Crdnt};
}

HSV3ZoneCtrl* TremorgDebutCtrl::GetSPHLZoneCtrl(Crdnt bornAt) {
    const std::vector<HighlightTileInfo> list{{"ImpaleWarning", bornAt}};
    return HSV3ZoneCtrl::CreateNew("BornEnemyTremorg", MyEnemy(), &list, nullptr, nullptr, nullptr, true);
}

void TremorgDebutCtrl::DealOnBorn() {
    Enemy* e = MyEnemy();
    if (!e) return;
    e->HideMe(true);
    // The old zone must be unregistered before the field is reassigned below, since afterwards it
    // could no longer be reached through it.
    if (HSV3ZoneCtrl* old = e->actionEarlyHLZoneCtrl.Get())
        if (Map64Ctrl* map = StageCtrl::CurrentMap()) map->UnregisterHLSliceV3Ctrl(old, true);
    const std::vector<HighlightTileInfo> list{{"ImpaleWarning", e->Crdnt}};
    HSV3ZoneCtrl* zone = HSV3ZoneCtrl::CreateNew("Enemy_" + gameObject()->name() + " HLActionEarlyZone", e, &list,
                                                 nullptr, nullptr, nullptr, true);
    e->actionEarlyHLZoneCtrl = zone;
    // The enemy is placed where the first highlight slice stands; with no zone or no slice it
    // takes the map's position for its cell instead.
    if (zone && !zone->HLSlices.empty() && zone->HLSlices.front())
        e->transform().SetPosition(zone->HLSlices.front()->transform().position());
    else if (Map64Ctrl* map = StageCtrl::CurrentMap())
        e->transform().SetPosition(map->GetPosOnTile(e->Crdnt, false));
    EventManager::TriggerEvent("OFTAdded");
    eng::Log::Info("TremorgDebutCtrl : DealOnBorn");
}

void TremorgDebutCtrl::DealAfterStartInStage() {
    Enemy* e = MyEnemy();
    CardV3ConfLoader* loader = GameAPPGlobal::CardV3Loader.get();
    if (!e || e->IsBornOnFighting || e->IsHidingSomewhere || !loader) return;
    auto card = loader->GetEnemyCardDefineByKey("ec_tremorg_attUnderground");
    if (!card) return;
    // A card whose defence to self is zero or negative leaves the enemy's defence untouched.
    if (const int def = card->GetBaseDispDefenseValToSelf(); def > 0) e->AddDefenseVal(def);
}

// ---- the rune golem ----

void RuneGolemDebutCtrl::DealAfterStartInStage() {
    SPDebutCtrl::DealAfterStartInStage();
    EventManager::TriggerEvent("OFTAdded");
}

void RegisterSPDebutCtrls() {
    eng::ComponentRegistry::Register<SPDebutCtrl>("SPDebutCtrl");
    eng::ComponentRegistry::Register<TremorgDebutCtrl>("TremorgDebutCtrl");
    eng::ComponentRegistry::Register<RuneGolemDebutCtrl>("RuneGolemDebutCtrl");
}

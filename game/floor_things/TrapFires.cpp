/*
 * Drives what the fires do on the grid. Placing one can change the floor, clear other fires and
 * set off mines on its cell; a step into it applies a burn record and usually spends the fire; the
 * turn refresh burns again or counts a lifetime down. Small fires add two exchanges: they merge
 * damage when they share a cell, and an air projectile makes them copy themselves along a line
 * after a short wait. The map is reached through OnGrid, which is tested for null before use.
 */
#include "game/floor_things/TrapFires.h"

#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/render/Renderer.h"
#include "game/cards/ActionEffectContainers.h"
#include "game/combatants/Enemy.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/combatants/Player.h"
#include "game/combatants/PlayerHooks.h"
#include "game/core/GridMapUtils.h"
#include "game/core/PoolFactory.h"
#include "game/creatures/Creature.h"
#include "game/creatures/RunQueries.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/OFTChargingPile.h"
#include "game/floor_things/OFTContainers.h"
#include "game/floor_things/TrapIceMine.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/logic_effects/LET_PlantTraps.h"
#include "game/map/FloorKinds.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/persistence/AchievementMgr.h"
#include "game/persistence/GameCtrlQueries.h"

namespace {
// Thick snow melts to snow and ice to water, with one tip each; both tests read the floor as it
// was before the change.
void MeltFloorUnder(OFTTrap& fire) {
    // The floor is looked up once, so a fire moves it one stage at most: thick snow becomes snow
    // and does not go on to water. With no floor on the cell both casts give null and nothing
    // changes.
    Map64Ctrl* map = fire.OnGrid.Get();
    if (!map) return;
    FloorTile* floor = map->GetFloorGOByCrdnt(fire.Crdnt);
    const bool thickSnow = dynamic_cast<SnowThickTile*>(floor) != nullptr;
    const bool ice = dynamic_cast<IceTile*>(floor) != nullptr;
    if (thickSnow) {
        map->ChangeFloorRuntime(fire.Crdnt, "Snow");
        fire.ShowTip("stage_melt");
    } else if (ice) {
        map->ChangeFloorRuntime(fire.Crdnt, "Water");
        fire.ShowTip("stage_melt");
    }
}

// Props every fire leaves alone.
bool IsFireProofProp(OnFloorThing* oft) {
    // TrapFire asks this before its container branch, so a prop named here is not killed even if
    // it also counts as a container.
    return dynamic_cast<OFTC_FakeEnemy*>(oft) || dynamic_cast<OFTChargingPile*>(oft);
}
}  // namespace

// The melt comes first, so the black sand test and a mine's blast both see the floor as the melt
// left it. Mines go through their own DestroyMe, which is where the blast starts; one with
// ExplosionOnDestroy cleared just disappears.
void TrapFireAbout::RefreshOnPlayStart() {
    MeltFloorUnder(*this);
    if (Map64Ctrl* map = OnGrid.Get()) {
        if (dynamic_cast<BlackSandFloorTile*>(map->GetFloorGOByCrdnt(Crdnt))) RunCardFromCell("ec_emptyFire", true);
        // A new fire replaces an old one; a fire ghost stays beside it.
        for (TrapFireAbout* other : map->GetAllOnFloorThingTypeHere<TrapFireAbout>(Crdnt))
            if (other != this && !other->IsDestroying() && !dynamic_cast<TrapFireGhost*>(other)) other->DestroyMe();
        // An ice mine under a new fire explodes.
        for (TrapIceMine* mine : map->GetAllOnFloorThingTypeHere<TrapIceMine>(Crdnt))
            if (!mine->IsDestroying()) mine->DestroyMe();
    }
    OFTTrap::RefreshOnPlayStart();
}

// A creature takes the burn and uses the fire up, while killing a container leaves the fire
// burning. The player with the skip artifact returns before the record and before DestroyMe, so
// the fire stays for the next one to step in.
void TrapFire::RunTrapEffect(OnFloorThing* oft) {
    if (!oft || IsFireProofProp(oft)) return;
    if (auto* c = dynamic_cast<Creature*>(oft)) {
        if (dynamic_cast<Player*>(oft) && RunQueries::HasThisLA("la_c2A_skipFireTrapAndSpread")) return;
        SendRecord(this, c, EEffectFrom::Trap, std::nullopt, State("hs_actDebuff_onFire", GetOnFireCD()));
        WalkSnapshotIfPlayer(oft);
        DestroyMe();
        return;
    }
    if (auto* box = dynamic_cast<OFTContainer*>(oft)) box->Die();
}

// Burns whoever still stands on the cell without spending the fire, so it can repeat at the next
// refresh. The length is GetOnFireCD, as on entry: OnFireCD 3 with an upgrade of 1 gives 4.
void TrapFire::RefreshOnMyTurnStart() {
    OFTTrap::RefreshOnMyTurnStart();
    Map64Ctrl* map = OnGrid.Get();
    if (!map) return;
    // Reaches those the entering rule let pass: floaters and the player with the artifact.
    for (Creature* c : map->GetAllOnFloorThingTypeHere<Creature>(Crdnt))
        if (c->ActBuffDebuffHSMgr) c->ActBuffDebuffHSMgr->AddState(this, "hs_actDebuff_onFire", -1, GetOnFireCD());
}

void TrapBlueFire::RunTrapEffect(OnFloorThing* oft) {
    auto* c = dynamic_cast<Creature*>(oft);
    // The two named creatures are turned away before the record, so they neither burn nor put the
    // fire out. Things that are not creatures fail the cast and leave by the same return.
    if (!c || c->NameKey == "e_elite_004_griffin" || c->NameKey == "e_038_tamer") return;
    SendRecord(this, c, EEffectFrom::Trap, std::nullopt, State("hs_actDebuff_onFire", 1), std::nullopt, false);
    WalkSnapshotIfPlayer(oft);
    DestroyMe();
}

// ---- small fire ----

void TrapSmallFire::OnEnable() {
    // The bonus is added to the configured damage instead of replacing it: 2 with a parameter of 3
    // becomes 5. A missing parameter adds 0.
    if (RunQueries::HasThisLA("la_c2A_smallFireMoreDmg"))
        ExtraDmg += RunQueries::LAHoldingIntParam("la_c2A_smallFireMoreDmg").value_or(0);
}

// The merge must run before the base refresh, which destroys the other fires on the cell and would
// lose their damage. With 2 here and others holding 3 and -1, the sum is 3 and this fire ends with
// 5; the negative one is removed but not counted.
void TrapSmallFire::RefreshOnPlayStart() {
    if (DmgDispGO) DmgDispGO->SetActive(false);
    if (Map64Ctrl* map = OnGrid.Get()) {
        int sum = 0;
        for (TrapSmallFire* other : map->GetAllOnFloorThingTypeHere<TrapSmallFire>(Crdnt)) {
            if (other == this || other->IsDestroying()) continue;
            eng::Log::Info("小火团合并（攻击力" + std::to_string(other->ExtraDmg) + "） at (" +
                           std::to_string(Crdnt.x) + ", " + std::to_string(Crdnt.y) + ")");
            if (other->ExtraDmg >= 0) sum += other->ExtraDmg;
            other->DestroyMe();
        }
        if (sum > 0) {
            ExtraDmg += sum;
            ShowTip("tip_merged");
        }
    }
    TrapFireAbout::RefreshOnPlayStart();
    // Counted after the merge; the condition first holds at twelve small fires on the map.
    if (Map64Ctrl* map = OnGrid.Get(); map && map->GetAllOnMapByType<TrapSmallFire>().size() > 11)
        if (AchievementMgr* ach = GameCtrlQueries::Get().AchGLB()) ach->UnlockAchievement("ACH_SMALLFIREX");
}

void TrapSmallFire::RefreshOnMyTurnStart() {
    OFTTrap::RefreshOnMyTurnStart();
    // Only the running counter is handed over. LifeTime stays as the value to refill from.
    CountDownLifeTime(this, runtimeLifeTime);
}

void TrapSmallFire::Awake() {
    TrapFireAbout::Awake();
    // A path that finds nothing leaves an already assigned object in place. The text is searched
    // below DmgDispGO, so that has to be settled first.
    if (!DmgDispGOPath.empty())
        if (eng::GameObject* go = gameObject()->Find(DmgDispGOPath)) DmgDispGO = go;
    if (DmgDispGO) TxtExtraDmgVal = DmgDispGO->GetComponentInChildren<eng::TextMesh>(true);
}

void TrapSmallFire::OnHoverDo() {
    // The number is written at hover time, so merges since the last hover show. Zero or negative
    // damage shows nothing.
    if (ExtraDmg <= 0 || !DmgDispGO) return;
    DmgDispGO->SetActive(true);
    if (TxtExtraDmgVal) TxtExtraDmgVal->text = std::to_string(ExtraDmg);
}

void TrapSmallFire::OnHoverLeaveDo() {
    if (DmgDispGO) DmgDispGO->SetActive(false);
}

void TrapSmallFire::Update() {
    TrapFireAbout::Update();
    StageCtrl* stage = StageCtrl::Current();
    Map64Ctrl* map = OnGrid.Get();
    // hasStartBlowCopy stops the scan while a copy is waiting, so a projectile that stays over the
    // cell for several frames starts one copy, not one per frame.
    if (!stage || !map || hasStartBlowCopy || IsDestroying() || !stage->ActAnimEffectOnTileRuntimeParent ||
        !RunQueries::HasThisLA("la_c2A_blowSmallFire"))
        return;
    for (auto* shot : stage->ActAnimEffectOnTileRuntimeParent->GetComponentsInChildren<ActionEffectContainerProjectile>())
        if (shot->IsAirAttContainer() && map->GetFloorCrdntByPos(shot->transform().position()) == Crdnt) {
            StartBlowCopy();
            return;
        }
}

void TrapSmallFire::StartBlowCopy() {
    eng::Log::Info(name() + " StartBlowCopy at " + CellText(Crdnt));
    StageCtrl* stage = StageCtrl::Current();
    OnFloorThing* player = stage ? stage->PlayerRuntime.Get() : nullptr;
    if (hasStartBlowCopy || !player) return;
    // The direction runs from the player to the fire. Values above D4 are refused because the
    // result is cast by number to EAxisDirection, which relies on both enums listing these
    // directions in the same order.
    const ECrossDirection dir = GridMapUtils::GetRelDirection(player->Crdnt, Crdnt);
    if (static_cast<int>(dir) > static_cast<int>(ECrossDirection::D4)) return;
    hasStartBlowCopy = true;
    blowCopyDir = static_cast<EAxisDirection>(static_cast<int>(dir));
    if (!ActMgr) return;
    // The fire can be used up during the 0.2 s wait, so the callback holds a Ref and tests it
    // instead of relying on a raw pointer.
    eng::Ref<TrapSmallFire> self(this);
    ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(0.2f), player, [self] {
        if (self) self->DoBlowCopy();
    });
}

void TrapSmallFire::DoBlowCopy() {
    eng::Log::Info(name() + " DoBlowCopy at " + CellText(Crdnt));
    // Cleared before the early returns, so the fire can be blown again however the line ends. The
    // fire itself stays; only copies travel.
    hasStartBlowCopy = false;
    Map64Ctrl* map = OnGrid.Get();
    if (!map) return;
    for (::Crdnt c : GridMapUtils::GetCrdntsAlongALineOfCross(blowCopyDir, Crdnt, 2, true)) {
        if (!GridMapUtils::IsInMap(c) || dynamic_cast<WaterFloorTile*>(map->GetFloorGOByCrdnt(c))) return;
        if (TrapSmallFire* other = map->GetOnFloorThingTypeHere<TrapSmallFire>(c)) {
            // The fire that is met takes the damage only when it is positive, but gains life
            // either way: with LifeTime 2 and 1 left it goes to 3 with 3 left.
            if (ExtraDmg > 0) other->ExtraDmg += ExtraDmg;
            other->LifeTime += 1;
            other->runtimeLifeTime = other->LifeTime;
            other->ShowTip("tip_merged");
            return;
        }
        // An open cell takes a copy and the line goes on; a blocked cell takes one only if a
        // creature is there, and then the line stops. The copy starts from the full LifeTime, not
        // from what this fire has left.
        const bool open = map->CanStepInto(c);
        const bool creature = map->GetOnFloorThingTypeHere<Creature>(c) != nullptr;
        if (!open && !creature) return;
        LET_PlantTrapSmallFireWithDmg copy;
        copy.crdnt = c;
        copy.ParseParams(Param3Types{"forcePlant", ExtraDmg, 0});
        copy.SetLifeTime(LifeTime);
        copy.RunEffect();
        if (!open) return;
    }
}

void TrapSmallFire::RunTrapEffect(OnFloorThing* oft) {
    auto* c = dynamic_cast<Creature*>(oft);
    if (!c) return;
    auto* player = dynamic_cast<Player*>(c);
    // The artifacts help only a player on the ground; a floating one burns like other creatures.
    // Both can act in one step: armour is given and the fire goes out, then the neighbours are
    // lit. With the spread artifact alone the fire stays where it is.
    if (player && !player->IsFloating) {
        bool spared = false;
        const bool spread = RunQueries::HasThisLA("la_c2A_skipFireTrapAndSpread");
        if (RunQueries::HasThisLA("la_c2A_firstSmallFireToArmor") &&
            RunQueries::Get().LACounterCountOK("la_c2A_firstSmallFireToArmor")) {
            player->AddDefenseVal(RunQueries::LAHoldingIntParam("la_c2A_firstSmallFireToArmor").value_or(0));
            RunQueries::Get().LACounterAddCount("la_c2A_firstSmallFireToArmor");
            DestroyMe();
            spared = true;
        }
        if (spread) {
            if (Map64Ctrl* map = OnGrid.Get())
                for (::Crdnt nb : GridMapUtils::GetNB4Grid(Crdnt, false))
                    if (!map->GetOnFloorThingTypeHere<TrapFire>(nb)) {
                        LET_PlantTrapSmallFireWithDmg spreadFire;
                        spreadFire.crdnt = nb;
                        // Spread damage is capped at 10: a fire of 14 passes on 10, a fire of 4
                        // passes on 4.
                        spreadFire.ParseParams(Param3Types{"forcePlant", std::min(ExtraDmg, 10), 0});
                        spreadFire.SetLifeTime(1);
                        spreadFire.RunEffect();
                    }
            spared = true;
        }
        if (spared) {
            player->TakeWalkSnapshot();
            return;
        }
    }
    // Left empty without extra damage, so the record carries the burn alone and no hit of zero.
    std::optional<AttEffPreview> att;
    if (ExtraDmg > 0) att = Damage(ExtraDmg, EAttackAttribute::Fire);
    SendRecord(this, c, EEffectFrom::Trap, att, State("hs_actDebuff_onFire", 1), std::nullopt, false);
    WalkSnapshotIfPlayer(oft);
    DestroyMe();
}

// ---- fire ghost ----

void TrapFireGhost::RefreshOnPlayStart() {
    TrapFireAbout::RefreshOnPlayStart();
    runtimeLifeTime = LifeTime;
    if (Map64Ctrl* map = OnGrid.Get(); map && map->GetAllOnMapByType<TrapFireGhost>().size() > 1)
        if (AchievementMgr* ach = GameCtrlQueries::Get().AchGLB()) ach->UnlockAchievement("ACH_2FIRESPIRIT");
}

void TrapFireGhost::DestroyMe() {
    // The highlight is held apart from the ghost, so it is taken down here too in case the ghost
    // goes while hovered.
    DestroyHLActionZone();
    TrapFireAbout::DestroyMe();
}

void TrapFireGhost::OnHoverDo() {
    TrapFireAbout::OnHoverDo();
    ShowHighlightActionZone();
}

void TrapFireGhost::OnHoverLeaveDo() {
    TrapFireAbout::OnHoverLeaveDo();
    DestroyHLActionZone();
}

std::vector<::Crdnt> TrapFireGhost::GetToRunHighlightZone() {
    StageCtrl* stage = StageCtrl::Current();
    auto* player = stage ? dynamic_cast<Creature*>(stage->PlayerRuntime.Get()) : nullptr;
    if (!player || player->HasDead()) return {};
    std::vector<::Crdnt> cells;
    for (::Crdnt c : GridMapUtils::GetAllGridsRadius(Crdnt, AttRange, true))
        if (c != player->Crdnt) cells.push_back(c);
    return cells;
}

// The burn comes before the countdown, so the ghost still burns in the step that ends its life.
// OFTTrap::Damage needs its qualifier because the int member Damage hides the base function.
void TrapFireGhost::RefreshOnMyTurnStart() {
    OFTTrap::RefreshOnMyTurnStart();
    if (Map64Ctrl* map = OnGrid.Get())
        for (::Crdnt c : GridMapUtils::GetAllGridsRadius(Crdnt, AttRange, true)) {
            Enemy* e = map->GetOnFloorThingTypeHere<Enemy>(c);
            if (!e || e->HasDead()) continue;
            SendRecord(this, e, EEffectFrom::Trap, OFTTrap::Damage(Damage, EAttackAttribute::Fire),
                       State("hs_actDebuff_onFire", OnFireCD));
            MapFeedbackHooks::TextTip(eng::Localization::Translate("trap_fireGhost"), e->transform().position());
        }
    CountDownLifeTime(this, runtimeLifeTime);
}

// Not a TrapFireAbout, so it melts the floor itself but clears no fires and sets off no mines; the
// cleanup of a newly placed fire passes over it as well.
void TrapDarkFire::RefreshOnPlayStart() {
    MeltFloorUnder(*this);
    OFTTrap::RefreshOnPlayStart();
}

void TrapDarkFire::RunTrapEffect(OnFloorThing* oft) {
    auto* p = dynamic_cast<Player*>(oft);
    if (!p) return;
    SendRecord(this, p, EEffectFrom::Trap, std::nullopt, State("hs_actDebuff_onFireDark", 1));
    p->TakeWalkSnapshot();
    // A floating player is burned too but does not put the fire out.
    if (!p->IsFloating) DestroyMe();
}

void TrapDarkFire::RefreshOnMyTurnStart() {
    OFTTrap::RefreshOnMyTurnStart();
    CountDownLifeTime(this, runtimeLifeTime);
}

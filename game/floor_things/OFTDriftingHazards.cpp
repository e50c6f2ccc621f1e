/*
 * Hazards that hold a cell and affect what enters it through RunTrapEffect, with checks in Update
 * for what happens around them. Drifting gas moves at its turn start: it gathers allowed neighbour
 * cells, picks one at random and records the claim on the stage under a shared group, so later gas
 * can take it into account. The gas's own Update looks for fire on the cell and calls OnBurnt.
 * Sand dust instead treats everything on its cell at play start and at each turn start. The
 * tornado works in two steps: entering only notes the thing in RecCB, and the next Update pushes
 * it away or hands it to the weather.
 */
#include "game/floor_things/OFTDriftingHazards.h"

#include "engine/core/Log.h"
#include "game/cards/ActAnimEffectOnTile.h"
#include "game/cards/ActionEffectContainers.h"
#include "game/cards/CardV3Actuator.h"
#include "game/combatants/Player.h"
#include "game/core/GridMapUtils.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActSeriesMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/Creature.h"
#include "game/fight/StageCtrl.h"
#include "game/fight/WeatherDesert.h"
#include "game/floor_things/OFTLightningSpirit.h"
#include "game/floor_things/TrapFires.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/logic_effects/LET_PlantTraps.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/persistence/AchievementMgr.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/ui_kit/UIGameCanvas.h"

namespace {
// One key for every gas that uses this drift, so clouds of different kinds heed each other's
// claims.
constexpr const char* kGasGroup = "GAS";

bool InFight() {
    // Holds the per-frame fire checks back once the stage has ended or while it has no map.
    StageCtrl* stage = StageCtrl::Current();
    return stage && !stage->HasStageEnd() && stage->MapCtrl;
}

// A tile effect on the cell of a fire or explosion attack (and of a lightning one with
// withLightning).
bool TileEffectOn(::Crdnt cell, bool withLightning) {
    StageCtrl* stage = StageCtrl::Current();
    if (!stage || !stage->ActAnimEffectOnTileRuntimeParent) return false;
    // Walks all tile effects now under the stage's parent object, so callers put cheaper tests
    // first.
    for (auto* eff : stage->ActAnimEffectOnTileRuntimeParent->GetComponentsInChildren<ActAnimEffectOnTile>())
        if (eff->Crdnt() == cell &&
            (eff->IsFireAttInMe() || eff->IsExplosionAttInMe() || (withLightning && eff->IsLightningAttInMe())))
            return true;
    return false;
}

bool FireProjectileOver(::Crdnt cell) {
    StageCtrl* stage = StageCtrl::Current();
    Map64Ctrl* map = stage ? stage->MapCtrl.Get() : nullptr;
    if (!map) return false;
    // The projectile's present position is turned into a cell, so one merely flying over counts
    // for as long as it is above that cell.
    for (auto* p : stage->gameObject()->GetComponentsInChildren<ActionEffectContainerProjectile>())
        if (p->IsFireAttContainer() && map->GetFloorCrdntByPos(p->transform().position()) == cell) return true;
    return false;
}

void GiveDirectly(Creature* c, OnFloorThing* giver, const std::string& key, int rounds) {
    // The value is always -1 and the caller's number goes in as rounds. Poison and burning stacks
    // from this file therefore travel in the rounds argument.
    if (c && c->ActBuffDebuffHSMgr) c->ActBuffDebuffHSMgr->AddState(giver, key, -1, rounds);
}
}  // namespace

// ---- the drift ----

bool OFTDriftingGas::IsFireOnMyCell() const {
    Map64Ctrl* map = OnGrid.Get();
    // A fire lying on the cell settles the question without the two scans below. Lightning is left
    // out for gas, unlike for the wasp.
    if (map && map->GetOnFloorThingTypeHere<TrapFireAbout>(Crdnt)) return true;
    return TileEffectOn(Crdnt, false) || FireProjectileOver(Crdnt);
}

void OFTDriftingGas::RefreshOnMyTurnStart() {
    OFTTrap::RefreshOnMyTurnStart();
    // Ask this once per turn: the cold air's version uses up one waiting step with each call.
    if (WaitsThisStep()) return;
    StageCtrl* stage = StageCtrl::Current();
    if (!stage) return;
    const std::optional<EAxisDirection> only = OnlyDirection();
    std::vector<::Crdnt> candidates;
    for (::Crdnt c : GridMapUtils::GetNB4Grid(Crdnt, false)) {
        // The two direction enums are compared by number, so their values must stay in step. With
        // a wind blowing, at most one neighbour passes.
        if (only && GridMapUtils::GetRelDirection(Crdnt, c) != static_cast<ECrossDirection>(*only)) continue;
        if (!stage->IsGroupToGoPosOK(kGasGroup, c) || RefusesCell(c)) continue;
        candidates.push_back(c);
    }
    if (candidates.empty()) {
        eng::Log::Info(name() + " finds no cell to drift to");
        return;
    }
    const ::Crdnt to = RandomUtil::RandomOneFromList(candidates);
    // Claimed before the move is started, so the next cloud to choose in the same group already
    // sees this cell as a target.
    stage->RecordGroupToGoPos(kGasGroup, to);
    AAMoveTo::ParamsDefine move;
    move.SRMoveAnimStyle = AAMoveTo::ESRMoveAnimStyle::None;
    move.ToGoCrdnt = to;
    // Between 0.7 and 1.4, so clouds do not glide in lockstep: a roll of 350 gives 0.7 + 0.35 =
    // 1.05.
    move.MoveDuration = 0.7f + static_cast<float>(RandomUtil::RangeInclude(0, 700)) / 1000.f;
    move.ShouldCostStepPoint = false;
    move.ShouldFacingMoveDir = false;
    move.ShouldPlayBodyMoveSound = false;
    move.ShouldTakeSnapshotOnEnd = false;
    move.IsForceRefreshToMove = false;
    if (ActMgr) ActMgr->RegisterAndRun(std::make_shared<AAMoveTo>(move), this, nullptr);
}

void OFTDriftingGas::Update() {
    if (IsDestroying()) return;
    OFTTrap::Update();
    // InFight comes first and spares the scans outside a fight. OnBurnt can be called again on a
    // later frame while the fire lasts, so an override has to bear repeated calls.
    if (InFight() && IsFireOnMyCell()) OnBurnt();
}

// ---- cold air ----

bool OFTColdAir::WaitsThisStep() {
    // A StopCnt of 2 makes the air stay for two turns and drift on the third.
    if (StopCnt < 1) return false;
    --StopCnt;
    return true;
}

std::optional<EAxisDirection> OFTColdAir::OnlyDirection() const {
    // The running weather's highland wind, if one blows.
    StageCtrl* stage = StageCtrl::Current();
    // No stage, no weather or no wind gives nullopt, which leaves all four directions open.
    return stage && stage->WeatherC ? stage->WeatherC->HighlandWindDirection() : std::nullopt;
}

bool OFTColdAir::RefusesCell(::Crdnt c) const {
    Map64Ctrl* map = OnGrid.Get();
    if (!map) return false;
    // Air that is still waiting holds its cell against other cold air; once its StopCnt reaches 0
    // it no longer does.
    for (OFTColdAir* other : map->GetAllOnFloorThingTypeHere<OFTColdAir>(c))
        if (other->StopCnt >= 1) return true;
    return false;
}

void OFTColdAir::RunTrapEffect(OnFloorThing* oft) {
    OFTTrap::RunTrapEffect(oft);
    auto* c = dynamic_cast<Creature*>(oft);
    if (!c || c->HasDead() || c->IsDestroying()) return;
    GiveDirectly(c, this, "hs_actDebuff_cold", 2);
    WalkSnapshotIfPlayer(oft);
}

void OFTColdAir::CheckAndCold() {
    // Reaches creatures already standing on the cell, which have not walked in and so have not
    // come through RunTrapEffect.
    if (Map64Ctrl* map = OnGrid.Get())
        for (Creature* c : map->GetAllOnFloorThingTypeHere<Creature>(Crdnt))
            GiveDirectly(c, this, "hs_actDebuff_cold", 2);
}

void OFTColdAir::OnDestroy() {
    // Only air that dissipates in the fight says so: torn down with its stage at the fight's end,
    // its tip would float on over the map with no fight to go with.
    if (IsDestroying() && UIGameCanvas::Existing() && UIGameCanvas::Existing()->PanelGamePlay)
        ShowTip("stage_dissipated");
    OFTTrap::OnDestroy();
}

// ---- miasma ----

void OFTMiasma::RunTrapEffect(OnFloorThing* oft) {
    OFTTrap::RunTrapEffect(oft);
    auto* c = dynamic_cast<Creature*>(oft);
    if (!c) return;
    GiveDirectly(c, this, "hs_actDebuff_poisoning", PoisonStacks);
    WalkSnapshotIfPlayer(oft);
}

void OFTMiasma::CheckAndPoison() {
    if (Map64Ctrl* map = OnGrid.Get())
        for (Creature* c : map->GetAllOnFloorThingTypeHere<Creature>(Crdnt))
            GiveDirectly(c, this, "hs_actDebuff_poisoning", PoisonStacks);
}

void OFTMiasma::OnBurnt() {
    // An explosion effect on this cell counts as fire too, so without the flag the miasma's own
    // blast could set it off again.
    if (hasExploded) return;
    hasExploded = true;
    DestroyMe();
    // The sound belongs to the blast and is played only if the card really ran.
    if (RunCardFromCell("nc_barrel_boom", false)) MapFeedbackHooks::SharedSound("AttMoveSounds/Explosion");
}

// ---- sand dust ----

void OFTSandDust::RefreshOnPlayStart() {
    OFTTrap::RefreshOnPlayStart();
    ResetLifeTime();
    // Things already on the cell when the dust appears do not walk in, so they are treated here.
    PassOverCell();
}

void OFTSandDust::RefreshOnMyTurnStart() {
    OFTTrap::RefreshOnMyTurnStart();
    // Comes before the countdown, so the dust still works on its cell in its last turn.
    PassOverCell();
    CountDownLifeTime(this, runtimeLifeTime);
}

void OFTSandDust::RunTrapEffect(OnFloorThing* oft) {
    OFTTrap::RunTrapEffect(oft);
    auto* c = dynamic_cast<Creature*>(oft);
    // A creature that already holds the state gets no second one on walking in, and no snapshot is
    // taken either. PassOverCell has no such test and gives it again at each pass.
    if (!c || c->IsHoldingActBuffDebuff("hs_actDebuff_noBreath")) return;
    GiveDirectly(c, this, "hs_actDebuff_noBreath", 1);
    WalkSnapshotIfPlayer(oft);
}

// Walks a copy of the cell's list: a fire leaves and a small fire joins on the way.
void OFTSandDust::PassOverCell() {
    Map64Ctrl* map = OnGrid.Get();
    if (!map) return;
    const auto* list = map->GetOnFloorThingsByCrdnt(Crdnt);
    if (!list) return;
    // Holds references instead of bare pointers, so an entry that has gone by the time its turn
    // comes can be skipped by the null test.
    std::vector<eng::Ref<OnFloorThing>> things(list->begin(), list->end());
    for (auto& ref : things) {
        OnFloorThing* t = ref.Get();
        if (!t || t == this) continue;
        if (auto* c = dynamic_cast<Creature*>(t)) {
            GiveDirectly(c, this, "hs_actDebuff_noBreath", 1);
        } else if (auto* small = dynamic_cast<TrapSmallFire*>(t)) {
            if (small->IsDestroying()) continue;
            // A small fire only loses a step of its life, whereas a full fire is destroyed and
            // replaced by a small one. The new small fire is not in the copied list, so this pass
            // does not count it down as well.
            small->CountdownLifeTime();
            ShowTip("hs_onFireDestroy");
        } else if (auto* fire = dynamic_cast<TrapFire*>(t)) {
            if (fire->IsDestroying()) continue;
            fire->DestroyMe();
            LET_PlantTrapSmallFire smallFire;  // none under a creature; the template's life
            smallFire.OftExecutor = this;
            smallFire.crdnt = Crdnt;
            smallFire.ParseParams(Param3Types{"", 0, 0});
            smallFire.RunEffect();
            ShowTip("hs_onFireDestroy");
        }
    }
}

// ---- wasp ----

void OFTWasp::RunTrapEffect(OnFloorThing* oft) {
    OFTTrap::RunTrapEffect(oft);
    if (auto* c = dynamic_cast<Creature*>(oft)) RunEffectToCreature(c);
}

void OFTWasp::RunEffectToCreature(Creature* c) {
    if (!c) return;
    // Damage and poison go out as one record, unlike the gas states, which are put straight on the
    // creature.
    SendRecord(this, c, EEffectFrom::Env, OFTTrap::Damage(Damage), State("hs_actDebuff_poisoning", PoisonVal));
    WalkSnapshotIfPlayer(c);
}

void OFTWasp::CheckAndRun() {
    if (Map64Ctrl* map = OnGrid.Get())
        for (Creature* c : map->GetAllOnFloorThingTypeHere<Creature>(Crdnt)) RunEffectToCreature(c);
}

void OFTWasp::Update() {
    OFTTrap::Update();
    // The base update runs first, so its outcome is tested before the wasp looks for fire.
    if (IsDestroying() || !InFight()) return;
    Map64Ctrl* map = OnGrid.Get();
    bool burnt =
        map && (map->GetOnFloorThingTypeHere<TrapFire>(Crdnt) || map->GetOnFloorThingTypeHere<TrapSmallFire>(Crdnt));
    // Looked at only when no fire lies on the cell, so the achievement is not unlocked for a wasp
    // that fire already accounts for.
    if (!burnt && map && map->GetOnFloorThingTypeHere<OFTLightningSpirit>(Crdnt)) {
        if (AchievementMgr* ach = GameCtrlQueries::Get().AchGLB()) ach->UnlockAchievement("ACH_LS_KILL_WASP");
        burnt = true;
    }
    // The scan comes last and here includes lightning attacks.
    if (!burnt) burnt = TileEffectOn(Crdnt, true);
    if (burnt) DestroyMe();
}

// ---- tornado ----

namespace {
// The order is binding: the index of a name must equal the numeric value of that direction, since
// RefreshToMoveDirection picks the arrow by comparing the two.
constexpr const char* kDirectionNames[4] = {"X_Positive", "Y_Negative", "X_Negative", "Y_Positive"};
}  // namespace

void OFTTornado::Awake() {
    OFTTrap::Awake();
    DirectionParent = gameObject()->Find("Direction");
    if (!DirectionParent) {
        // Not fatal: the arrow references stay empty, and the methods using them test for that.
        eng::Log::Error(name() + ": the tornado has no child Direction; its arrows are not shown");
    } else {
        for (int i = 0; i < 4; ++i) DirectionTips[static_cast<size_t>(i)] = DirectionParent->Find(kDirectionNames[i]);
    }
    // Arrows start hidden and appear on hover.
    ActiveDirection(false);
}

void OFTTornado::ActiveDirection(bool active) {
    if (DirectionParent) DirectionParent->SetActive(active);
}

void OFTTornado::RefreshToMoveDirection() {
    for (int i = 0; i < 4; ++i)
        if (eng::GameObject* tip = DirectionTips[static_cast<size_t>(i)].Get())
            tip->SetActive(i == static_cast<int>(ToMoveDirection));
}

void OFTTornado::OnHoverDo() {
    // Hovering over one tornado shows the arrows of every tornado on the map, and leaving it hides
    // them all.
    if (Map64Ctrl* map = OnGrid.Get())
        for (OFTTornado* t : map->GetAllOnMapByType<OFTTornado>()) t->ActiveDirection(true);
}

void OFTTornado::OnHoverLeaveDo() {
    if (Map64Ctrl* map = OnGrid.Get())
        for (OFTTornado* t : map->GetAllOnMapByType<OFTTornado>()) t->ActiveDirection(false);
}

void OFTTornado::RunTrapEffect(OnFloorThing* oft) {
    OFTTrap::RunTrapEffect(oft);
    auto* hit = dynamic_cast<OFTCanBeHit*>(oft);
    if (!hit || hit->IsBindOnFloor) return;
    // Only noted here; Update does the pushing. Stopping the current movement keeps the thing from
    // walking on before then. Things bound to the floor are ignored.
    RecCB = hit;
    hit->StopAllMoveAboutSeries();
}

void OFTTornado::RunLeaveTrapEffect(OnFloorThing* oft) {
    OFTTrap::RunLeaveTrapEffect(oft);
    // Any hittable thing that leaves clears the note, without comparing it with the one recorded.
    if (dynamic_cast<OFTCanBeHit*>(oft)) RecCB = nullptr;
}

void OFTTornado::OnStandPosChanged(::Crdnt from) {
    OFTTrap::OnStandPosChanged(from);
    // Kept as the point from which a push is released: after moving from (3, 4) to (4, 4) it holds
    // (3, 4).
    lastPosFrom = from;
    justPosChanged = true;
}

void OFTTornado::Update() {
    OFTTrap::Update();
    if (IsDestroying() || !InFight() || !RecCB) return;
    Map64Ctrl* map = OnGrid.Get();
    // RecCB serves only as a signal. The thing to move is looked up afresh on the tornado's
    // present cell, which may have changed since the note was made.
    OFTCanBeHit* thing = map ? map->GetOnFloorThingTypeHere<OFTCanBeHit>(Crdnt) : nullptr;
    if (thing && !thing->IsBindOnFloor) {
        if (justPosChanged && thing->ActSeriesMgr) {
            auto context = std::make_shared<ActorActAndSeriesContextUtil>();
            context->ActReleasePreview = std::make_shared<ActReleasePosPreview>();
            context->ActReleasePreview->ReleaseAtCrdnt = lastPosFrom;
            // The push ends later, and the tornado may be gone by then, so the callback holds a
            // reference it can test.
            eng::Ref<OFTTornado> self(this);
            thing->ActSeriesMgr->RegisterAndRun("AAS_MvAP_BeBlowAway", "PushFromRlsPos;2;0.1", this, [self] {
                if (OFTTornado* t = self.Get()) t->CheckOFTPushedAway();
            }, context);
        } else {
            // If the tornado has not moved there is no direction to push in, and without a series
            // manager nothing can run the push, so the thing pops up at once.
            PopUpOCB(thing);
        }
        // Burning is added whether the thing was pushed or popped up, provided it is a creature
        // and the tornado carries fire.
        if (auto* c = dynamic_cast<Creature*>(thing); c && OnFireStacks > 0)
            GiveDirectly(c, this, "hs_actDebuff_onFire", OnFireStacks);
    }
    RecCB = nullptr;
}

void OFTTornado::CheckOFTPushedAway() {
    Map64Ctrl* map = OnGrid.Get();
    if (IsDestroying() || !map) return;
    // A hittable thing still on the cell after the push, for instance one that had no room to
    // move, is popped up instead.
    if (OFTCanBeHit* thing = map->GetOnFloorThingTypeHere<OFTCanBeHit>(Crdnt)) PopUpOCB(thing);
}

void OFTTornado::PopUpOCB(OFTCanBeHit* oft) {
    StageCtrl* stage = StageCtrl::Current();
    if (!stage || !oft) return;
    // The weather does the actual popping out; this only files the request. Under weather of
    // another kind, or none, nothing happens.
    if (auto* weather = dynamic_cast<TornadoWeatherBase*>(stage->WeatherC.get())) weather->RecordToPopOutOFT(oft, this);
}

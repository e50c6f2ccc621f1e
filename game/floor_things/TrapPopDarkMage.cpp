/*
 * Replaces the hidden phase of the pop-up trap with rules of its own: planting lays no triggers,
 * and TryToFire passes on to Fire in the environment step whatever the trap's state. What a call
 * then does depends on what the trap remembers: the hole counts its pulls, the circle keeps the
 * ring it has warned, the mine its rising step. The blasts go through DarkMageBlastAt, which
 * prepares a card copy for one cell at a time.
 */
#include "game/floor_things/TrapPopDarkMage.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Boss_DarkMage.h"
#include "game/combatants/Player.h"
#include "game/core/GridMapUtils.h"
#include "game/core/PoolFactory.h"
#include "game/core/SimpleGlobal2DAnimator.h"
#include "game/core/AStarPathfindUtil.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/FightSP_BossDarkMage.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/StepOnTraps.h"
#include "game/logic_effects/LET_BlackGas.h"
#include "game/logic_effects/LET_PlantTraps.h"
#include "game/map/HighlightTiles.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapActorWalkPathfinder.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/run/DifficultyV2Utils.h"

namespace {

bool InEnvStep() {
    StageCtrl* stage = StageCtrl::Current();
    FTRoundCtrl* rounds = stage ? stage->RoundCtrl.Get() : nullptr;
    return rounds && rounds->StepFSM && rounds->CurrentStepName() == "FTRoundStepENV";
}

Player* LivingPlayer() { return FightSP_Ctrl::LivingPlayer(); }

// The player stops where he is, fixes his walk point and waits 1 s while the trap goes off.
void HoldPlayer(Player* p, OnFloorThing* giver) {
    p->StopAllMoveAboutSeries();
    p->TakeWalkSnapshot();
    if (p->ActMgr) p->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(1.0f), giver, nullptr);
}

std::vector<HighlightTileInfo> Slices(const std::vector<::Crdnt>& cells, const char* slice) {
    std::vector<HighlightTileInfo> out;
    for (::Crdnt c : cells) out.emplace_back(slice, c);
    return out;
}
}  // namespace

int DarkMageTrapAtkAddPercent() {
    return DifficultyV2Utils::GetSumIntByDiffLvInSess("dfv2_item_enemyAttPrcnt") +
           DifficultyV2Utils::GetSumIntByDiffLvInSess("dfv2_item_bossAtkPrcntChap3");
}

bool DarkMageBlastAt(::Crdnt cell, int damage, bool skipEnemy) {
    auto card = OFTTrap::EnemyCardCopy(kDarkMageBlastCard);
    if (!card) return false;
    if (EffectsUtilToActor* eff = OFTTrap::FirstEffect(*card)) {
        // Fixed damage and percent both live in AttPreview, so it is created when the card has
        // none. A damage of -1 keeps the card's own figure, while 0 replaces it; a difficulty sum
        // of 0 or less adds nothing.
        if (!eff->AttPreview) eff->AttPreview.emplace();
        if (damage >= 0) eff->AttPreview->DamageConstVal = damage;
        if (const int pct = DarkMageTrapAtkAddPercent(); pct > 0) {
            auto add = std::make_shared<RuntimeAttEffAdditions>();
            add->SourceKey = "difficultyPercent";
            add->DmgPercentAddition = pct;
            eff->AttPreview->AddOrRefreshRuntimeAddtion(add);
        }
    }
    Map64Ctrl* map = StageCtrl::CurrentMap();
    // The result says whether the card was found, not whether anything was hit: a cell passed over
    // because of an enemy also gives true.
    if (skipEnemy && map && map->GetOnFloorThingTypeHere<Enemy>(cell)) return true;
    OFTTrap::RunCardFromTo(std::move(card), cell, cell, EEffectFrom::Trap);
    return true;
}

// ---- the black hole

void TrapPop_DarkMageBlackHole::DelayMineTriggers() {
    RuntimeRelTriggers.clear();
    // PopAndReady is not run, so CanStepIn stays true and the player can be drawn onto the hole.
    // CheckAndPop refuses a trap that is no longer hidden, so it does not close the cell later
    // either.
    state = EState::Ready;
}

void TrapPop_DarkMageBlackHole::TryToFire() {
    if (InEnvStep() && fireAtRoundStep == EFireAtRoundStep::EnvRoundStep) Fire();
}

void TrapPop_DarkMageBlackHole::Fire() {
    if (IsDestroying()) return;
    // The first two calls raise fired from 0 to 2 and pull; the third finds 2 and blasts after 0.5
    // s. A step counts even if the pull then fails for want of a player or a free cell, so the
    // countdown does not stall.
    if (fired >= 2) {
        eng::Ref<TrapPop_DarkMageBlackHole> self(this);
        if (ActMgr)
            ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(0.5f), this, [self] {
                if (self) self->Boom();
            });
        else
            Boom();
        return;
    }
    ++fired;
    Player* player = LivingPlayer();
    Map64Ctrl* map = OnGrid.Get();
    if (!player || !map || !player->ActMgr) return;
    const std::vector<::Crdnt> path = GetMovePath();
    if (path.empty() || !map->CanStepInto(path.front())) return;
    player->ActMgr->RegisterAndRun(
        std::make_shared<AAMoveTo>(AAMoveTo::ParamsDefine::Glide(path.front(), SuckMoveDuration)), this, nullptr);
}

std::vector<::Crdnt> TrapPop_DarkMageBlackHole::GetMovePath() const {
    Player* player = LivingPlayer();
    if (!player || player->Crdnt == Crdnt) return {};
    std::vector<::Crdnt> all = GridMapUtils::GetFullMapCrdnts();
    MapActorWalkPathfinder through(all, std::nullopt, nullptr);
    MapActorWalkPathfinder around(std::vector<::Crdnt>{}, std::nullopt, nullptr);
    for (MapActorWalkPathfinder* f : {&through, &around}) {
        f->SkipStepCost = false;
        f->TrapAttention = false;
        f->WithFloorExtraCost = false;
        f->Grid = OnGrid.Get();
    }
    const std::vector<::Crdnt> first = AStarPathfindUtil::StartFinding(through, player->Crdnt, Crdnt);
    const std::vector<::Crdnt> second = AStarPathfindUtil::StartFinding(around, player->Crdnt, Crdnt);
    // Of two equally long ways the one from around is taken, otherwise the one from through:
    // lengths 4 and 4 give the second, 4 and 6 the first.
    std::vector<::Crdnt> path = first.size() == second.size() ? second : first;
    // With his own cell gone, front is the next cell to enter, which Fire relies on for its pull.
    if (!path.empty() && path.front() == player->Crdnt) path.erase(path.begin());
    return path;
}

void TrapPop_DarkMageBlackHole::OnBeTrampled(OnFloorThing* oft) {
    auto* player = dynamic_cast<Player*>(oft);
    if (!player || IsDestroying()) return;
    HoldPlayer(player, this);
    // The pull that brings him here is still under way this frame; the blast finds him next.
    eng::Ref<TrapPop_DarkMageBlackHole> self(this);
    Invoke("Boom", 0, [self] {
        if (self) self->Boom();
    });
}

void TrapPop_DarkMageBlackHole::CheckAndBoom() {
    if (Player* p = LivingPlayer(); p && p->Crdnt == Crdnt) Boom();
}

void TrapPop_DarkMageBlackHole::Boom() {
    // The wait in Fire, the trampling and CheckAndBoom can all lead here; the first to run
    // destroys the trap and later ones stop at this test.
    if (IsDestroying()) return;
    MapFeedbackHooks::NewSound("ActorSounds/DarkMage/BlackHoleExp");
    SpawnFXAt("Prefabs/FXEffectInStage/BlackHoleExp", gameObject()->transform().position());
    const ::Crdnt at = Crdnt;
    for (::Crdnt c : GridMapUtils::GetNB8Grid(at, true)) DarkMageBlastAt(c, -1, true);
    LET_BlackGasSputtering gas;
    gas.crdnt = at;
    gas.ParseParams(Param3Types{"", 5, 0});
    gas.RunEffect();
    DestroyActionZone(actionHLZoneCtrl);
    DestroyActionZone(noticeZoneMove);
    DestroyMe();
}

void TrapPop_DarkMageBlackHole::ShowHighlightActionZone() {
    // Either open zone blocks both, so they open and close as a pair. The path is the one at the
    // moment of hovering and does not follow the player afterwards.
    if (actionHLZoneCtrl || noticeZoneMove) return;
    const auto boom = Slices(GridMapUtils::GetNB8Grid(Crdnt, true), "EnemyPreview_Att");
    actionHLZoneCtrl = HSV3ZoneCtrl::CreateNew("BlackHole_" + name() + " Boom", this, &boom, nullptr, nullptr, nullptr, true);
    const auto path = Slices(GetMovePath(), "InCrossAddAtt");
    noticeZoneMove = HSV3ZoneCtrl::CreateNew("BlackHole_" + name() + " Path", this, &path, nullptr, nullptr, nullptr, true);
}

void TrapPop_DarkMageBlackHole::DestroyHLActionZone() {
    DestroyActionZone(actionHLZoneCtrl);
    DestroyActionZone(noticeZoneMove);
}

// ---- the dark circle and the void boom

void TrapPop_DarkMageCircle::DelayMineTriggers() {
    RuntimeRelTriggers.clear();
    distance = InitDistance;
    // This first Fire must run while initNotFire is still false: with InitDistance 2 it raises
    // distance to 3 and warns the ring between these radii. The flag set afterwards swallows the
    // next call, and the one after that blasts the ring. Setting the flag first would swallow this
    // call and leave no warning.
    Fire();
    initNotFire = true;
}

void TrapPop_DarkMageCircle::TryToFire() {
    if (InEnvStep() && fireAtRoundStep == EFireAtRoundStep::EnvRoundStep) Fire();
}

void TrapPop_DarkMageCircle::Fire() {
    if (IsDestroying()) return;
    if (initNotFire) {
        initNotFire = false;
        return;
    }
    ++distance;
    // Without a warned ring there is nothing to blast, so this call is spent on warning. If the
    // farther ring has no cell to warn either, the circle ends.
    if (!noticeZone) {
        RedetectCircleAndNotice();
        if (!noticeZone) {
            eng::Log::Info(name() + " at " + CellText(Crdnt) + " has no ring left to expand");
            DestroyMe();
        }
        return;
    }
    MapFeedbackHooks::NewSound("ActorSounds/DarkMage/DarkCircle");
    // The cells come from the warned zone, not from distance, which is already one farther. They
    // are copied out before the blasts run and the zone is destroyed.
    std::vector<::Crdnt> ring;
    for (const auto& s : noticeZone->HLSlices)
        if (s && s->Info) ring.push_back(s->Info->Crdnt);
    for (::Crdnt c : ring) DarkMageBlastAt(c, Damage, true);
    DestroyActionZone(noticeZone);
    StageCtrl* stage = StageCtrl::Current();
    auto* script = stage ? dynamic_cast<FightSP_BossDarkMage*>(stage->SPCtrl.Get()) : nullptr;
    Boss_DarkMage* mage = script ? script->DarkMage.Get() : nullptr;
    // The next warning is timed on the mage's ActMgr, 1 s from now. Without him it is left to the
    // next Fire, which then warns in place of blasting.
    if (!mage || !mage->ActMgr) return;
    eng::Ref<TrapPop_DarkMageCircle> self(this);
    mage->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(1.0f), this, [self] {
        if (self && !self->IsDestroying()) self->RedetectCircleAndNotice();
    });
}

void TrapPop_DarkMageCircle::RedetectCircleAndNotice() {
    Map64Ctrl* map = OnGrid.Get();
    if (!map) return;
    std::vector<HighlightTileInfo> infos;
    for (::Crdnt c : GridMapUtils::GetCircleGridsRadius(Crdnt, distance - 1, distance)) {
        // Another circle's warning keeps the cell; two circles never warn one cell.
        if (!map->GetGrpHLSliceHere("DarkMageCircle", c).empty()) continue;
        HighlightTileInfo info("HotFireFloorWarning", c);
        // The lookup above finds warnings by this name, so the two strings must match. The
        // circle's own old zone would be found as well, so it has to be gone before a new search.
        info.GroupName = "DarkMageCircle";
        infos.push_back(std::move(info));
    }
    noticeZone = infos.empty()
                     ? nullptr
                     : HSV3ZoneCtrl::CreateNew("DarkMageCircleWarning", nullptr, &infos, nullptr, nullptr, nullptr, false);
    hasInitHSZone = true;
}

// ---- the dark mine

void TrapPop_DarkMageMine::Awake() {
    TrapPop::Awake();
    if (!GOShadowPath.empty()) GOShadow = gameObject()->Find(GOShadowPath);
}

void TrapPop_DarkMageMine::DelayMineTriggers() {
    RuntimeRelTriggers.clear();
    state = EState::Ready;
}

void TrapPop_DarkMageMine::TryToFire() {
    if (InEnvStep() && fireAtRoundStep == EFireAtRoundStep::EnvRoundStep) Fire();
}

void TrapPop_DarkMageMine::Fire() {
    // The first call just counts, the second makes the mine rise, later ones do nothing. The
    // sprite is lifted relative to where it is, so the step count also keeps it from climbing by
    // 0.4 again.
    if (poppedUpStep == 0) {
        poppedUpStep = 1;
        return;
    }
    if (poppedUpStep != 1) return;
    if (GOShadow) GOShadow->SetActive(true);
    if (SAnim) SAnim->PlayAnimByName("Ready", true);
    if (SR) {
        eng::Transform& t = SR->gameObject()->transform();
        t.SetLocalPosition({t.localPosition().x, t.localPosition().y + 0.4f});
    }
    poppedUpStep = 2;
    NameKey = "trap_darkMineUp";
    DescKey = "trap_darkMineUp_desc";
}

void TrapPop_DarkMageMine::OnBeTrampled(OnFloorThing* oft) {
    auto* player = dynamic_cast<Player*>(oft);
    if (!player || IsDestroying()) return;
    HoldPlayer(player, this);
    BoomAndDestroy();
}

void TrapPop_DarkMageMine::BoomAndDestroy() {
    if (IsDestroying()) return;
    const ::Crdnt at = Crdnt;
    // A mine still at step 0 or 1 does not blast. The false means that, unlike the hole and the
    // circle, the mine does not spare a cell with an enemy on it.
    if (poppedUpStep > 1) {
        MapFeedbackHooks::NewSound("ActorSounds/DarkMage/MineExplosion");
        DarkMageBlastAt(at, Damage, false);
    }
    Map64Ctrl* map = OnGrid.Get();
    // Gas already on the cell is left as it is, its countdown included; only newly planted gas
    // gets the count of 1.
    if (map && !map->GetOnFloorThingTypeHere<TrapBlackGas>(at))
        if (TrapBlackGas* gas = let_gas::Plant(at)) gas->CountToDestroy = 1;
    DestroyMe();
}

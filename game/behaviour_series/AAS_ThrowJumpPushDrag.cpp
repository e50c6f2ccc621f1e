#include "game/behaviour_series/AAS_ThrowJumpPushDrag.h"

#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/render/Renderer.h"
#include "game/behaviour_series/AAS_MvAP_BeBlowAway.h"
#include "game/behaviour_series/SeriesEffectUtil.h"
#include "game/cards/CardV3Actuator.h"
#include "game/combatants/Player.h"
#include "game/core/GridMapUtils.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/ActorActHelper.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActSeriesMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/RunQueries.h"
#include "game/fight/StageCtrl.h"
#include "game/map/Map64Ctrl.h"

namespace {
using Style = AAMoveTo::ESRMoveAnimStyle;

Map64Ctrl* Grid() {
    StageCtrl* stage = StageCtrl::Current();
    return stage ? stage->MapCtrl.Get() : nullptr;
}

bool CanStepInto(Crdnt c) {
    Map64Ctrl* map = Grid();
    return map && GridMapUtils::IsInMap(c) && map->CanStepInto(c);
}

// A move of the thrown, jumping or dragged thing: no step cost, no facing and no body sound
// unless asked.
std::shared_ptr<AAMoveTo> Move(Crdnt to, Style style, float secs, bool snapshot, bool forceRefresh = false,
                               bool facing = false, bool bodySound = false) {
    AAMoveTo::ParamsDefine p;
    p.ToGoCrdnt = to;
    p.SRMoveAnimStyle = style;
    p.MoveDuration = secs;
    p.ShouldCostStepPoint = false;
    p.ShouldFacingMoveDir = facing;
    p.ShouldPlayBodyMoveSound = bodySound;
    p.ShouldTakeSnapshotOnEnd = snapshot;
    p.IsForceRefreshToMove = forceRefresh;
    return std::make_shared<AAMoveTo>(p);
}

// The straight direction from `from` toward `to`; none for a diagonal or the same cell.
std::optional<EAxisDirection> Toward(Crdnt from, Crdnt to) {
    if (from == to) return std::nullopt;
    const auto rel = static_cast<int>(GridMapUtils::GetRelDirection(from, to));
    if (rel >= 4) return std::nullopt;
    return static_cast<EAxisDirection>(rel);
}

EAxisDirection Opposite(EAxisDirection d) { return static_cast<EAxisDirection>((static_cast<int>(d) + 2) % 4); }

// An effect the thing records on itself, tagged with the giver as its source.
void HurtSelf(Creature* self, OnFloorThing* giver, std::shared_ptr<EffectsUtilToActor> eff) {
    auto rec = SeriesEffectUtil::MakeRecord(self, std::move(eff));
    if (giver) {
        if (!giver->NameKey.empty()) rec->KeyTag = giver->NameKey;
        rec->SpriteTag = giver->SR && giver->SR->sprite ? giver->SR->sprite->path() : std::string();
    }
    self->RecordActEffToRcvThisFrame(rec);
}

std::shared_ptr<EffectsUtilToActor> ForceHit(int dmg) {
    return SeriesEffectUtil::DamageEffect(dmg, EAttackAttribute::Force);
}
}  // namespace

void AAS_ThrowBase::DealOnRegister() {
    if (auto* giver = dynamic_cast<Creature*>(Giver.Get()); giver && Param.IsUseGiverAngerDmg)
        giverAngerVal = giver->AngerBeforeUseCards();
}

void AAS_ThrowBase::OnThrowLanding() {
    auto* self = dynamic_cast<Creature*>(Executor.Get());
    if (giverAngerVal > 0 && self && !self->HasDead()) HurtSelf(self, Giver.Get(), ForceHit(giverAngerVal));
    EndSeries();
}

std::optional<EAxisDirection> AAS_ThrowBase::StartTowardGiver() {
    OnFloorThing* exe = IsExecutorGone() ? nullptr : Executor.Get();
    if (!Giver || !exe || !exe->ActMgr || isRunning) {
        EndSeries();
        return std::nullopt;
    }
    ActorActSeries::RunActSeries();
    const auto d = Toward(exe->Crdnt, Giver->Crdnt);
    if (!d) EndSeries();
    return d;
}

void AAS_BeOverarmThrow::RunActSeries() {
    const auto d = StartTowardGiver();
    if (!d) return;
    OnFloorThing* exe = Executor.Get();
    const Crdnt target = ActorActHelper::GetNextCrdntInAxisDir(Giver->Crdnt, *d);
    if (CanStepInto(target))
        exe->ActMgr->RegisterAndRun(Move(target, Style::HighJump, 0.4f, true), Giver.Get(),
                                    Guard([this] { OnThrowLanding(); }));
    else
        exe->ActMgr->RegisterAndRun(Move(exe->Crdnt, Style::MidJump, 0.4f, true, true), Giver.Get(),
                                    Guard([this] { EndSeries(); }));
}

void AAS_BeThrowOut::RunActSeries() {
    if (IsExecutorDead()) return;
    const auto toGiver = StartTowardGiver();
    if (!toGiver) return;
    OnFloorThing* exe = Executor.Get();
    const EAxisDirection d = Opposite(*toGiver);
    std::vector<Crdnt> candidates;
    const Crdnt one = ActorActHelper::GetNextCrdntInAxisDir(exe->Crdnt, d);
    const Crdnt two = ActorActHelper::GetNextCrdntInAxisDir(one, d);
    for (Crdnt c : {one, two})
        if (CanStepInto(c)) candidates.push_back(c);
    if (candidates.empty()) {
        EndSeries();
        return;
    }
    const Crdnt to = RandomUtil::RandomOneFromList(candidates);
    exe->ActMgr->RegisterAndRun(Move(to, Style::HighJump, 0.4f, true), Giver.Get(),
                                Guard([this] { OnThrowLanding(); }));
}

void AAS_JumpInPlace::ParseStrParams(const std::string& strParams) {
    ActorActSeries::ParseStrParams(strParams);
    const auto f = ActParams::Split(strParams);
    if (f.size() != 2) return;
    damage = ActParams::ReadInt(f[0]).value_or(damage);
    debuffCountdown = ActParams::ReadInt(f[1]).value_or(debuffCountdown);
}

void AAS_JumpInPlace::RunActSeries() {
    if (IsExecutorDead()) return;
    OnFloorThing* exe = IsExecutorGone() ? nullptr : Executor.Get();
    if (!Giver || !exe || !exe->ActMgr || isRunning) {
        EndSeries();
        return;
    }
    ActorActSeries::RunActSeries();
    exe->ActMgr->RegisterAndRun(Move(exe->Crdnt, Style::HighJump, 1.0f, true, true), Giver.Get(),
                                Guard([this] { OnLanding(); }));
    StageCtrl* stage = StageCtrl::Current();
    if (stage && stage->FXRuntimeParent)
        if (auto* fx = eng::Templates::Instantiate("Prefabs/FXEffectInStage/SandDustEarthquake",
                                                   stage->FXRuntimeParent.Get())) {
            fx->SetActive(true);
            fx->transform().SetPosition(exe->transform().position());
        }
}

void AAS_JumpInPlace::OnLanding() {
    auto* self = dynamic_cast<Creature*>(Executor.Get());
    if (self && !self->HasDead()) {
        auto eff = ForceHit(damage);
        eff->BuffDebuffToHold = HoldingStatePreview{"hs_actDebuff_deterrent", debuffCountdown, -1};
        HurtSelf(self, Giver.Get(), eff);
    }
    EndSeries();
}

void AAS_JumpKillSelfAtt::RunActSeries() {
    if (IsExecutorDead()) return;
    OnFloorThing* exe = IsExecutorGone() ? nullptr : Executor.Get();
    const bool hasSlices =
        ContextUtil && ContextUtil->ActReleasePreview && !ContextUtil->ActReleasePreview->ReleasePosHLSlices.empty();
    if (isRunning || !hasSlices || !exe || !exe->ActMgr) {
        EndSeries();
        return;
    }
    exe->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(0.9f), exe, Guard([this] { StartJump(); }));
    ActorActSeries::RunActSeries();
}

void AAS_JumpKillSelfAtt::StartJump() {
    OnFloorThing* exe = IsExecutorGone() ? nullptr : Executor.Get();
    if (!exe || !exe->ActMgr) {
        EndSeries();
        return;
    }
    exe->ActMgr->RegisterAndRun(
        Move(ContextUtil->ActReleasePreview->PlaceAtCrdnt, Style::MidJump, 0.4f, true, false, true), Giver.Get(),
        Guard([this] { OnLanding(); }));
}

void AAS_JumpKillSelfAtt::OnLanding() {
    eng::Ref<OnFloorThing> exe = Executor;
    if (Map64Ctrl* map = Grid(); map && exe) map->RemoveOnFloorThing(exe.Get());
    ReleaseActionEffectContainer();
    EndSeries();
    if (auto* self = dynamic_cast<Creature*>(exe.Get())) self->Die();
}

void AAS_BePushedStrong::ParseStrParams(const std::string& strParams) {
    ActorActSeries::ParseStrParams(strParams);
    const auto f = ActParams::Split(strParams);
    OnFloorThing* exe = Executor.Get();
    if (f.size() < 2 || f[0] != "PushByGiver" || !exe || !Giver || Giver.Get() == exe) return;
    ParamsDefine p;
    const float secs = ActParams::ReadFloat(f[1]).value_or(0);
    p.StepDuration = secs > 0 ? secs : 0.1f;
    p.Direction =
        static_cast<EAxisDirection>(static_cast<int>(GridMapUtils::GetRelDirection(Giver->Crdnt, exe->Crdnt)));
    Param = p;
}

void AAS_BePushedStrong::RunActSeries() {
    OnFloorThing* exe = IsExecutorGone() ? nullptr : Executor.Get();
    if (!Param || !exe || !exe->ActSeriesMgr) {
        EndSeries();
        return;
    }
    ActorActSeries::RunActSeries();
    const int dir = static_cast<int>(Param->Direction);
    if (dir >= 4) {
        EndSeries();
        return;
    }
    const Crdnt from = exe->Crdnt;
    const Crdnt next = ActorActHelper::GetNextCrdntInAxisDir(from, Param->Direction);
    const bool follow = CanStepInto(next) && Param->IsGiverFollow;
    const bool wasKnocked = exe->ActSeriesMgr->IsRunningThis("AAS_MvAP_BeBlowAway");
    // The knock-back may end at once; this series then ends through it, only once.
    exe->ActSeriesMgr->RegisterAndRun("AAS_MvAP_BeBlowAway", "BlowByTrap;1;0.2;" + std::to_string(dir), Giver.Get(),
                                      Guard([this] { EndSeries(); }), ContextUtil);
    if (follow && Giver && Giver->ActMgr)
        Giver->ActMgr->RegisterAndRun(Move(from, Style::ChessWalk, Param->StepDuration * 1.2f, true, false, true, true),
                                      Giver.Get(), nullptr);
    if (!hasEndSeries && (IsExecutorDead() || wasKnocked)) EndSeries();
}

void AAS_DragAlongDirection::ParseStrParams(const std::string& strParams) {
    ActorActSeries::ParseStrParams(strParams);
    const auto f = ActParams::Split(strParams);
    StageCtrl* stage = StageCtrl::Current();
    if (f.size() != 3 || f[0] != "DragPlayer" || !stage || !stage->PlayerRuntime) return;
    ParamsDefine p;
    p.ToDragCrdnt = stage->PlayerRuntime->Crdnt;
    p.StepCount = ActParams::ReadInt(f[1]).value_or(1);
    p.DamagePerStep = ActParams::ReadInt(f[2]).value_or(0);
    Param = p;
}

void AAS_DragAlongDirection::RunActSeries() {
    if (IsExecutorDead()) return;
    OnFloorThing* exe = IsExecutorGone() ? nullptr : Executor.Get();
    Map64Ctrl* map = Grid();
    if (!Param || !exe || !map) {
        EndSeries();
        return;
    }
    toDragCreature = map->GetOnFloorThingTypeHere<Creature>(Param->ToDragCrdnt);
    if (isRunning || !toDragCreature || toDragCreature.Get() == exe) {
        EndSeries();
        return;
    }
    ActorActSeries::RunActSeries();
    const auto d = Toward(toDragCreature->Crdnt, exe->Crdnt);
    if (!d) {
        EndSeries();
        return;
    }
    direction = *d;
    DragToNextPos();
}

void AAS_DragAlongDirection::DragToNextPos() {
    Creature* dragged = toDragCreature.Get();
    auto* exe = dynamic_cast<Creature*>(IsExecutorGone() ? nullptr : Executor.Get());
    if (!dragged || AAS_MvAP_BeBlowAway::ShowsNoForcedMoveTip(dragged) || !exe) {
        EndSeries();
        return;
    }
    const Crdnt next = ActorActHelper::GetNextCrdntInAxisDir(exe->Crdnt, direction);
    if (!CanStepInto(next) || exe->HasDead() || !exe->CanDoMove || !exe->ActMgr || !dragged->ActMgr) {
        EndSeries();
        return;
    }
    const Crdnt freed = exe->Crdnt;
    exe->ActMgr->RegisterAndRun(Move(next, Style::ChessWalk, exe->WalkTileDuration, false, false, false, true),
                                Giver.Get(), nullptr);
    dragged->ActMgr->RegisterAndRun(
        Move(freed, Style::ChessWalk, exe->WalkTileDuration + 0.1f, false, false, false, true), exe,
        Guard([this] { OnTargetMoveOneStepEnd(); }));
    if (Param->DamagePerStep > 0) {
        int dmg = Param->DamagePerStep;
        if (RunQueries::HasThisLA("la_leastBeBlowAwayAtt") && dmg <= 9 && !dynamic_cast<Player*>(dragged)) dmg = 10;
        dragged->RecordActEffToRcvThisFrame(SeriesEffectUtil::MakeRecord(exe, SeriesEffectUtil::DamageEffect(dmg)));
    }
    ++hasMovedStepCnt;
}

void AAS_DragAlongDirection::OnTargetMoveOneStepEnd() {
    if (hasMovedStepCnt >= Param->StepCount || hasStoppedOut)
        EndSeries();
    else
        DragToNextPos();
}

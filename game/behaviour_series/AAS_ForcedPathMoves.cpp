/*
 * Moves a thing along a path it did not choose. Two of the series build their path while parsing,
 * by scoring the cells the executor can reach by block distance to the giver, so executor and
 * giver must be set beforehand. The other two change only what happens when a step is blocked. One
 * of these registers the blocked step itself and carries on with the path; the other lunges at the
 * creature in the way, records a hit on it and ends.
 */
#include "game/behaviour_series/AAS_ForcedPathMoves.h"

#include "engine/core/Tween.h"
#include "engine/render/Renderer.h"
#include "game/behaviour_series/SeriesEffectUtil.h"
#include "game/combatants/Enemy.h"
#include "game/core/FiniteStateMachine.h"
#include "game/core/GridMapUtils.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/RunQueries.h"
#include "game/fight/StageCtrl.h"
#include "game/map/Map64Ctrl.h"

namespace {
// The walk to the first reachable cell that `better` prefers over the best so far; the path
// stays absent when no cell wins.
template <class Better>
std::shared_ptr<AAS_MoveAlongPath::ParamsDefine> ForcedWalk(OnFloorThing* exe, OnFloorThing* giver, int steps,
                                                            int startBest, Better better, float secsFactor) {
    auto p = std::make_shared<AAS_MoveAlongPath::ParamsDefine>();
    auto* c = dynamic_cast<Creature*>(exe);
    if (!c || !giver) return p;
    // At least one step is searched, so a count that is 0, negative or unreadable still gives a
    // move a chance.
    const auto cells = c->GetAllWalkablePos(c->Crdnt, std::max(steps, 1), nullptr, nullptr, nullptr);
    int best = startBest;
    const CreatureMoveTargetPosInfo* choice = nullptr;
    for (const auto& info : cells) {
        const int d = GridMapUtils::GetBlockCntDistance(info.Crdnt, giver->Crdnt);
        // Both callers compare strictly, so among cells at the same distance the first in the list
        // wins. With a start of 3 and distances 3, 2, 2, the nearer-is-better test picks the
        // second cell.
        if (better(d, best)) {
            best = d;
            choice = &info;
        }
    }
    if (choice && choice->PathSteps) {
        p->PathNodes = choice->PathSteps;
        p->OneTileMoveDuration = c->WalkTileDuration * secsFactor;
    }
    return p;
}
}  // namespace

void AAS_MvAP_BewitchingMove::ParseStrParams(const std::string& strParams) {
    ActorActSeries::ParseStrParams(strParams);
    const auto f = ActParams::Split(strParams);
    OnFloorThing* exe = Executor.Get();
    if (f.size() != 1 || !exe || !Giver) return;
    const int d0 = GridMapUtils::GetBlockCntDistance(exe->Crdnt, Giver->Crdnt);
    // Starting from the present distance means the thing walks only if some cell is strictly
    // nearer to the giver; otherwise param holds no path.
    param = ForcedWalk(
        exe, Giver.Get(), ActParams::ReadInt(f[0]).value_or(0), d0, [](int d, int best) { return d < best; }, 1.0f);
}

void AAS_MvAP_ScardMove::ParseStrParams(const std::string& strParams) {
    ActorActSeries::ParseStrParams(strParams);
    const auto f = ActParams::Split(strParams);
    OnFloorThing* exe = Executor.Get();
    if (f.size() != 1 || !exe || !Giver) return;
    const int steps = ActParams::ReadInt(f[0]).value_or(0);
    // The start of -999 lets any reachable cell win at first, so the thing goes to the farthest
    // one even if that is no farther than where it stands. Each tile takes 0.6 of the usual walk
    // time.
    param = ForcedWalk(
        exe, Giver.Get(), steps > 0 ? steps : 2, -999, [](int d, int best) { return d > best; }, 0.6f);
}

void AAS_MvAP_IgnoreObstacle::DealMeetObstacle(OnFloorThing*) {
    OnFloorThing* exe = Executor.Get();
    if (!exe || !exe->ActMgr || !param || !param->PathNodes) {
        EndSeries();
        return;
    }
    if (auto* c = dynamic_cast<Creature*>(exe); c && c->StateFSM)
        c->StateFSM->CheckAndChangeState("ActorStateNormal", true);
    AAMoveTo::ParamsDefine p;
    p.SRMoveAnimStyle = GetMoveAnimStyle();
    p.ToGoCrdnt = (*param->PathNodes)[static_cast<size_t>(nextIdx)];
    p.MoveDuration = param->OneTileMoveDuration;
    p.ShouldCostStepPoint = ShouldCostStepPoint();
    p.ShouldFacingMoveDir = ShouldFacingMoveDir();
    p.ShouldPlayBodyMoveSound = ShouldPlayBodyMoveSound();
    p.IsForceRefreshToMove = false;
    p.ShouldResetSRParentPos = ShouldResetSRParentPos();
    // The move goes into the blocked cell, and its end calls OnMoveOneStepEnd, so the series
    // carries on with the rest of the path.
    exe->ActMgr->RegisterAndRun(std::make_shared<AAMoveTo>(p), Giver.Get(), Guard([this] { OnMoveOneStepEnd(); }));
    DealOnMoveAfterStepStart();
}

void AAS_MvAP_DashAndHit::DealMeetObstacle(OnFloorThing* theObstacle) {
    auto* c = dynamic_cast<Creature*>(theObstacle);
    OnFloorThing* exe = Executor.Get();
    StageCtrl* stage = StageCtrl::Current();
    if (!c || !exe || !stage || !stage->MapCtrl) {
        EndSeries();
        return;
    }
    theObsCreature = c;
    const eng::Vec2 p = exe->transform().position();
    const eng::Vec2 q = stage->MapCtrl->GetPosOnTile(c->Crdnt, false);
    // The tween covers three quarters of the way to the obstacle's tile: from x 0 to x 4 it stops
    // at 3. The hit waits for its end.
    eng::Tweens::DOMove(exe->gameObject(), p + (q - p) * 0.75f, param->OneTileMoveDuration)
        ->SetEase(eng::Ease::Linear)
        ->OnComplete(Guard([this] { AttackCreatureAndDestorySelf(); }));
}

void AAS_MvAP_DashAndHit::AttackCreatureAndDestorySelf() {
    Creature* target = theObsCreature.Get();
    OnFloorThing* exe = Executor.Get();
    // The creature is looked up again because it may be gone by the time the tween ends; the
    // series then ends without a hit.
    if (target && exe) {
        auto eff = SeriesEffectUtil::DamageEffect(exe->DmgFromMyImpact, EAttackAttribute::Force);
        // AAS_MvAP_BeBlowAway parses this string: the target is pushed one cell away from its
        // giver, at 0.15 seconds per tile.
        eff->ActSeriesToRun = CommClassWithStrParamsConf{"AAS_MvAP_BeBlowAway", "PushByGiver;1;0.15"};
        if (dynamic_cast<Enemy*>(target) && RunQueries::CharactorCategoryKey() == "Trickster")
            eff->BuffDebuffToHold = HoldingStatePreview{"hs_actDebuff_trapHitMark", 2, 1};
        if (auto held = RunQueries::LAHoldingIntParam("la_c3_trapAddPoison"))
            eff->LogicEffOnActorFirst = CommClassWithStrParamsConf{"LEA_PoisonIfIsEnemy", std::to_string(*held)};
        auto rec = SeriesEffectUtil::MakeRecord(exe, eff);
        rec->SpriteTag = exe->SR && exe->SR->sprite ? exe->SR->sprite->path() : std::string();
        rec->KeyTag = exe->NameKey;
        rec->TriggerAndEffects.front()->EffectFrom = EEffectFrom::Trap;
        target->RecordActEffToRcvThisFrame(rec);
    }
    EndSeries();
}

/*
 * Walks the executor one cell at a time: RunActSeries starts at index 0, MoveToNextPos checks the
 * next cell and hands one AAMoveTo to the act runner, and that act's end calls OnMoveOneStepEnd,
 * which raises the index and calls MoveToNextPos again. nextIdx is the cell being stepped to. The
 * checks are made anew before each step, because the executor or the board may have changed during
 * the last one.
 */
#include "game/creatures/AAS_MoveAlongPath.h"

#include "engine/services/Localization.h"
#include "game/combatants/Player.h"
#include "game/core/GridMapUtils.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/Creature.h"
#include "game/map/FightContext.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"

void AAS_MoveAlongPath::RunActSeries() {
    // A second run while the series is under way ends it; it does not start the path over.
    if (DeadAndMayNotMove() || IsExecutorGone() || isRunning) {
        EndSeries();
        return;
    }
    ActorActSeries::RunActSeries();
    nextIdx = 0;
    MoveToNextPos();
}

void AAS_MoveAlongPath::MoveToNextPos() {
    if (DeadAndMayNotMove() || IsExecutorGone()) {
        EndSeries();
        return;
    }
    if (HasEndRun()) return;
    if (!param || !param->PathNodes || param->PathNodes->empty() ||
        nextIdx >= static_cast<int>(param->PathNodes->size())) {
        EndSeries();
        return;
    }
    OnFloorThing* exe = Executor.Get();
    const Crdnt next = (*param->PathNodes)[static_cast<size_t>(nextIdx)];
    auto* creature = dynamic_cast<Creature*>(exe);
    if (creature) {
        if (creature->HasDead() && !CanMoveIfDead()) {
            EndSeries();
            return;
        }
        if (MustCanMove() && !creature->CanDoMove) {
            MapFeedbackHooks::TextTip(eng::Localization::Translate("ui_tips_canNotMove"), exe->transform().position());
            EndSeries();
            return;
        }
        // A step that costs 2 with 1 point left ends the walk on the present cell; exactly 2
        // points are enough.
        if (ShouldCostStepPoint() && creature->walkStepPointRuntime < creature->GetStepCostIntoThisTile(next)) {
            EndSeries();
            return;
        }
    }
    if (!GridMapUtils::IsInMap(next)) {
        DealNextCrdntNotInMap(next);
        return;
    }
    FightContext* stage = FightContext::Current();
    Map64Ctrl* map = stage ? stage->Board() : nullptr;
    if (!map || !exe->ActMgr) {
        EndSeries();
        return;
    }
    if (map->CanStepInto(next)) {
        if (creature && creature->StateFSM) creature->StateFSM->CheckAndChangeState("ActorStateNormal", true);
        AAMoveTo::ParamsDefine p;
        p.SRMoveAnimStyle = GetMoveAnimStyle();
        p.ToGoCrdnt = next;
        p.MoveDuration = param->OneTileMoveDuration;
        p.ShouldCostStepPoint = ShouldCostStepPoint();
        p.ShouldFacingMoveDir = ShouldFacingMoveDir();
        p.ShouldPlayBodyMoveSound = ShouldPlayBodyMoveSound();
        p.IsForceRefreshToMove = ShouldForceRefreshToMove();
        p.ShouldResetSRParentPos = ShouldResetSRParentPos();
        // The snapshot belongs to the whole path, so EndSeries takes it and the single steps
        // don't.
        p.ShouldTakeSnapshotOnEnd = false;
        // The step's end is guarded: a series dropped meanwhile is never reached.
        std::weak_ptr<ActorActSeries> weak = weak_from_this();
        exe->ActMgr->RegisterAndRun(std::make_shared<AAMoveTo>(p), Giver.Get(), [weak] {
            if (auto self = std::static_pointer_cast<AAS_MoveAlongPath>(weak.lock())) self->OnMoveOneStepEnd();
        });
        DealOnMoveAfterStepStart();
        return;
    }
    if (auto* list = map->GetOnFloorThingsByCrdnt(next))
        for (OnFloorThing* o : *list)
            if (o && !o->CanStepInto()) {
                DealMeetObstacle(o);
                return;
            }
    EndSeries();
}

void AAS_MoveAlongPath::OnMoveOneStepEnd() {
    // Runs ahead of the checks, so an override is called even when the executor is gone or the
    // series has already ended.
    DealMustOnMoveOnStepEnd();
    if (DeadAndMayNotMove() || IsExecutorGone()) {
        if (!hasEndSeries) EndSeries();
        return;
    }
    if (hasStoppedOut && !isRunning) return;
    if (hasEndSeries) return;
    ++nextIdx;
    // With 3 cells, the end of the second step makes nextIdx 2 and the walk goes on to the last
    // cell; the end of the third makes it 3 and the series ends.
    if (param && param->PathNodes && nextIdx <= static_cast<int>(param->PathNodes->size()) - 1) {
        DealOnMoveOnStepEnd();
        MoveToNextPos();
    } else {
        EndSeries();
    }
}

void AAS_MoveAlongPath::EndSeries() {
    // Read before the base call so that the first ending can be told from a repeat, which must
    // take no second snapshot.
    const bool first = !hasEndSeries;
    ActorActSeries::EndSeries();
    if (first && param && param->TakeSnapshotOnEnd && !IsExecutorGone())
        if (auto* player = dynamic_cast<Player*>(Executor.Get())) player->TakeWalkSnapshot();
}

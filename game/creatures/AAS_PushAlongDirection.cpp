/*
 * Runs a shove as a loop of single steps. RunActSeries finds the creature to push and fixes the
 * direction once; Step then knocks that creature on, deals the damage and walks the executor after
 * it. The end callback of the walk leads to OnStepEnd, which calls Step again or ends the series.
 * The pushed creature, the direction and the step count carry over from step to step, and a check
 * that fails along the way leads to EndSeries.
 */
#include "game/creatures/AAS_PushAlongDirection.h"

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/services/Localization.h"
#include "game/combatants/Player.h"
#include "game/core/GridMapUtils.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActSeriesMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/Creature.h"
#include "game/creatures/RunQueries.h"
#include "game/map/FightContext.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"

namespace {
Map64Ctrl* Grid() {
    FightContext* s = FightContext::Current();
    return s ? s->Board() : nullptr;
}
}  // namespace

void AAS_PushAlongDirection::ParseStrParams(const std::string& strParams) {
    ActorActSeries::ParseStrParams(strParams);
    const auto f = ActParams::Split(strParams);
    FightContext* stage = FightContext::Current();
    auto steps = f.size() == 3 ? ActParams::ReadInt(f[1]) : std::nullopt;
    auto damage = f.size() == 3 ? ActParams::ReadInt(f[2]) : std::nullopt;
    if (f.size() == 3 && f[0] == "PushPlayer" && steps && damage && stage && stage->PlayerThing()) {
        // The player's cell is copied at parse time; RunActSeries later pushes the creature it
        // finds on that cell.
        param = ParamsDefine{stage->PlayerThing()->Crdnt, *steps, *damage};
        return;
    }
    // param stays as it was; if it is still empty, RunActSeries ends the series at once.
    eng::Log::Warning(ClassName() + ": the parameter string \"" + strParams + "\" matches no form");
}

void AAS_PushAlongDirection::RunActSeries() {
    Map64Ctrl* map = Grid();
    if (!param || IsExecutorDead() || IsExecutorGone() || !map) {
        EndSeries();
        return;
    }
    Creature* pushed = map->GetOnFloorThingTypeHere<Creature>(param->ToPushCrdnt);
    if (!isRunning && pushed && pushed != Executor.Get()) {
        ActorActSeries::RunActSeries();
        const ECrossDirection rel = GridMapUtils::GetRelDirection(Executor->Crdnt, pushed->Crdnt);
        // The relation is carried over to EAxisDirection by number, so values 0 to 3 of both enums
        // must keep the same order. A larger value has no axis to push along and ends the series
        // without a step.
        if (static_cast<int>(rel) <= 3) {
            toPushCreature = pushed;
            direction = static_cast<EAxisDirection>(static_cast<int>(rel));
            Step();
            return;
        }
    }
    EndSeries();
}

void AAS_PushAlongDirection::Step() {
    auto* self = dynamic_cast<Creature*>(IsExecutorGone() ? nullptr : Executor.Get());
    Creature* pushed = toPushCreature.Get();
    // Tested anew on each step, because either side may have died, gone or lost its ability to
    // move since the last one.
    if (!self || self->HasDead() || !self->CanDoMove || !pushed || !pushed->ActSeriesMgr) {
        EndSeries();
        return;
    }
    if (dynamic_cast<Player*>(pushed) && RunQueries::HasThisLA("la_noKnockBackOrDrag")) {
        // The tip follows the blow that was refused.
        const std::string text = eng::Localization::Translate("la_noKnockBackOrDrag");
        const eng::Vec2 at = pushed->transform().position();
        // The lambda captures nothing and takes the text and position as parameters: these are
        // copied into the coroutine frame, while captures would die with the temporary lambda
        // during the 1.2 s wait.
        if (FightContext* stage = FightContext::Current())
            stage->StageComponent()->StartRoutine([](std::string t, eng::Vec2 p) -> eng::Routine {
                co_await eng::WaitSeconds{1.2f};
                MapFeedbackHooks::TextTip(t, p);
            }(text, at));
        RunQueries::PlayLAEffectAnim("la_noKnockBackOrDrag");
        EndSeries();
        return;
    }
    Map64Ctrl* map = Grid();
    const auto beyond = GridMapUtils::GetCrdntsAlongALineOfCross(direction, pushed->Crdnt, 1, true);
    // Decided before the knock-back is registered, so the answer describes the grid as it was
    // before this step's blow.
    const bool free = map && !beyond.empty() && map->CanStepInto(beyond.front());
    ++hasMovedStepCnt;
    pushed->ActSeriesMgr->RegisterAndRun(
        "AAS_MvAP_BeBlowAway", "BlowByTrap;1;0.2;" + std::to_string(static_cast<int>(direction)), self, [] {}, nullptr);
    // The damage is a record of its own, apart from the knock-back, so a blocked step deals it
    // too; 0 or less records nothing.
    if (param->DamagePerStep > 0) {
        auto rec = Creature::ToReceiveActEffect::CreateEmptyRec(self);
        rec->TriggerAndEffects.front()->EffectFrom = EEffectFrom::Card;
        auto eff = std::make_shared<EffectsUtilToActor>();
        eff->AttPreview.emplace();
        eff->AttPreview->DamageConstVal = param->DamagePerStep;
        rec->TriggerAndEffects.front()->EffList.push_back(eff);
        pushed->RecordActEffToRcvThisFrame(rec);
    }
    // A blocked step still counts. With StepCount 3 against a wall, Step and OnStepEnd call each
    // other until the count is 3, giving three blows within one call and no walk.
    if (!free) {
        OnStepEnd();
        return;
    }
    AAMoveTo::ParamsDefine move;
    move.SRMoveAnimStyle = AAMoveTo::ESRMoveAnimStyle::ChessWalk;
    move.ToGoCrdnt = pushed->Crdnt;
    move.MoveDuration = 0.3f;
    move.ShouldCostStepPoint = false;
    move.ShouldFacingMoveDir = false;
    move.ShouldPlayBodyMoveSound = true;
    // The walk's callback holds the series weakly, so it neither keeps a dropped series alive nor
    // continues one that has already ended.
    std::weak_ptr<ActorActSeries> weak = weak_from_this();
    self->ActMgr->RegisterAndRun(std::make_shared<AAMoveTo>(move), Giver.Get(), [weak] {
        if (auto s = std::static_pointer_cast<AAS_PushAlongDirection>(weak.lock()); s && !s->hasEndSeries)
            s->OnStepEnd();
    });
}

void AAS_PushAlongDirection::OnStepEnd() {
    // The count is tested after the step, so a StepCount of 0 still gives one step.
    if (hasMovedStepCnt >= param->StepCount || hasStoppedOut) {
        EndSeries();
        return;
    }
    Step();
}
